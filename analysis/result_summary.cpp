/*
 * Totals the climbs of a thermal analysis over a stretch of the flight and shows them as header
 * rows for the flight, the task and its legs. The base constructor adds up seconds and gain once;
 * the leg and task constructors then take distance and speed from the performance. The air
 * distance is worked out when asked for, the task's as a sum over its legs. LoadListbox adds the
 * rows below a header, the task's version going through the legs. DrawSymbol paints bitmaps and
 * DrawCell polygons, both choosing an on-task leg's arrow through GetDirectionOctant.
 */
#include "analysis/result_summary.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "analysis/performance.h"
#include "analysis/thermal_analysis.h"
#include "analysis/thermal_analysis_listbox.h"
#include "flight/flight_facts.h"
#include "flight/flight_range.h"
#include "foundation/colour.h"
#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/percent.h"
#include "foundation/rect.h"
#include "foundation/time_of_day.h"
#include "geo/vector.h"
#include "graphics/device_helpers.h"
#include "graphics/keyed_bitmap.h"
#include "graphics/rect_text.h"
#include "graphics/stretch_polygon.h"
#include "graphics/string_ids.h"
#include "map/layer_profile.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "platform/gdi/cdc.h"
#include "platform/win/system_metrics.h"
#include "tasks/task.h"
#include "tasks_ui/active_task.h"

namespace {

constexpr char kSummaryPicture[] = "99999999990.0999999999999999";
constexpr COLORREF kSummaryGrey = 0xC0C0C0;
constexpr COLORREF kSummarySelectedText = 0x808000;
constexpr BYTE kSummaryBrightness = 224;
constexpr double kSummaryHalfCircle = 3.1415926535;
// The symbol's square inside the row's square: the flight's and the task's triangles (twice that
// when printing), the legs' arrows.
constexpr LONG kSummaryInset = 4;
constexpr LONG kLegInset = 8;
constexpr int kSummaryPen = 1;
// The bitmaps' key colours: the flight's cyan, the task's olive.
constexpr COLORREF kFlightKey = 0xFFFF00;
constexpr COLORREF kTaskKey = 0x008080;
constexpr int kFlightBitmap = 1059;
constexpr int kTaskBitmap = 1060;
constexpr int kOffTaskBitmap = 1058;

// Both limits count as inside, and the whole range must fit: 100 to 200 lies in 100 to 300, 90 to
// 200 does not. A climb that crosses the border between two legs is therefore counted in neither.
bool InsideStretch(const FIndexRange& inner, const FIndexRange& outer) {
  return !inner.IsEmpty() && inner.GetLow() >= outer.GetLow() && inner.GetHigh() <= outer.GetHigh();
}

// Values of -1 and below stand for no figure and become an undefined decimal, so callers need not
// test for them.
FDecimal* SummaryMeasure(double value) {
  if (value <= -1) return new FDecimal(0, kValueUndefined, CString(), kSummaryPicture);
  return new FDecimal(value, value == 0 ? -1 : 0, CString(), kSummaryPicture);
}

COLORREF SummaryBrighter(COLORREF colour, BOOL selected) {
  return selected ? FColour(colour, 255).VaryBrightness(kSummaryBrightness) : colour;
}

// The air distance of a stretch flown along a direction: the ground distance plus the wind's
// drift over its seconds; 0 while the analysis has no wind.
double SummaryAirDistance(const FThermalAnalysis* analysis, double ground, double direction, int seconds) {
  // The drift is added as a vector: 3000 over the ground and 4000 of drift at right angles to it
  // make 5000, not 7000.
  if (!analysis->HasWind()) return 0;
  return FVector(ground, direction).Plus(analysis->GetWind().Scaled(seconds)).GetMagnitude();
}

}  // namespace

FResultSummary::FResultSummary(const FThermalAnalysis* analysis, const FIndexRange& range)
    : FThermalResult(analysis, range, kResultSummary) {
  if (!analysis) return;
  for (int i = 0; i < analysis->GetResultCount(); ++i) {
    const FThermalResult* result = analysis->GetResult(i);
    if (!result || !result->IsClimb() || !InsideStretch(result->GetRange(), range)) continue;
    const FFlightRange climb(result->GetRange().GetLow(), result->GetRange().GetHigh(), GetFlight());
    climbSeconds_ += climb.GetSeconds();
    gain_ += climb.GetAltitudeGain();
  }
  coreGain_ = coreSeconds_ = 0;
  // The wind is worked out only for flags of 1, the same value that GetMeasure of the legs and the
  // task asks for before giving a figure.
  if (analysis->GetFlags() == 1) CalculateWind();
}

