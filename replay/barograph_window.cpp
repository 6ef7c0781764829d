/*
 * Keeps the traces of the open flights on one shared time axis, together with the cursor, the
 * scroll offset and the selected result. Rebuild is the main path: it derives the time range and
 * height scale, creates the traces, updates the first trace's markers, picks the selected result
 * and renders the bitmap. A negative offset_ shifts the traces left, and methods that turn a
 * column into a position or back use it with leftMargin_. cursorColumn_ is also the right limit of
 * the visible range, so what can be drawn or pointed at depends on it.
 */
#include "replay/barograph_window.h"

#include <algorithm>
#include <cstdlib>

#include "analysis/engine_noise.h"
#include "analysis/thermal_result.h"
#include "flight_ui/active_flight_document.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_document.h"
#include "flight/flight_fix.h"
#include "flight_ui/flight_layer.h"
#include "flight/flight_list.h"
#include "flight/flight_range.h"
#include "map/map_document.h"
#include "foundation/reporting.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "platform/win/painting.h"
#include "replay/engine_trace.h"
#include "replay/replay_control.h"
#include "replay/replay_document.h"
#include "shell/main_frame.h"
#include "shell/shell_document.h"
#include "shell/tool_manager.h"

namespace {
constexpr LRESULT kThermalResultLayer = 1095;
}  // namespace

// Reset assigns through currentFix_, so the fix has to be allocated before the body runs.
FBarographWindow::FBarographWindow(DWORD mode) : mode_(mode), currentFix_(std::make_unique<FFlightFix>()) { Reset(); }

// A layer already held in flightLayer_ wins; otherwise the replay document is asked at each call,
// and the result may be null.
FFlightLayer* FBarographWindow::GetFlightLayer() const {
  if (flightLayer_) return flightLayer_;
  const FReplayDocument* document = GetReplayDocument();
  return document ? dynamic_cast<FFlightLayer*>(document->FindMapLayer(kLayerFlight)) : nullptr;
}

FBarographWindow::~FBarographWindow() {
  if (m_hWnd) DestroyWindow();
}

int FBarographWindow::Create(const RECT& rect, CWnd* parent) {
  return FWindow::Create("Barograph Window", WS_CHILD | WS_VISIBLE | WS_BORDER, rect, parent, kControlId, 0);
}

void FBarographWindow::Reset() {
  // With the cursor at -1 the visible range is empty. The traces and the time range are kept.
  cursorColumn_ = -1;
  offset_ = 0;
  selectedResult_ = nullptr;
  hoveredResult_ = nullptr;
  *currentFix_ = FFlightFix();
}

void FBarographWindow::Rebuild(BOOL single) {
  *currentFix_ = FFlightFix();
  // The markers belong to the new first trace, so they are updated after this call, and the bitmap
  // comes last. If BuildTraces returns early, the old traces stay and the remaining steps work on
  // them.
  BuildTraces(single);
  FBarographTrace* reference = traces_.GetFirstTrace();
  if (reference && (mode_ & kModeTaskMarkers)) reference->UpdateTaskMarkers();
  if (reference && (mode_ & kModeSelection)) reference->UpdateSelectionMarkers();
  SelectResultFromList();
  RenderBitmap();
}

FRect FBarographWindow::GetClientArea() const {
  FRect client = IsCreated() ? GetClientRect() : FRect(0, 0, 0, 0);
  if (client.IsUndefined()) client = FRect(0, 0, 0, 0);
  return client;
}

LONG FBarographWindow::GetDrawingHeight() const {
  const LONG height = GetClientArea().bottom - (topMargin_ + bottomMargin_);
  // At least 1 is returned, because BuildTraces divides by this height.
  return height < 2 ? 1 : height;
}

FPoint FBarographWindow::GetTraceOrigin() const {
  const FRect client = GetClientArea();
  return FPoint(offset_ + leftMargin_ + client.left, client.bottom - bottomMargin_);
}

FIntegerRange FBarographWindow::GetVisibleRange() const {
  // With offset -300 and no left margin the range starts at column 300. Its end is the cursor, not
  // the window's right edge, and a cursor of -1 gives an inverted range, which callers must treat
  // as empty.
  return FIntegerRange(std::max<LONG>(-offset_ - leftMargin_, 0), cursorColumn_);
}

