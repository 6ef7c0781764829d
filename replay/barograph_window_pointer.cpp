/*
 * Turns mouse input over the graph into hints for the other views, and moves the marked fix, the
 * highlighted results and the replay cursor. The map's active tool decides whether a column is
 * looked up as a thermal result or as a fix. A plain click acts on release, while a press acts
 * only with Control or Shift held. The setters store the new state first, then restore the old
 * columns from the bitmap and draw the new mark.
 */
#include "analysis/thermal_result.h"
#include "flight_ui/active_flight_document.h"
#include "flight/fix_cursor.h"
#include "flight/flight_document.h"
#include "flight/flight_fix.h"
#include "flight/flight_list.h"
#include "map/map_document.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/client_dc.h"
#include "platform/win/pointer.h"
#include "platform/win/window_messages.h"
#include "replay/barograph_window.h"
#include "replay/replay_control.h"
#include "replay/replay_document.h"
#include "shell/main_frame.h"
#include "shell/tool_manager.h"

namespace {
constexpr LONG kThermalResultsLayer = 1095;
constexpr int kToolThermals = 1;
constexpr int kToolFixes = 4;
constexpr int kDeferredHintAction = 4;

// Returns 0 without a map document or tool manager, which sends the mouse handlers to their
// default branch.
int ToolKind() {
  const ROroDocument* document = GetActiveMapDocument();
  const FToolManager* tools = document ? document->GetToolManager() : nullptr;
  return tools ? tools->GetToolKind() : 0;
}

BOOL IsReplayRunning() {
  const FReplayDocument* document = GetReplayDocument();
  const CReplayControl* replay = document ? document->GetReplayControl() : nullptr;
  return replay && replay->IsRunning();
}

LPARAM AsObject(const void* object) { return reinterpret_cast<LPARAM>(object); }
}  // namespace

LRESULT FBarographWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The cast keeps the sign: an x of 0xFFFB, left of the client, becomes -5 and not 65531.
  const LONG x = static_cast<short>(LOWORD(lParam));
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(x);
      return 0;
    case WM_LBUTTONDOWN:
      OnLeftButtonDown(x, wParam);
      return 0;
    case WM_LBUTTONUP:
      OnLeftButtonUp(x, wParam);
      return 0;
    default:
      return FWindow::WindowProc(message, wParam, lParam);
  }
}

void FBarographWindow::PostToParent(UINT message, LPARAM hint, LPARAM object) {
  PostParentMessage(message, static_cast<WPARAM>(hint), object);
}

// Gives a default fix when there is no reference flight, so callers need no check of their own.
FFlightFix FBarographWindow::FixAtColumn(LONG column) const {
  CFlight* flight = GetReferenceFlight();
  if (!flight) return FFlightFix();
  return FFlightFix(FFixCursor(flight, ColumnToTime(column)));
}

// Results can be pointed at only while the thermal results layer is the active one on the map, and
// only those of the first trace are looked up.
const FThermalResult* FBarographWindow::ResultUnderColumn(LONG column) const {
  const ROroDocument* document = GetActiveMapDocument();
  const FBarographTrace* reference = traces_.GetFirstTrace();
  if (!document || !reference || !document->IsActiveLayer(kThermalResultsLayer)) return nullptr;
  return reference->ResultAtColumn(column);
}

void FBarographWindow::HoverAt(CDC* dc, LONG column) {
  if (!(mode_ & kModeResults)) return;
  const FThermalResult* result = ResultUnderColumn(column);
  SetHoverResult(dc, result);
  // Posted for a null result too, so the other views learn that no result is pointed at any more.
  PostToParent(WM_VIEW_UPDATE_OTHERS, kHintResultPointed, AsObject(result));
}

