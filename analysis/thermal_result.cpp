/*
 * Draws a thermal result's symbol and works out its colours, its map position and the circles a
 * climb flew. DrawSymbol paints the box and passes the inset rectangle to DrawSymbolShape, which
 * sizes the climb and glide shapes by figures an FFlightRange takes from the result's fixes. The
 * three circle methods share FindCircle, which feeds fixes one by one to a TurnWalk and turns the
 * collected points into a circle. It reads the rows of the flight's track analysis, so that has to
 * exist first. Nothing is cached: each call works from the flight, range and kind.
 */
#include "analysis/thermal_result.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/structure_array.h"
#include "analysis/track_analysis.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight_ui/flight_colours.h"
#include "flight/flight_range.h"
#include "foundation/colour.h"
#include "foundation/colour_list.h"
#include "foundation/decimal.h"
#include "foundation/rect.h"
#include "geo/grid_circle.h"
#include "graphics/dc_selection.h"
#include "graphics/device_helpers.h"
#include "graphics/rect_drawing.h"
#include "graphics/rect_plus_drawing.h"
#include "platform/gdi/cdc.h"

namespace {

constexpr COLORREF kBoxFill = 0xC0C0C0;
constexpr COLORREF kBoxEdge = 0x808080;
constexpr COLORREF kSelectedFill = 0x808000;
// In a Windows COLORREF blue stands above green above red, and a high byte of 2 is the PALETTERGB
// form. Keep that byte when changing the shade.
constexpr COLORREF kSelectedEdge = 0x02D8D898;
// Square roots at which a shape fills its box: 4 m/s, 10 km, about 750 m.
constexpr double kFullClimbRate = 2;
constexpr double kFullDistance = 100;
constexpr double kFullGain = 27.4;

// The part of the box's side that the square root of the figure earns, at least the least.
LONG Share(LONG side, double figure, double full, LONG least, bool rounded) {
  // The absolute value lets a loss of height count like a gain. With a side of 29, a figure of 1
  // and full at 2 the part is 14.5, which gives 15 rounded and 14 cut. The least can exceed the
  // side, so callers cap the result themselves.
  const double part = side * std::min(std::sqrt(std::fabs(figure)), full) / full;
  return std::max(rounded ? static_cast<LONG>(std::lround(part)) : static_cast<LONG>(part), least);
}

// Printing doubles every size (k) and turns y upwards (s).
struct PrintScale {
  explicit PrintScale(CDC* dc) : s(PMapMode(*dc).GetYDirection()), k(s < 0 ? 2 : 1) {}
  // Must stay declared before k: members are initialised in declaration order and k is worked out
  // from s.
  LONG s;
  LONG k;
};

// The point at the angle on the ellipse in the box; with y growing upwards the box's signed
// height mirrors the angle, so the point stands where it would on the screen.
POINT OnCircle(const FRect& box, double angle) {
  const FPoint centre = box.Centre();
  const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
  return POINT{static_cast<LONG>(std::lround(centre.x + rx * std::cos(angle))),
               static_cast<LONG>(std::lround(centre.y - ry * std::sin(angle)))};
}

}  // namespace

FPerformance* FThermalResult::GetPerformance() const { return flight_ ? flight_->GetPerformance() : nullptr; }

FGridPoint FThermalResult::GetPosition() const {
  if (!flight_ || range_.IsEmpty()) return FGridPoint();
  const FFixCursor middle(flight_, static_cast<LONG>((range_.GetLow() + range_.GetHigh()) / 2));
  return middle.IsUnpositioned() ? FGridPoint() : middle.GetGridPoint();
}

// A launch takes its flight's head colour, or the box's edge grey without a flight.
// DrawSymbolShape does not use the engine colours, as its engine symbol is fixed in white and
// black.
COLORREF FThermalResult::GetSymbolColour(BOOL selected) const {
  switch (kind_) {
    case kResultLaunch: {
      const COLORREF colour = flight_ ? FlightColours(*flight_).GetHeadRGB() : kBoxEdge;
      return selected ? FColour(colour, 255).VaryBrightness(224) : colour;
    }
    case kResultEngine:
      return selected ? 0xFFFFFF : kBoxEdge;
    case kResultClimb:
      return selected ? 0x025C40FF : 0x020020A0;
    case kResultGlide:
      return selected ? 0x02FF2050 : 0x02902000;
    case kResultSummary:
      break;
  }
  return 0;
}

void FThermalResult::DrawSymbol(CDC* dc, const FRect& rect, BOOL selected, int size) const {
  if (!dc || rect.IsUndefined()) return;
  const PrintScale print(dc);
  // From class 6 the edge is 2 pixels, below that 1; printed, class 6 gets 4.
  const int edge = (size >= 6 ? 2 : 1) * print.k;
  if (kind_ == kResultEngine) {
    PaintRect(rect, dc, selected ? kSelectedEdge : kBoxEdge);
  } else {
    DrawRectGrid(rect, dc, selected ? kSelectedFill : kBoxFill, selected ? kSelectedEdge : kBoxEdge, size * print.k,
                 edge, edge);
  }
  FRect inside = rect;
  // The sign on the vertical amount makes a printed box shrink too, since its top is the larger
  // number.
  inside.Inflate(-edge, -edge * print.s);
  DrawSymbolShape(dc, inside, selected, size);
}