FDecimal* FResultSummary::MakeValue(int code) const {
  switch (code) {
    case kResultColumnGain:
      return new FDecimal(gain_, 0, CString(), kSummaryPicture);
    case kResultColumnClimbRate:
      // A stretch without climbs would divide by 0, so its rate is 0. A gain of 600 in 300 seconds
      // gives 2.
      return new FDecimal(climbSeconds_ > 0 ? gain_ / climbSeconds_ : 0, 0, CString(), kSummaryPicture);
    case kResultColumnAirDistance:
      return SummaryMeasure(GetMeasure());
    case kResultColumnAirSpeed:
      return SummaryMeasure(GetMeasurePerTime());
    default:
      return FThermalResult::MakeValue(code);
  }
}

FTime FResultSummary::GetTime(int columnCode) const {
  if (columnCode != kResultColumnDuration) return FThermalResult::GetTime(columnCode);
  // The time is that of the climbs alone, while the text compares it with the whole stretch: 900
  // of 3600 seconds are 25 percent.
  const int whole = FFlightRange(GetRange().GetLow(), GetRange().GetHigh(), GetFlight()).GetSeconds();
  return FTime(climbSeconds_, 0, FPercent(climbSeconds_, whole).GetString(CString()), "99999:90:00");
}

COLORREF FResultSummary::GetTextColour(BOOL selected) const {
  if (selected) return kSummarySelectedText;
  return FColour(GetSymbolColour(FALSE), 255).Blend(kSummaryGrey, 60);
}

COLORREF FResultSummary::GetTaskColour(BOOL selected) {
  const COLORREF colour = FLayerProfile::GetColour(FLayerProfile("Task").ReadStyle(), 1);
  return SummaryBrighter(colour == static_cast<COLORREF>(-1) ? RGB(255, 255, 128) : colour, selected);
}

COLORREF FResultSummary::GetFlightColour(BOOL selected) const {
  // A flight outside a document has no colours.
  const COLORREF colour = FlightTrackColour(GetFlight());
  return SummaryBrighter(colour == kNoColour ? 0x808080 : colour, selected);
}

// Adds the rows below this header but not the header itself; the task's version adds each leg's
// header before calling this. When the list refuses a row, those before it are not taken back.
BOOL FResultSummary::LoadListbox(FThermalAnalysisListbox* list, int level) const {
  const FThermalAnalysis* analysis = GetAnalysis();
  if (!list || !analysis) return FALSE;
  for (int i = 0; i < analysis->GetResultCount(); ++i) {
    const FThermalResult* result = analysis->GetResult(i);
    if (!result || !InsideStretch(result->GetRange(), GetRange()) || result->GetListLevel() > level) continue;
    if (!list->AddResult(const_cast<FThermalResult*>(result))) {
      if (FRunLog* app = GetRunLog()) app->ReportSystemError("ResSum:LoadLbox:E001", CString());
      return FALSE;
    }
  }
  return TRUE;
}

// The row's square at the cell's left, as high as the cell, inset; y may run upwards (printing).
FRect FResultSummary::RowSquare(CDC* dc, const RECT& cell, LONG inset) {
  // A cell with left 10, top 0, bottom 20 and inset 4 gives a square from 14 to 26 across and 4 to
  // 16 down. With y upwards the bottom is -20, and s turns the vertical inset round: -4 to -16.
  const LONG s = PMapMode(*dc).GetYDirection();
  const LONG side = std::abs(cell.bottom - cell.top);
  return FRect(cell.left + inset, cell.top + inset * s, cell.left + side - inset, cell.bottom - inset * s);
}

void FResultSummary::DrawHollowTriangle(CDC* dc, const RECT& cell, COLORREF fill, BOOL downwards) const {
  const LONG s = PMapMode(*dc).GetYDirection();
  FRect square = RowSquare(dc, cell, kSummaryInset * (s < 0 ? 2 : 1));
  const int turn = downwards ? 1 : 0;
  DrawShape(dc, square, StrLoad(kIdsStretchTriangleUp), fill, turn);
  // The same shape a quarter smaller on every side, a tenth of its width towards the apex,
  // in the face colour: the triangle stays hollow.
  const LONG quarter = static_cast<LONG>(std::lround((square.right - square.left) / 4.0));
  // Has to be painted after the outer triangle, to cover its middle. A square 12 wide gives a
  // quarter of 3, so the inner one is 6 wide and moves by 1, 0.6 rounded. The factor s turns the
  // vertical steps round when y runs upwards.
  square.Inflate(-quarter, -quarter * s);
  const LONG shift = static_cast<LONG>(std::lround((square.right - square.left) / 10.0));
  square.OffsetBy(FPoint(0, (downwards ? shift : -shift) * s));
  DrawShape(dc, square, StrLoad(kIdsStretchTriangleUp), GetSysColor(COLOR_BTNFACE), turn);
}