FRect FBarographWindow::GetStripRect() const {
  const FRect client = GetClientArea();
  // Covers both strips the traces draw at the bottom: thermal results above, map track below.
  return FRect(client.left, client.bottom - 10, client.right, client.bottom - 1);
}

FTime FBarographWindow::ColumnToTime(LONG column) const {
  // A column off the axis gives an undefined time. On an axis starting at 10:00:00, column 4
  // stands for 10:02:00.
  if (column < 0 || column >= columnCount_ || timeRange_.IsUndefined()) return FTime();
  FTime time = timeRange_.GetStartTime();
  time.AddSeconds(kSecondsPerColumn * column);
  return time;
}

LONG FBarographWindow::TimeToColumn(const FTime& time) const {
  if (!time.IsDefined() || timeRange_.IsUndefined()) return -1;
  // The division drops the remainder, so times from 60 to 89 seconds after the start share column
  // 2.
  const LONG column = time.SecondsAfter(timeRange_.GetStartTime()) / kSecondsPerColumn;
  return column >= 0 && column < columnCount_ ? column : -1;
}

LONG FBarographWindow::ColumnAt(LONG x) const {
  const LONG column = x - offset_ - leftMargin_;
  // Columns past the cursor count as empty, so a point there gives -1.
  return column >= 0 && column <= cursorColumn_ ? column : -1;
}

// The first trace is expected to show the document's current flight. If it shows another, the
// mismatch is reported and the current flight is returned, which may be null.
CFlight* FBarographWindow::GetReferenceFlight() const {
  const FBarographTrace* reference = traces_.GetFirstTrace();
  CFlight* flight = reference ? reference->GetFlight() : nullptr;
  if (!flight) return nullptr;
  const FFlightDocument* document = GetFlightDocument();
  CFlight* current = document ? document->GetCurrentFlight() : nullptr;
  if (flight == current) return flight;
  ReportLogic("BgphWnd:RefFli:E001", StrJoin(StrDescribeFlight(flight), StrDescribeFlight(current)));
  return current;
}

