/*
 * Draws one flight's curve, markers and bottom strips into the barograph window's device context.
 * A column lies at origin.x + column, and heights are subtracted from origin.y because y grows
 * downwards. Markers and strips are cut to the window's visible columns, while Draw walks the
 * whole span from firstColumn_ to lastColumn_. The Update methods replace a marker list and hand
 * back the old one, so that the Refresh methods can restore or draw just the markers that differ.
 */
#include <algorithm>

#include "analysis/flight_summary.h"
#include "analysis/performance.h"
#include "analysis/thermal_analysis.h"
#include "flight/flight.h"
#include "flight_ui/flight_colours.h"
#include "flight_ui/flight_layer.h"
#include "flight/track_selection.h"
#include "foundation/colour_list.h"
#include "foundation/mutex_lock.h"
#include "foundation/range_list.h"
#include "graphics/rect_drawing.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_object_classes.h"
#include "replay/barograph_trace.h"
#include "replay/barograph_window.h"
#include "replay/replay_document.h"

namespace {
constexpr COLORREF kResultHighlightKey = RGB(128, 128, 0);

// The column range cut to the window's visible columns; undefined when nothing is left.
FIntegerRange VisibleColumnsOf(const FBarographWindow& window, const FIntegerRange& columns) {
  // A negative end on either side rejects the whole range, even if the other end is in view.
  if (columns.GetLowInt() < 0 || columns.GetHighInt() < 0) return FIntegerRange();
  const FIntegerRange visible = window.GetVisibleRange();
  // The visible range ends at the window's cursor column, which is -1 after a reset; nothing can
  // be shown then.
  if (visible.IsInverted() || visible.GetHighInt() < 0) return FIntegerRange();
  const FIntegerRange part = columns.IntersectRange(visible);
  return part.IsUndefined() || part.IsInverted() ? FIntegerRange() : part;
}

// One pass along the linked list: reading by index would walk it again for every value.
template <class Call>
void ForEachMarker(const FDWORDList& list, Call call) {
  for (POSITION pos = list.GetHeadPosition(); pos;) call(FDWORDList::FromElement(FPointerList::ElementAt(list.GetNext(pos))));
}

BOOL MarkerListHolds(const FDWORDList& list, DWORD value) { return list.Includes(FDWORDList::ToElement(value)); }
}  // namespace

void FBarographTrace::Draw(CDC* dc, BOOL fill, BOOL line) {
  // firstColumn_ starts at -1, which marks a trace without columns.
  if (!window_ || !dc || firstColumn_ < 0) return;
  CPen pen(PS_SOLID, 1, FBarographWindow::kRuling);
  CPen* old = dc->SelectObject(&pen);
  const FPoint origin = window_->GetTraceOrigin();
  for (LONG column = firstColumn_; column <= lastColumn_; ++column) DrawColumn(dc, origin, column, fill, line);
  // The old pen goes back before pen leaves scope, since GDI cannot delete a pen that is still
  // selected.
  dc->SelectObject(old);
}

void FBarographTrace::DrawColumn(CDC* dc, const FPoint& origin, LONG column, BOOL fill, BOOL line) {
  CFlight* flight = GetFlight();
  const Column* entry = GetColumnAt(column);
  if (!window_ || !flight || !entry) return;
  const FPoint point(origin.x + column, origin.y - entry->height);
  // The vertical line takes whatever pen the caller has selected: the ruling colour from Draw, a
  // marker colour from DrawMarker. LineTo leaves out its end pixel, so with origin.y 200 and
  // height 50 it paints 200 up to 151 and leaves 150 to the curve.
  if (fill) {
    dc->MoveTo(origin.x + column, origin.y);
    dc->LineTo(point.x, point.y);
  }
  if (!line) return;
  const FColourList colours = FlightColours(*flight);
  // The dot in the second colour sits two pixels beneath the curve point.
  dc->SetPixel(point.x, point.y + 2, RGBOfPacked(colours.GetValueAt(1)));
  // Each call draws the segment from the left neighbour to this column, so neighbouring calls join
  // into a curve. The first column has no neighbour and starts at its own point. A missing
  // neighbour entry counts as height 0, on the base line.
  const LONG previousColumn = column == firstColumn_ ? firstColumn_ : column - 1;
  const Column* previous = GetColumnAt(previousColumn);
  CPen pen(PS_SOLID, 1, RGBOfPacked(colours.GetValueAt(0)));
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(origin.x + previousColumn, origin.y - (previous ? previous->height : 0));
  dc->LineTo(point.x, point.y);
  dc->SelectObject(old);
}

