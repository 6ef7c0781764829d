/*
 * Places and draws a thermal result's symbol on the map: a square centred on the result's
 * position, joined to a tab of the same size on one side. ScaleFeature works out the box in pixels
 * and stores it, and the visibility tests and drawing methods then rely on that stored geometry,
 * so it has to run first and again when the view changes. During a replay the symbol stays hidden
 * until the drawn track reaches it. Highlighting paints the symbol in another colour and redraws
 * the track over it.
 */
#include "analysis/thermal_feature.h"

#include <cmath>

#include "analysis/performance.h"
#include "analysis/thermal_result.h"
#include "analysis/thermals_track_feature.h"
#include "flight/fix_cursor.h"
#include "flight_ui/flight_feature.h"
#include "flight/flight_range.h"
#include "foundation/range_list.h"
#include "foundation/rect.h"
#include "graphics/oro_context.h"
#include "graphics/rect_drawing.h"
#include "platform/gdi/cdc.h"
#include "tasks/task.h"
#include "tasks_ui/active_task.h"

namespace {

constexpr COLORREF kSymbolFill = RGB(192, 192, 192);
constexpr COLORREF kSymbolEdge = RGB(128, 128, 128);
constexpr COLORREF kHighlighted = RGB(0, 128, 128);

}  // namespace

FThermalFeature::FThermalFeature(ROroLayer* layer, FFlightFeature* flightFeature, const FThermalResult* result)
    : FTrackFeature(layer, flightFeature), result_(result) {
  if (result_) SetPosition(result_->GetPosition());
  // The pointer's inspection and highlight hints carry the result the feature is linked to.
  SetLinks(nullptr, const_cast<FThermalResult*>(result_), 0);
}

FIndexRange FThermalFeature::GetIndexRange() const { return result_ ? result_->GetIndexRange() : FIndexRange(); }

// Size 33 at pixel x 100 gives d = -16, so the square spans 84 to 117. The tab is that square
// mirrored across the given side, and the whole covers both. An undefined pixel yields a default
// place, which callers detect by its undefined whole.
FThermalSymbolPlace FThermalFeature::PlaceAround(const FPoint& pixel, int size, DWORD side) {
  FThermalSymbolPlace place;
  if (pixel.IsUndefined()) return place;
  const int d = size / -2;
  place.square = FRect(pixel.x + d, pixel.y + d, pixel.x + d + size, pixel.y + d + size);
  place.tab = place.square.MirrorAcross(side);
  place.whole = place.square;
  place.whole.Include(place.tab);
  return place;
}

FThermalSymbolPlace FThermalFeature::PlaceSymbol(ROroContext* context, const FThermalResult* result) {
  if (!context || !result || !result->GetPerformance()) return FThermalSymbolPlace();
  const FGridPoint position = result->GetPosition();
  if (position.IsUndefined()) return FThermalSymbolPlace();
  return PlaceAround(context->GridToPixel(position), GetSymbolSize(context->GetPixelSizeClass()), GetTabSide(result));
}

// Picks the side on which the leg's label lies from the task's label, sideways or vertically
// according to the leg's direction. With a direction of a quarter turn the sine dominates, so x
// decides: leg label at 500 and task label at 400 gives right. Equal coordinates give left or
// below. Without a performance, a task, a leg of at least 1 or both labels, the tab goes right.
DWORD FThermalFeature::GetTabSide(const FThermalResult* result) {
  const FPerformance* performance = result ? result->GetPerformance() : nullptr;
  const FTask* task = GetCurrentTask();
  if (!performance || !task) return kThermalTabRight;
  const FIndexRange& range = result->GetIndexRange();
  const int leg = FFlightRange(range.GetLow(), range.GetHigh(), result->GetFlight()).GetLegIndex();
  if (leg < 1) return kThermalTabRight;
  const FGridPoint legLabel = performance->GetPositionGridPoint(task, leg);
  const FGridPoint taskLabel = performance->GetGridPoint();
  if (legLabel.IsUndefined() || taskLabel.IsUndefined()) return kThermalTabRight;
  const double direction = task->GetLegDirection(leg);
  if (std::fabs(std::cos(direction)) < std::fabs(std::sin(direction)))
    return legLabel.GetX() > taskLabel.GetX() ? kThermalTabRight : kThermalTabLeft;
  return legLabel.GetY() > taskLabel.GetY() ? kThermalTabAbove : kThermalTabBelow;
}

void FThermalFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  (void)area;
  const FThermalSymbolPlace place = PlaceSymbol(context, result_);
  // Left undefined when the box misses the view, which WouldDraw and DrawHighlighted take as
  // nothing to draw.
  FPoint position;
  if (context && !place.whole.IsUndefined() && place.whole.Intersects(context->GetPixelRect()))
    position = place.whole.Centre();
  SetPixelGeometry(position, place.whole);
}

// Outside a replay the answer is always yes. In a replay, take a result over fixes 200 to 260:
// drawn up to 300 it shows, drawn up to 150 it is hidden, and drawn up to 230 it depends on the
// fixes under the symbol.
BOOL FThermalFeature::IsVisible(ROroContext* context) const {
  if (!context) return FALSE;
  if (!IsReplayActivity()) return TRUE;
  const FFlightFeature* flightFeature = GetFlightFeature();
  CFlight* flight = GetFlight();
  if (!flightFeature || !flight || !result_) return FALSE;
  FIndexRangeList shown;
  flightFeature->CollectDrawnRanges(shown);
  const FIndexRange& range = result_->GetIndexRange();
  BOOL overlaps = FALSE;
  for (int i = 0; i < shown.GetCount(); ++i) {
    const FULarge* part = shown.GetPairAt(i);
    if (part->GetLow() <= range.GetLow() && range.GetHigh() <= part->GetHigh()) return TRUE;
    // An overlap is only noted, because a later part may still hold the whole result and settle
    // the matter without the walk below.
    overlaps = overlaps || (part->GetLow() <= range.GetHigh() && range.GetLow() <= part->GetHigh());
  }
  if (!overlaps) return FALSE;
  // The replay has entered the result: shown once a replayed fix lies under the symbol.
  const FIndexRange span = shown.GetSpan();
  const FGridRect under = context->PixelRectToGrid(pixelRect_);
  // The walk starts at the first drawn fix, not at the result's own, so an earlier pass under the
  // symbol counts too.
  FFixCursor cursor(flight, static_cast<LONG>(span.GetLow()));
  while (cursor.NextBefore(span.GetHigh())) {
    if (under.Contains(cursor.GetGridPoint())) return TRUE;
  }
  return FALSE;
}

BOOL FThermalFeature::WouldDraw(ROroContext* context, const FRect& pixels) const {
  // The visibility test comes last because in a replay it may walk through many fixes.
  return !pixelPosition_.IsUndefined() && pixelRect_.Intersects(pixels) && IsVisible(context);
}

int FThermalFeature::DrawShading(ROroContext* context, const FRect& pixels) {
  if (!WouldDraw(context, pixels)) return 0;
  DrawSymbol(context, FALSE);
  return 1;
}

void FThermalFeature::DrawSelected(ROroContext* context, const FRect& pixels) {
  if (IsSelected(FALSE) && WouldDraw(context, pixels)) DrawHighlighted(context);
}

void FThermalFeature::DrawHighlighted(ROroContext* context) {
  // IsVisible refuses a null context, which is what allows the context to be used unchecked below.
  if (pixelPosition_.IsUndefined() || !IsVisible(context)) return;
  DrawSymbol(context, TRUE);
  FFlightFeature* flightFeature = GetFlightFeature();
  CDC* dc = context->GetDC();
  if (!flightFeature || !dc) return;
  // The track through the box again, and nowhere else.
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&pixelRect_);
  flightFeature->DrawTrackAndPosition(context, pixelRect_);
  dc->RestoreDC(saved);
}

void FThermalFeature::DrawSymbol(ROroContext* context, BOOL highlighted) const {
  CDC* dc = context ? context->GetDC() : nullptr;
  if (!dc || !result_) return;
  // Placed anew because the stored geometry keeps only the whole box, while the symbol needs the
  // tab.
  const FThermalSymbolPlace place = PlaceSymbol(context, result_);
  if (place.whole.IsUndefined()) return;
  FillRectFramed(place.whole, dc, highlighted ? kHighlighted : kSymbolFill, highlighted ? kHighlighted : kSymbolEdge,
                 1);
  // The result's symbol goes into the tab, which leaves the square over the position free for the
  // track. The inset keeps it off the frame.
  FRect inside = place.tab;
  inside.Inflate(-2);
  result_->DrawSymbol(dc, inside, highlighted, context->GetPixelSizeClass());
}