void FBarographWindow::BuildTraces(BOOL single) {
  CWnd* parent = IsCreated() ? GetParentWindow() : nullptr;
  // The parent view answers with the current flight. Before the window is created there is no
  // parent to ask, so a single-flight build stops below.
  auto* flight = parent ? reinterpret_cast<CFlight*>(parent->SendMessage(WM_GET_CURRENT_FLIGHT, 0, 0)) : nullptr;
  const FFlightDocument* document = GetFlightDocument();
  const FFlightList* flights = document ? document->GetFlightList() : nullptr;
  // Returning here leaves the earlier traces, time range and cursor as they were.
  if ((single && !flight) || !flights || flights->GetCount() == 0) return;

  FTimeRange base;
  if (single) {
    const FFlightRange flying = flight->GetFlightRange();
    base = FTimeRange(flying.GetStartTime(), flying.GetEndTime());
  } else {
    base = flights->GetTimeRange();
  }
  FTime start = base.GetStartTime();
  FTime end = base.GetEndTime();
  if (start.IsDefined() && end.IsDefined()) {
    // A flight starting in the first minutes of the day keeps its barograph: the start stops at 0.
    start = FTime::FromSeconds(std::max<LONG>(start.GetSeconds() - kRangeMarginSeconds, 0));
    // Aligning the start to a multiple of the column length puts column edges on round times:
    // 36010 seconds becomes 36000.
    start.TruncateToMultiple(kSecondsPerColumn);
    end.AddSeconds(kRangeMarginSeconds);
    end.RoundToMultiple(kSecondsPerColumn, TRUE);
    timeRange_ = FTimeRange(start, end);
  } else {
    timeRange_ = FTimeRange();
  }
  // The old traces and column count survive this return, but the undefined range makes
  // ColumnToTime and TimeToColumn reject all input.
  if (timeRange_.IsUndefined()) {
    CString description;
    description.Format("%s %lu %ld", GetText().GetString(), static_cast<unsigned long>(mode_),
                       static_cast<long>(columnCount_ + kRightPadding));
    ReportLogic("BgphWnd:BldTrcs:E001", StrJoin(description, timeRange_.Dump(CString()), flights->Describe()));
    return;
  }
  // A range from 36000 to 45000 seconds gives 300 columns.
  columnCount_ = timeRange_.GetDurationSeconds() / kSecondsPerColumn;

  const FAltitudeRange altitudes = single ? flight->GetAltitudeRange() : flights->GetAltitudeRange();
  const double low = altitudes.GetLowAltitude();
  const double high = altitudes.GetHighAltitude();
  // The base lies 100 below the lowest altitude, so the lowest point of a curve still stands above
  // the base line.
  const double baseLevel = low - 100;
  const double switchLevel = (baseLevel + (high - baseLevel)) * 0.5;
  const double height = GetDrawingHeight();
  // Altitude per pixel: with low 300, high 1800 and 160 pixels, the base is 200 and one pixel
  // stands for 10.
  const double scale = (high - baseLevel) / height;

  traces_.RemoveAll();
  if (single) {
    traces_.Add(new FBarographTrace(this, FlightHandle(flight), baseLevel, switchLevel, scale));
    if (const FEngineNoise* noise = flight->GetEngineNoise()) {
      const double top = noise->GetGraphRange().GetHighInt();
      // The engine trace goes in last because SetThreshold and GetLastTraceVerticalRange address
      // the last trace. It has its own scale, as its values are not altitudes.
      traces_.Add(new FEngineTrace(this, FlightHandle(flight), -10, 2.0 * noise->GetMedian() - 10, top / height));
    }
  } else {
    // All flights share one base and scale, so their heights can be compared. The first flight in
    // the list becomes the reference trace.
    for (int i = 0; i < flights->GetCount(); ++i)
      traces_.Add(new FBarographTrace(this, FlightHandle(flights->GetFlightAt(i)), baseLevel, switchLevel, scale));
  }

  const FShellDocument* shell = GetShellDocument();
  const FReplayDocument* replayDocument = GetReplayDocument();
  const FProcessManager* processes = shell ? shell->GetProcessManager() : nullptr;
  const CReplayControl* replay = replayDocument ? replayDocument->GetReplayControl() : nullptr;
  // The cursor limits what is visible: up to the replay time during a replay, the whole axis in
  // other processes, and column 0 without a process manager.
  if (processes && processes->GetProcessKind() == FProcessManager::kProcessReplay)
    SetCursorColumn(replay ? TimeToColumn(replay->GetReplayTime()) : -1, FALSE);
  else if (processes)
    SetCursorColumn(columnCount_ - 1, FALSE);
  else
    SetCursorColumn(0, FALSE);
}

LONG FBarographWindow::SetCursorColumn(LONG column, BOOL scroll) {
  const LONG previous = cursorColumn_;
  cursorColumn_ = column;
  if (!scroll) return previous;
  const FRect client = GetClientArea();
  const LONG a = (client.right - client.left) / 10;
  // Scrolling keeps the cursor a tenth of the width away from both edges: between 60 and 540 in a
  // window 600 wide. At an end a scroll moves nothing, so without the break the loop would not
  // finish.
  while (ColumnToX(column) > client.right - a) {
    ScrollLater();
    if (IsAtRightEnd()) break;
  }
  while (ColumnToX(column) < client.left + a) {
    ScrollEarlier();
    if (IsAtLeftEnd()) break;
  }
  return previous;
}

void FBarographWindow::SetCursorToTime(const FTime& time, BOOL scroll) { SetCursorColumn(TimeToColumn(time), scroll); }

BOOL FBarographWindow::IsAtRightEnd() const { return ClientWidth() - columnCount_ - kRightPadding >= offset_; }

void FBarographWindow::ClampOffset(const FRect& client) {
  // Stops a widened view from showing empty space beyond the last column: if the limit is -400, an
  // offset of -500 becomes -400.
  offset_ = std::max<LONG>(offset_, (client.right - client.left) - kRightPadding - columnCount_);
}