void FResultSummary::DrawShape(CDC* dc, const FRect& square, const CString& points, COLORREF fill, int turn) const {
  FStretchPolygon shape(points);
  // Turn 3 flips both ways, which makes half a turn. The shape is a local object, so a turn does
  // not carry over to the next drawing.
  switch (turn) {
    case 1: shape.FlipVertical(); break;
    case 2: shape.FlipHorizontal(); break;
    case 3: shape.FlipVertical(); shape.FlipHorizontal(); break;
    case 4: shape.RotateClockwise(); break;
    case 5: shape.RotateAnticlockwise(); break;
    default: break;
  }
  shape.Fill(dc, square, fill, 0x000000, kSummaryPen);
}

// The flight.

void FFlightResultSummary::DrawSymbol(CDC* dc, const FRect& rect, BOOL selected, int) const {
  DrawKeyedBitmap(dc, kFlightBitmap, rect, kFlightKey, GetSymbolColour(selected), selected);
}

void FFlightResultSummary::DrawCell(CDC* dc, const RECT& cell) {
  if (dc) DrawHollowTriangle(dc, cell, GetSymbolColour(FALSE), FALSE);
}

// The legs.

FLegResultSummary::FLegResultSummary(const FThermalAnalysis* analysis, const FIndexRange& range)
    : FResultSummary(analysis, range) {
  const FFlightRange stretch(range.GetLow(), range.GetHigh(), GetFlight());
  const int leg = GetTaskLeg();
  // Off the task, or in a stretch without time, distance and speed keep what the base class gave
  // them. With a leg but no performance they become 0, which GetMeasure takes as a real distance.
  if (leg <= 0 || stretch.GetSeconds() <= 0) return;
  const FPerformance* performance = GetPerformance();
  const FTask* task = GetCurrentTask();
  distance_ = performance ? performance->GetLegAchievement(leg, task) : 0;
  speed_ = performance ? performance->GetLegSpeed(leg, task) : 0;
}

COLORREF FLegResultSummary::GetSymbolColour(BOOL selected) const {
  return IsOnTask() ? GetTaskColour(selected) : GetFlightColour(selected);
}

// The distance dates from construction, while the direction is read from the current task on each
// call. A result of -1 means no figure, which MakeValue turns into an undefined decimal.
double FLegResultSummary::GetMeasure() const {
  const FThermalAnalysis* analysis = GetAnalysis();
  if (distance_ <= -1 || !IsOnTask() || !analysis || analysis->GetFlags() != 1) return -1;
  const FTask* task = GetCurrentTask();
  const int seconds = FFlightRange(GetRange().GetLow(), GetRange().GetHigh(), GetFlight()).GetSeconds();
  return SummaryAirDistance(analysis, distance_, task ? task->GetLegDirection(GetTaskLeg()) : 0, seconds);
}

// Angles run anticlockwise from east in radians, between -pi and pi, while the octants run
// clockwise from north. The tests must stay in falling order, since the first that holds wins.
// Half of pi passes the 0.4 limit and gives 0, north; a quarter of pi gives 1, north-east. The
// four main directions span 0.2 pi each, the diagonals 0.3 pi. Without a task the angle 0 gives 2,
// east.
int FLegResultSummary::GetDirectionOctant() const {
  const FTask* task = GetCurrentTask();
  const double a = task ? task->GetLegDirection(GetTaskLeg()) : 0;
  // Strictly above each limit, so a boundary falls into the sector below it.
  if (a > 0.9 * kSummaryHalfCircle) return 6;
  if (a > 0.6 * kSummaryHalfCircle) return 7;
  if (a > 0.4 * kSummaryHalfCircle) return 0;
  if (a > 0.1 * kSummaryHalfCircle) return 1;
  if (a > -0.1 * kSummaryHalfCircle) return 2;
  if (a > -0.4 * kSummaryHalfCircle) return 3;
  if (a > -0.6 * kSummaryHalfCircle) return 4;
  if (a > -0.9 * kSummaryHalfCircle) return 5;
  return 6;
}

int FLegResultSummary::GetDirectionBitmap() const {
  // Indexed by the octant, north first and then clockwise; kArrows in DrawCell has the same order,
  // so both must change with GetDirectionOctant.
  static constexpr int kBitmaps[8] = {1050, 1052, 1046, 1053, 1040, 1055, 1056, 1044};
  return kBitmaps[GetDirectionOctant()];
}