void FBarographTrace::GetMarkerColours(BOOL, COLORREF& first, COLORREF& second) const {
  // Tasks carry no colours of their own yet: task markers take the flight's too.
  const CFlight* flight = GetFlight();
  const FColourList colours = flight ? FlightColours(*flight) : FColourList();
  first = RGBOfPacked(colours.GetValueAt(0));
  second = RGBOfPacked(colours.GetValueAt(1));
}

// A marker is two columns wide: the fix's column in the first colour and the next one in the
// second, both drawn from the base line up to the curve. Nothing is drawn without a current task,
// whichever kind of marker is asked for.
void FBarographTrace::DrawMarker(CDC* dc, LONG column, BOOL task) {
  const FReplayDocument* document = GetReplayDocument();
  if (!window_ || !dc || !GetFlight() || !document || !document->GetCurrentTask()) return;
  const FIntegerRange visible = window_->GetVisibleRange();
  // The visible range starts at 0 or later, so a column of -1 is turned away here even while
  // firstColumn_ is still -1.
  if (column < firstColumn_ || column > lastColumn_ || !visible.Contains(column)) return;
  COLORREF first = 0;
  COLORREF second = 0;
  GetMarkerColours(task, first, second);
  const FPoint origin = window_->GetTraceOrigin();
  {
    CPen pen(PS_SOLID, 1, first);
    CPen* old = dc->SelectObject(&pen);
    DrawColumn(dc, origin, column, TRUE, FALSE);
    dc->SelectObject(old);
  }
  // The second line must be visible in its own right. If the visible range ends at column 120, a
  // marker at 120 gets its first line alone.
  if (!visible.Contains(column + 1)) return;
  CPen pen(PS_SOLID, 1, second);
  CPen* old = dc->SelectObject(&pen);
  DrawColumn(dc, origin, column + 1, TRUE, FALSE);
  dc->SelectObject(old);
}

void FBarographTrace::DrawTaskMarkers(CDC* dc) {
  if (!window_ || !(window_->GetMode() & FBarographWindow::kModeTaskMarkers)) return;
  ForEachMarker(taskMarkers_, [&](DWORD fix) { DrawMarker(dc, ColumnOfFix(fix), TRUE); });
}

void FBarographTrace::DrawSelectionMarkers(CDC* dc) {
  ForEachMarker(selectionMarkers_, [&](DWORD fix) { DrawMarker(dc, ColumnOfFix(fix), FALSE); });
}

FDWORDList FBarographTrace::UpdateTaskMarkers() {
  // The copy is taken before the list is cleared, because RefreshMarkers compares old with new.
  FDWORDList previous = taskMarkers_;
  taskMarkers_.RemoveAll();
  CFlight* flight = GetFlight();
  const FPerformance* performance = flight ? flight->GetPerformance() : nullptr;
  // Without a performance the new list stays empty, so a refresh restores the columns of all
  // earlier markers.
  if (!performance) return previous;
  DWORD last = 0;
  for (const LONG fix : performance->GetAchievingFixes()) {
    // Fixes 120, 480, 0, 900 give markers at 120 and 480; the 900 after the gap is ignored.
    if (fix <= 0) break;  // the leading run of achieved points only
    taskMarkers_.AddValue(static_cast<DWORD>(fix));
    last = static_cast<DWORD>(fix);
  }
  const FFlightSummary* summary = flight->GetSummary();
  const DWORD cutOff = summary ? static_cast<DWORD>(summary->GetAdjustableFix()) : 0;
  // The cut-off is added if it lies beyond the last achieved point. After 480, a cut-off of 480
  // adds no duplicate, while 510 becomes one more marker. A missing summary gives 0, which adds
  // nothing.
  if (cutOff > last) taskMarkers_.AddValue(cutOff);
  return previous;
}

FDWORDList FBarographTrace::UpdateSelectionMarkers() {
  FDWORDList previous = selectionMarkers_;
  selectionMarkers_.RemoveAll();
  CFlight* flight = GetFlight();
  if (const FTrackSelection* selection = flight ? flight->GetTrackSelection() : nullptr)
    selectionMarkers_.AppendValues(*selection);
  selectionMarkers_.Sort();
  return previous;
}

void FBarographTrace::RefreshMarkers(CDC* dc, const FDWORDList& previous, const FDWORDList& current, BOOL task) {
  if (!window_) return;
  // Markers that went are restored before new ones are drawn. Markers are two columns wide, so an
  // old one at column 40 overlaps a new one at 41, and restoring last would wipe part of the new
  // one.
  ForEachMarker(previous, [&](DWORD fix) {
    if (!MarkerListHolds(current, fix)) window_->RestoreColumns(dc, ColumnPairOfFix(fix));
  });
  ForEachMarker(current, [&](DWORD fix) {
    if (!MarkerListHolds(previous, fix)) DrawMarker(dc, ColumnOfFix(fix), task);
  });
}