LONG FBarographWindow::GetScrollStep() const {
  const LONG width = ClientWidth();
  // Half the width, at least 40, but no more than the width itself: 600 gives 300, 60 gives 40 and
  // 30 gives 30.
  return std::min<LONG>(std::max<LONG>(width / 2, 40), width);
}

void FBarographWindow::ScrollBy(LONG pixels) {
  // The offset changes even before the window exists. Afterwards the existing pixels are shifted
  // and the uncovered strip is repainted at once.
  offset_ += pixels;
  if (!IsCreated() || pixels == 0) return;
  ::ScrollWindow(m_hWnd, pixels, 0, nullptr, nullptr);
  ::UpdateWindow(m_hWnd);
}

void FBarographWindow::ScrollLater() {
  const LONG step = GetScrollStep();
  // The distance left to the right end, as a negative number. Ignoring the padding, 1000 columns
  // in a width of 600 at offset -200 leave -200, which is less than the step of 300 and is taken
  // whole; at offset 0 the move is cut from -400 to -300.
  LONG e = ClientWidth() - kRightPadding - columnCount_ - offset_;
  if (e <= -step) e = -step;
  ScrollBy(e);
}

// The move is no longer than the distance back to 0, so offset -120 returns to 0 exactly.
void FBarographWindow::ScrollEarlier() { ScrollBy(std::min<LONG>(std::labs(offset_), GetScrollStep())); }

FIntegerRange FBarographWindow::ColumnRangeOfResult(const FThermalResult* result) const {
  const FBarographTrace* trace = traces_.FindTraceOfResult(result);
  return trace ? trace->ColumnRangeOfFixes(result->GetIndexRange()) : FIntegerRange(-1, -1);
}

void FBarographWindow::ScrollToShowResult(const FThermalResult* result) {
  if (!result) return;
  const FIntegerRange columns = ColumnRangeOfResult(result);
  const FIntegerRange visible = GetVisibleRange();
  // A result that is wholly visible leaves the scroll position alone.
  if (visible.Contains(columns.GetLowInt()) && visible.Contains(columns.GetHighInt())) return;
  const LONG width = ClientWidth();
  const LONG a = width - kRightPadding - columnCount_;
  const LONG b = width / 2 - (columns.GetLowInt() + columns.GetHighInt()) / 2 - leftMargin_;
  // b centres the result and a is the right end of scrolling. Without margins, 1000 columns, width
  // 600 and a result over 700 to 800 give b = -450 and a = -400, so -400 is used. Values above 0
  // become 0, the left end.
  const LONG larger = std::max(a, b);
  offset_ = larger >= 0 ? 0 : larger;
  if (IsCreated()) Invalidate(TRUE);
}

void FBarographWindow::SetThreshold(LONG threshold) {
  // The height trace's SetThreshold does nothing, so without an engine trace this just repaints.
  if (FBarographTrace* last = traces_.GetLastTrace()) last->SetThreshold(threshold);
  if (IsCreated()) Invalidate(TRUE);
}

FIntegerRange FBarographWindow::GetLastTraceVerticalRange() const {
  const FBarographTrace* last = traces_.GetLastTrace();
  if (!last) return FIntegerRange();
  FIntegerRange range = last->GetVerticalRange(GetTraceOrigin());
  // Moves the range from the window's coordinates to its parent's.
  if (!range.IsUndefined() && IsCreated()) range.Offset(GetRectInParent().top);
  return range;
}

void FBarographWindow::SelectResultFromList() {
  if (!(mode_ & kModeResults)) return;
  // Cleared first, so that no earlier pointer is kept when the list is absent or has no fitting
  // result.
  selectedResult_ = nullptr;
  FMainFrame* frame = GetMainFrame();
  CWnd* list = frame ? frame->FindChildByKind(1) : nullptr;
  // The list must first confirm that it shows thermal results, because its answer to the next
  // message is cast to a result unchecked.
  if (!list || list->SendMessage(WM_QUERY_WINDOW_SUBJECT, 0, 0) != kThermalResultLayer) return;
  const auto* result = reinterpret_cast<const FThermalResult*>(list->SendMessage(WM_GET_CURRENT_RESULT, 0, 0));
  if (result && result->GetFlight() == GetReferenceFlight()) selectedResult_ = result;
}