// A click on a column without a result passes null on, which clears the selection here and is
// posted like a real choice.
void FBarographWindow::SelectAt(CDC* dc, LONG column) {
  const FThermalResult* result = ResultUnderColumn(column);
  SetSelectedResult(dc, result);
  PostToParent(WM_VIEW_UPDATE_OTHERS, kHintOfferObject, AsObject(result));
  PostToParent(WM_VIEW_UPDATE_OTHERS, kHintResultChosen, AsObject(result));
}

void FBarographWindow::OnMouseMove(LONG x) {
  const FMainFrame* frame = GetMainFrame();
  // A running replay moves the cursor and clears the hover marks itself through FollowReplay, so
  // pointer moves are ignored meanwhile.
  if (!frame || !frame->IsApplicationActive() || IsReplayRunning()) return;
  const LONG column = ColumnAt(x);
  switch (ToolKind()) {
    case kToolThermals: {
      CClientDC dc(this);
      HoverAt(&dc, column);
      break;
    }
    case kToolFixes: {
      FFlightDocument* document = GetFlightDocument();
      // The hint carries the pointer returned by the list, not the address of the temporary fix,
      // because a posted message is handled after this function has returned.
      FFlightFix* marked = document->GetFlightList()->SetMarkedFix(FixAtColumn(column));
      PostToParent(WM_VIEW_UPDATE_ALL, kHintFixPointed, AsObject(marked));
      break;
    }
    default:
      PostToParent(WM_VIEW_UPDATE_OTHERS, kHintPointerGone, 0);
  }
}

// Handles only presses with Control or Shift; a plain press is left to OnLeftButtonUp. The fix
// under the pointer is marked and offered by its record number, or 0 if there is none.
void FBarographWindow::OnLeftButtonDown(LONG x, WPARAM keys) {
  const ROroDocument* map = GetActiveMapDocument();
  FFlightDocument* flights = GetFlightDocument();
  FReplayDocument* document = GetReplayDocument();
  if (!map || !flights || !document || !map->GetToolManager() || !(keys & (MK_CONTROL | MK_SHIFT))) return;
  FFlightFix* marked = flights->GetFlightList()->SetMarkedFix(FixAtColumn(ColumnAt(x)));
  if (ToolKind() == kToolFixes) document->QueueDeferredHint(kDeferredHintAction, kHintFixPointed, marked);
  PostToParent(WM_VIEW_UPDATE_OTHERS, kHintOfferFix, marked ? marked->GetRecordNumber() : 0);
  // Control alone posts a zoom of 4, Control with Shift 64; Shift alone only offers the fix.
  if (keys & MK_CONTROL) PostToParent(WM_VIEW_UPDATE_OTHERS, kHintZoom, (keys & MK_SHIFT) ? 64 : 4);
}

void FBarographWindow::OnLeftButtonUp(LONG x, WPARAM keys) {
  // Clicks with Control or Shift were already dealt with on the press, so their release must not
  // select as well.
  if (IsReplayRunning() || (keys & (MK_CONTROL | MK_SHIFT))) return;
  const LONG column = ColumnAt(x);
  CClientDC dc(this);
  switch (ToolKind()) {
    case kToolThermals:
      SelectAt(&dc, column);
      break;
    case kToolFixes: {
      // Takes the single-fix marker off the graph before the selection changes.
      SetCurrentFix(&dc, nullptr);
      FFlightDocument* document = GetFlightDocument();
      CFlight* flight = document->GetFlightList()->SelectFix(FixAtColumn(column));
      PostToParent(WM_VIEW_UPDATE_ALL, kHintTrackSelection, AsObject(flight));
      break;
    }
    default:
      PostToParent(WM_VIEW_UPDATE_OTHERS, kHintPointerGone, 0);
  }
}