void FBarographTrace::RefreshTaskMarkers(CDC* dc) {
  const FDWORDList previous = UpdateTaskMarkers();
  RefreshMarkers(dc, previous, taskMarkers_, TRUE);
}

void FBarographTrace::RefreshSelectionMarkers(CDC* dc) {
  const FDWORDList previous = UpdateSelectionMarkers();
  RefreshMarkers(dc, previous, selectionMarkers_, FALSE);
}

void FBarographTrace::DrawResults(CDC* dc) {
  CFlight* flight = GetFlight();
  if (!window_ || !flight || !(window_->GetMode() & FBarographWindow::kModeResults)) return;
  const FThermalAnalysesList* analyses = flight->GetThermalAnalysesList();
  const auto* analysis = analyses ? dynamic_cast<const FThermalAnalysis*>(analyses->GetAtOrNull(0)) : nullptr;
  for (int i = 0; analysis && i < analysis->GetResultCount(); ++i)
    if (const FThermalResult* result = analysis->GetResult(i); result && result->IsInspectable())
      DrawResult(dc, result, FALSE);
  // The highlighted results come after the plain ones so that their colour ends on top, with the
  // hovered result over the selected one. Either may be null, which DrawResult ignores.
  DrawResult(dc, window_->GetSelectedResult(), TRUE);
  DrawResult(dc, window_->GetHoveredResult(), TRUE);
}

void FBarographTrace::DrawResult(CDC* dc, const FThermalResult* result, BOOL highlight) {
  const CFlight* flight = GetFlight();
  // The window holds one selected and one hovered result for all its traces, so a trace has to
  // turn down results of other flights.
  if (!result || !window_ || !dc || !flight || result->GetFlight() != flight) return;
  const FIntegerRange part = VisibleColumnsOf(*window_, ColumnRangeOfFixes(result->GetIndexRange()));
  if (part.IsUndefined()) return;
  const FRect client = window_->GetClientRect();
  const LONG left = window_->ColumnToX(part.GetLowInt());
  // The right edge is exclusive; the added 1 gives a result of a single column a width of one
  // pixel.
  const LONG right = window_->ColumnToX(part.GetHighInt()) + 1;
  const COLORREF colour = result->GetSymbolColour(highlight);
  // This band ends at bottom - 5, where the map track strip begins, so the two do not overlap.
  PaintRect(FRect(left, client.bottom - 10, right, client.bottom - 5), dc, colour);
  if (!highlight) return;
  // The whole height of the result's time span takes its colour where the background shows.
  const COLORREF background = FBarographWindow::kBackground & 0x00FFFFFF;
  for (LONG x = left; x < right; ++x)
    for (LONG y = client.top; y < client.bottom; ++y) {
      const COLORREF pixel = dc->GetPixel(x, y);
      // Pixels in other colours, such as the curve and the markers, are left alone. GetPixel
      // returns CLR_INVALID outside the clipping region, which matches neither colour.
      if (pixel == background || pixel == kResultHighlightKey) dc->SetPixelV(x, y, colour);
    }
}

void FBarographTrace::DrawMapTrackStrip(CDC* dc) {
  CFlight* flight = GetFlight();
  if (!window_ || !dc || !flight || !(window_->GetMode() & FBarographWindow::kModeSelection)) return;
  FFlightLayer* layer = window_->GetFlightLayer();
  if (!layer) return;
  FIndexRangeList ranges;
  {
    // The ranges are copied into a local list inside this block, so the lock object is gone before
    // the slower painting starts.
    FMutexLock lock(&layer->GetMutex());
    lock.Lock(static_cast<DWORD>(-1));
    layer->GetDrawnRanges(flight, ranges);
  }
  const COLORREF colour = RGBOfPacked(FlightColours(*flight).GetValueAt(0));
  const LONG bottom = window_->GetClientRect().bottom;
  while (ranges.GetCount() > 0) {
    // The range is popped before it is tested, so the continue below still shortens the list and
    // the loop ends.
    const FIntegerRange part = VisibleColumnsOf(*window_, ColumnRangeOfFixes(ranges.PopHeadIndexRange()));
    if (part.IsUndefined()) continue;
    PaintRect(
        FRect(window_->ColumnToX(part.GetLowInt()), bottom - 5, window_->ColumnToX(part.GetHighInt()) + 1, bottom - 1),
        dc, colour);
  }
}