void FThermalResult::DrawSymbolShape(CDC* dc, const FRect& rect, BOOL selected, int size) const {
  if (!dc || rect.IsUndefined()) return;
  const PrintScale print(dc);
  const LONG k = print.k, s = print.s;
  // Empty the way y grows here: a printed box has its top above its bottom.
  if (rect.right <= rect.left || (rect.bottom - rect.top) * s <= 0) return;
  const COLORREF colour = GetSymbolColour(selected);
  const FFlightRange range(range_.GetLow(), range_.GetHigh(), flight_);
  // The smallest size of a bar or triangle side, so that tiny figures stay visible: 4 for class 1,
  // 6 for class 6, doubled in print.
  const LONG least = std::max(size, 4) * k;
  FRect r = rect;
  switch (kind_) {
    case kResultLaunch: {
      // "(10,90),(90,10),(90,90)" in percent of the box.
      const LONG w = r.right - r.left, h = r.bottom - r.top;
      // The height keeps its sign, so the corners hold in print without s. A box of 20 by 20 gives
      // (2,18), (18,2) and (18,18), the right angle at the lower right.
      const POINT corners[] = {{r.left + w / 10, r.top + h * 9 / 10},
                               {r.left + w * 9 / 10, r.top + h / 10},
                               {r.left + w * 9 / 10, r.top + h * 9 / 10}};
      FDCSelection tools(dc);
      tools.SelectSolidBrush(colour);
      tools.SelectPen(PS_SOLID, 1, colour);
      dc->Polygon(corners, 3);
      return;
    }
    case kResultEngine: {
      FillEllipseIn(r, dc, 0xFFFFFF, 0x000000, 1);
      FDCSelection tools(dc);
      tools.SelectPen(PS_SOLID, 1, 0x000000);
      // Two arcs half a turn apart, from 18 to 72 degrees and from 198 to 252.
      for (const double turn : {0.0, M_PI}) dc->Arc(&r, OnCircle(r, turn + 0.1 * M_PI), OnCircle(r, turn + 0.4 * M_PI));
      return;
    }
    case kResultClimb: {
      // Only a box wider than 8 pixels can spare a margin. One of 29 by 29 leaves 27 by 26, as the
      // bottom gives up one more.
      if (r.right - r.left > 8 * k) {
        r.Inflate(-k, -k * s);
        r.bottom -= k * s;
      }
      const LONG w = r.right - r.left, h = (r.bottom - r.top) * s;
      // Kept within the box, however small the class.
      const LONG barWidth = std::min(Share(w, range.GetClimbRate(), kFullClimbRate, least, true), w);
      const LONG barHeight = std::min(Share(h, range.GetAltitudeGain(), kFullGain, least, true), h);
      DrawRectLine(FRect(r.left, r.bottom - k * s, r.right, r.bottom - k * s), dc, colour, static_cast<int>(k));
      const LONG left = r.left + (w - barWidth) / 2;
      PaintRect(FRect(left, r.bottom - barHeight * s, left + barWidth, r.bottom), dc, colour);
      return;
    }
    case kResultGlide: {
      if (r.right - r.left > 8 * k) {
        r.Inflate(-k, -k * s);
        r.right -= k;
        r.bottom -= k * s;
      }
      const LONG w = r.right - r.left, h = (r.bottom - r.top) * s;
      // The distance sets the width: 2.5 km has the root 50, half of full, so 13 of 26 pixels. The
      // least is twice the size class, 12 for class 6, while the height's least is 6.
      const LONG width =
          std::min(Share(w, range.GetStraightDistance(), kFullDistance, std::max(2 * size, 4) * k, false), w);
      const LONG height = std::min(Share(h, range.GetAltitudeGain(), kFullGain, least, false), h);
      DrawTriangle(FRect(r.left, r.bottom - height * s, r.left + width, r.bottom), dc, 9, colour);
      return;
    }
    case kResultSummary:
      return;
  }
}

namespace {

// Radians, both cut just below the exact values, so a sum that comes to exactly half a turn or a
// full one counts as reached.
constexpr double kHalfTurn = 3.1415926535;
constexpr double kFullTurn = 6.283185307;

// The turn collected by a walk over a climb's fixes: the fixes' points and their summed
// first-pass turn angle, restarted where the circling changes direction short of half a turn.
struct TurnWalk {
  const FStructureArray& rows;
  const FTrackAnalysis& analysis;
  CFlight* flight;
  std::vector<FGridPoint> points;
  double angle = 0;
  // The last fix's turn flags; 0 before the first fix and after one with neither flag, in which
  // case the next direction is accepted freely.
  WORD previous = 0;