void FLegResultSummary::DrawSymbol(CDC* dc, const FRect& rect, BOOL selected, int) const {
  if (!dc || rect.IsUndefined()) return;
  if (!IsOnTask()) {
    DrawKeyedBitmap(dc, kOffTaskBitmap, rect, kFlightKey, GetSymbolColour(selected), selected);
    return;
  }
  DrawKeyedBitmap(dc, GetDirectionBitmap(), rect, kTaskKey, GetSymbolColour(selected), selected);
  // Drawn after the bitmap, so that the number stands on the arrow.
  DrawTextIn(rect, dc, FormatByPicture(GetTaskLeg(), kIntegerPicture), 0x000000, static_cast<COLORREF>(-1), kSideCentre,
             0);
}

void FLegResultSummary::DrawCell(CDC* dc, const RECT& cell) {
  if (!dc) return;
  const FRect square = RowSquare(dc, cell, kLegInset);
  if (!IsOnTask()) {
    DrawShape(dc, square, StrLoad(kIdsStretchArrowCross), GetSymbolColour(FALSE), 0);
    return;
  }
  // North and north-east as drawn; the rest turned, flipped or mirrored from them.
  struct Arrow {
    UINT points;
    int turn;
  };
  // South-east, octant 3, is the north-east arrow flipped top to bottom; south-west, octant 5, is
  // the same arrow flipped both ways.
  static constexpr Arrow kArrows[8] = {{kIdsStretchArrowUp, 0},      {kIdsStretchArrowUpRight, 0},
                                       {kIdsStretchArrowUp, 4},      {kIdsStretchArrowUpRight, 1},
                                       {kIdsStretchArrowUp, 1},      {kIdsStretchArrowUpRight, 3},
                                       {kIdsStretchArrowUp, 5},      {kIdsStretchArrowUpRight, 2}};
  const Arrow& arrow = kArrows[GetDirectionOctant()];
  DrawShape(dc, square, StrLoad(arrow.points), GetSymbolColour(FALSE), arrow.turn);
  DrawTextIn(square, dc, FormatByPicture(GetTaskLeg(), kIntegerPicture), 0x000000, static_cast<COLORREF>(-1),
             kSideCentre, 0);
}

// The task.

FTaskResultSummary::FTaskResultSummary(const FThermalAnalysis* analysis, const FIndexRange& range)
    : FResultSummary(analysis, range) {
  const FPerformance* performance = GetPerformance();
  distance_ = performance ? performance->GetAchievedDistance() : 0;
  speed_ = performance ? performance->GetSpeed() : 0;
}

void FTaskResultSummary::DrawSymbol(CDC* dc, const FRect& rect, BOOL selected, int) const {
  DrawKeyedBitmap(dc, kTaskBitmap, rect, kTaskKey, GetSymbolColour(selected), selected);
}

void FTaskResultSummary::DrawCell(CDC* dc, const RECT& cell) {
  if (dc) DrawHollowTriangle(dc, cell, GetSymbolColour(FALSE), TRUE);
}

double FTaskResultSummary::GetMeasure() const {
  const FThermalAnalysis* analysis = GetAnalysis();
  if (!analysis || analysis->GetFlags() != 1) return -1;
  // Without wind no leg gives more than 0, so the loop could add nothing.
  if (!analysis->HasWind()) return 0;
  double sum = 0;
  for (int i = 0; i < analysis->GetLegSummaryCount(); ++i) {
    const FLegResultSummary* leg = analysis->GetLegSummary(i);
    if (!leg || !leg->IsOnTask()) continue;
    const double measure = leg->GetMeasure();
    // An on-task leg without a figure answers -1, which would falsify the sum: 5000, -1 and 3000
    // must give 8000.
    if (measure > 0) sum += measure;
  }
  return sum;
}

// Goes by legs, so that each leg's header is added before the results inside it; the base version
// would add the results without leg headers. A climb across two legs appears under neither.
BOOL FTaskResultSummary::LoadListbox(FThermalAnalysisListbox* list, int level) const {
  const FThermalAnalysis* analysis = GetAnalysis();
  if (!list || !analysis) return FALSE;
  for (int i = 0; i < analysis->GetLegSummaryCount(); ++i) {
    const FLegResultSummary* leg = analysis->GetLegSummary(i);
    if (!leg || leg->GetListLevel() > level) continue;
    if (!list->AddResult(const_cast<FLegResultSummary*>(leg))) return FALSE;
    leg->LoadListbox(list, level);
  }
  return TRUE;
}