// Null stands for no fix and is stored as a default one. The new fix is stored in any case, but
// nothing is redrawn when its column is the old one, as for two close fixes within the same 30
// seconds.
void FBarographWindow::SetCurrentFix(CDC* dc, const FFlightFix* fix) {
  // A copy, since the next statement overwrites the object.
  const FFlightFix previous = *currentFix_;
  *currentFix_ = fix ? *fix : FFlightFix();
  const LONG oldColumn = TimeToColumn(previous.GetFixTime());
  const LONG newColumn = TimeToColumn(currentFix_->GetFixTime());
  const BOOL same = previous.GetFlight() == currentFix_->GetFlight() &&
                    previous.GetRecordNumber() == currentFix_->GetRecordNumber() &&
                    previous.GetFixTime().GetSeconds() == currentFix_->GetFixTime().GetSeconds();
  if (same || oldColumn == newColumn) return;
  RestoreColumns(dc, FIntegerRange(oldColumn, oldColumn + 1));
  DrawMarkerAt(dc, newColumn, currentFix_->GetFlight());
}

// The member is set before RestoreColumns, which redraws the overlays, so the previous result is
// no longer the hovered one by then. The selected result is not drawn again, as SetSelectedResult
// has already highlighted it.
void FBarographWindow::SetHoverResult(CDC* dc, const FThermalResult* result) {
  const FThermalResult* previous = hoveredResult_;
  hoveredResult_ = result;
  if (previous == result) return;
  if (previous) RestoreColumns(dc, ColumnRangeOfResult(previous));
  if (result && result != selectedResult_)
    if (FBarographTrace* trace = traces_.FindTraceOfResult(result)) trace->DrawResult(dc, result, TRUE);
}

void FBarographWindow::SetSelectedResult(CDC* dc, const FThermalResult* result) {
  const FThermalResult* previous = selectedResult_;
  selectedResult_ = result;
  // Comes before the comparison, so choosing the selected result again still scrolls to it, and
  // before the drawing, which depends on the offset.
  ScrollToShowResult(result);
  if (previous == result) return;
  if (previous) RestoreColumns(dc, ColumnRangeOfResult(previous));
  if (result)
    if (FBarographTrace* trace = traces_.FindTraceOfResult(result)) trace->DrawResult(dc, result, TRUE);
}

// Moves the cursor to the replay time and redraws only the columns between the old and new
// positions. Without a replay the column is -1, so the background covers everything shown so far.
void FBarographWindow::FollowReplay(CDC* dc) {
  SetCurrentFix(dc, nullptr);
  SetHoverResult(dc, nullptr);
  const FReplayDocument* document = GetReplayDocument();
  const CReplayControl* replay = document ? document->GetReplayControl() : nullptr;
  const LONG column = replay ? TimeToColumn(replay->GetReplayTime()) : -1;
  const LONG previous = SetCursorColumn(column, TRUE);
  // At most one of these two calls has several columns to draw. Going from 10 to 12, the
  // background range 13 to 10 is inverted and columns 10 to 12 are restored; going back from 12 to
  // 10, background covers 11 to 12 and the range 12 to 10 is inverted.
  RedrawBackgroundColumns(dc, FIntegerRange(column + 1, previous));
  RestoreColumns(dc, FIntegerRange(previous, column));
}

void FBarographWindow::RefreshTaskMarkers(CDC* dc, const CFlight* flight) {
  FBarographTrace* reference = traces_.GetFirstTrace();
  // A null flight means the change may concern any flight; another flight than the reference one
  // has no task markers here.
  if (!reference || (flight && flight != GetReferenceFlight())) return;
  reference->RefreshTaskMarkers(dc);
  DrawOverlays(dc);
}

void FBarographWindow::RefreshSelectionMarkers(CDC* dc, const CFlight* flight) {
  if (FBarographTrace* trace = traces_.FindTraceOfFlight(flight)) {
    trace->RefreshSelectionMarkers(dc);
    return;
  }
  // Reached for a null flight or one without a trace: every trace is refreshed.
  for (int i = 0; i < static_cast<int>(traces_.GetCount()); ++i) traces_.GetTrace(i)->RefreshSelectionMarkers(dc);
}