  // Whether the walk goes on past the fix; a direction change ends it when ending is set.
  bool Take(DWORD fix, bool endAtChange) {
    const LONG row = analysis.GetRow(fix);
    if (row < 0) return false;
    const WORD direction = rows.GetWord(row, kPass1Flags) & (kTurnRight | kTurnLeft);
    // A fix without a turn flag also counts as a change after a turning one. After 200 degrees to
    // the right a left turn ends the walk; after 90 degrees it drops the points and starts again
    // with this fix.
    if (direction != previous && previous != 0) {
      if (endAtChange || angle >= kHalfTurn) return false;
      points.clear();
      angle = 0;
    }
    previous = direction;
    angle += std::fabs(rows.GetFloat(row, kPass1Angle));
    points.push_back(FFixCursor(flight, static_cast<LONG>(fix)).GetGridPoint());
    // The fix that completes the turn is already stored. At 50 degrees a fix, the eighth brings
    // the sum to 400 and ends the walk.
    return angle < kFullTurn;
  }

  FGridCircle Circle() const {
    if (points.empty()) return FGridCircle();
    double left = points[0].GetX(), right = left, bottom = points[0].GetY(), top = bottom;
    double x = 0, y = 0;
    for (const FGridPoint& p : points) {
      left = std::min(left, p.GetX()), right = std::max(right, p.GetX());
      bottom = std::min(bottom, p.GetY()), top = std::max(top, p.GetY());
      x += p.GetX();
      y += p.GetY();
    }
    const double n = static_cast<double>(points.size());
    // Halfway between the middle of the points' bounding box and their mean, so points crowded on
    // one side pull the centre only half as far. For x of 0, 0 and 300 these are 150 and 100,
    // giving 125.
    const FDecPoint centre(((left + right) / 2 + x / n) / 2, ((bottom + top) / 2 + y / n) / 2);
    // Half the bounding box's diagonal: a round turn 200 m across gives about 141 m. A single
    // point gives 0, which the limits raise to 10.
    const double radius = std::hypot(right - left, top - bottom) / 2;
    return FGridCircle(centre, std::clamp(radius, 10.0, 500.0));
  }
};

}  // namespace

FGridCircle FThermalResult::GetEntryCircle(const FIndexRange& range) const { return FindCircle(range, CircleWalk::kEntry); }

FGridCircle FThermalResult::GetMiddleCircle(const FIndexRange& range) const {
  return FindCircle(range, CircleWalk::kMiddle);
}

FGridCircle FThermalResult::GetExitCircle(const FIndexRange& range) const { return FindCircle(range, CircleWalk::kExit); }

// Cuts the asked range to the result's own, then collects about one turn from its start, its end
// or its middle. The range may be wider than the climb.
FGridCircle FThermalResult::FindCircle(const FIndexRange& range, CircleWalk walk) const {
  const FIndexRange r = range_.Intersect(range);
  const FTrackAnalysis* analysis = flight_ ? flight_->GetTrackAnalysis() : nullptr;
  if (!IsClimb() || r.IsEmpty() || !analysis || analysis->GetAnalysis().GetRowCount() <= 0) return FGridCircle();
  TurnWalk turn{analysis->GetAnalysis(), *analysis, flight_, {}};
  const DWORD low = r.GetLow(), high = r.GetHigh();
  switch (walk) {
    case CircleWalk::kEntry:
      for (DWORD fix = low; fix <= high && turn.Take(fix, false); ++fix) {
      }
      break;
    case CircleWalk::kExit:
      // Runs backwards, so a change of direction short of half a turn drops the later fixes and
      // starts again further back.
      for (DWORD fix = high; fix >= low && turn.Take(fix, false); --fix) {
      }
      break;
    case CircleWalk::kMiddle: {
      const DWORD middle = (low + high) / 2;
      // Gathers up to half a turn before the middle and stops at the first change of direction, so
      // the points stay in one circling. For fixes 5 to 15 it starts at 10.
      for (DWORD fix = middle; fix >= low && turn.angle < kHalfTurn && turn.Take(fix, true); --fix) {
      }
      // The forward half goes on from the middle fix's direction.
      const LONG middleRow = analysis->GetRow(middle);
      turn.previous = middleRow < 0 ? 0 : analysis->GetAnalysis().GetWord(middleRow, kPass1Flags) & (kTurnRight | kTurnLeft);
      // Adds to the same angle and points until the sum is a full turn. Here a change of direction
      // below half a turn clears the backward half as well.
      for (DWORD fix = middle + 1; fix <= high && turn.angle < kFullTurn && turn.Take(fix, false); ++fix) {
      }
      break;
    }
  }
  return turn.Circle();
}
