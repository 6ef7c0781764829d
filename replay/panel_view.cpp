/*
 * Stacks a map, a clock, a clam and a scrolling cluster window from top to bottom and keeps the
 * last three on one common time. OnUpdate is the main way in: it turns a document hint into a
 * message to the map's layers, a new layout or a new time. RefreshReadings chooses the time, and
 * SetPanelTime hands it to the windows and repaints. OnInitialUpdate creates the windows, and
 * initialised_ holds back hints and size changes until it is done.
 */
#include <cstring>

#include "flight_ui/active_flight_document.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_document.h"
#include "flight/flight_fix.h"
#include "flight/flight_list.h"
#include "flight/track_selection.h"
#include "foundation/item_set.h"
#include "foundation/rect.h"
#include "foundation/string_list.h"
#include "foundation/time_range.h"
#include "geo/grid_rect.h"
#include "graphics/rect_drawing.h"
#include "map/map_document.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/sys/global_memory.h"
#include "platform/win/clipboard.h"
#include "platform/win/painting.h"
#include "replay/auxiliary_map_window.h"
#include "replay/instrument_clam_window.h"
#include "replay/instrument_cluster_window.h"
#include "replay/panel_clock_window.h"
#include "replay/panel_font_list.h"
#include "replay/panel_frame.h"
#include "replay/replay_control.h"
#include "replay/replay_document.h"
#include "shell/shell_document.h"
#include "shell/tool_manager.h"

namespace {

constexpr COLORREF kPanelBackground = RGB(128, 128, 128);

CReplayControl* Replay() {
  const FReplayDocument* document = GetReplayDocument();
  return document ? document->GetReplayControl() : nullptr;
}

BOOL IsReplayActive() {
  const FShellDocument* document = GetShellDocument();
  const FProcessManager* processes = document ? document->GetProcessManager() : nullptr;
  return processes && processes->GetProcessKind() == FProcessManager::kProcessReplay;
}

// The time of the flight's last selected fix, or of its first fix without a selection.
FTime SelectedFixTime(CFlight* flight) {
  const FTrackSelection* selection = flight->GetTrackSelection();
  const INT_PTR count = selection ? selection->GetCount() : 0;
  // Fix records count from 1, so 1 stands for the first fix.
  const DWORD record = count > 0 ? selection->GetValueAt(static_cast<int>(count - 1)) : 1;
  return FFixCursor(flight, static_cast<LONG>(record)).GetTime();
}

}  // namespace

CCPView::CCPView()
    : fonts_(std::make_unique<FItemSet>(0, "Instrument Fonts", 0)),
      map_(std::make_unique<FAuxiliaryMapWindow>()),
      clock_(std::make_unique<FPanelClockWindow>()),
      clam_(std::make_unique<FInstrumentClamWindow>()),
      scroll_(std::make_unique<FInstrumentScrollWindow>()),
      hoverTime_(std::make_unique<FTime>()) {
  viewKind_ = kViewId;
  FPanelFontList fonts;
  fonts_->SetItems(fonts);
}

CCPView::~CCPView() = default;

void CCPView::OnInitialUpdate() {
  // Keeps the grey fill of OnDraw off the child windows, which would otherwise flicker.
  ModifyStyle(0, WS_CLIPCHILDREN);
  RECT client;
  GetClientRect(&client);
  // The map, clock and clam windows start 1 pixel high, and the next one is placed at the bottom
  // edge read back from the one above, so they must be created from the top down.
  map_->Create(FAuxiliaryMapWindow::kId, this, FRect(0, 0, client.right, 1));
  LONG top = map_->IsCreated() ? map_->GetRectInParent().bottom : 0;
  clock_->Create(FPanelClockWindow::kId, this, FRect(0, top, client.right, top + 1));
  ZoomMapToContent(1, nullptr);
  top = clock_->GetRectInParent().bottom;
  clam_->Create(FInstrumentClamWindow::kId, this, FRect(0, top, client.right, top + 1));
  top = clam_->GetRectInParent().bottom;
  // Needs the clam window first: its content is passed in, and its bottom edge is where this
  // window starts.
  scroll_->Create(FInstrumentScrollWindow::kId, this, FRect(0, top, client.right, client.bottom), &clam_->GetContent());
  RefreshReadings(nullptr);
  // Set last, since until then OnUpdate and WM_SIZE leave the windows alone.
  initialised_ = TRUE;
}

void CCPView::RestackWindows() {
  // WM_LAYOUT_CHANGED comes here without the initialised_ check, so it can find only some of the
  // windows created. Only the map may be absent: the clock then moves up to 0.
  if (!clock_->IsCreated() || !clam_->IsCreated() || !scroll_->IsCreated()) return;
  RECT client;
  GetClientRect(&client);
  clock_->SetTop(map_->IsCreated() ? map_->GetRectInParent().bottom : 0);
  clam_->SetTop(clock_->GetRectInParent().bottom);
  const LONG top = clam_->GetRectInParent().bottom;
  scroll_->SyncClusters(FRect(0, top, client.right, client.bottom), &clam_->GetContent());
  ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CCPView::PassToMap(LPARAM hint, CObject* hintObject) {
  if (FTrackWindow* map = map_->IsCreated() ? map_->GetMap() : nullptr) map->NotifyLayers(hint, hintObject, TRUE);
}

void CCPView::ZoomMapToContent(LPARAM hint, CObject* hintObject) {
  FTrackWindow* map = map_->IsCreated() ? map_->GetMap() : nullptr;
  if (!map) return;
  // The full redraw below serves the layers' own.
  map->TellLayers(hint, hintObject, FALSE);
  const FGridRect extent = GetDocumentExtent();
  // Without a usable extent the map is given no new rectangle, but it is still redrawn.
  if (!extent.IsUndefined() && !extent.IsEmpty()) map->SetInitialRect(extent, FALSE, FALSE);
  // The layers rebuild their features for the new view at once, in full.
  map->RedrawPaint(ROroWindow::kRedrawPrepare | ROroWindow::kRedrawFull);
  map->Invalidate(TRUE);
}

void CCPView::RefreshMapReplay(BOOL redraw) {
  FTrackWindow* map = map_->IsCreated() ? map_->GetMap() : nullptr;
  if (!map) return;
  if (ROroLayer* flights = map->FindLayerById(kLayerFlight)) flights->SetIndexRange(nullptr);
  if (redraw) map->RedrawPaint(0);
}

void CCPView::Relayout() {
  RestackWindows();
  RefreshReadings(nullptr);
}

// Takes the first defined time of four: the running replay's, the given flight's selected fix, the
// end of the flights' selections, the paused replay's. The paused replay ranks last so that a
// selection shows during a pause: paused at 10:15 with a selection ending at 10:10, the panel
// shows 10:10; running at 10:15 it shows 10:15. With none defined the readings are cleared.
void CCPView::RefreshReadings(CFlight* flight) {
  const CReplayControl* replay = Replay();
  FTime time;
  if (replay && replay->IsRunning()) time = replay->GetReplayTime();
  if (!time.IsDefined() && flight) time = SelectedFixTime(flight);
  if (!time.IsDefined()) {
    const FFlightDocument* document = GetFlightDocument();
    const FFlightList* flights = document ? document->GetFlightList() : nullptr;
    // FALSE leaves the selections in place; CReplayControl passes TRUE when it takes them over as
    // its range.
    if (flights) time = flights->GetSelectionTimeRange(FALSE).GetEndTime();
  }
  // The paused flag alone does not prove that a replay is the active process, so that is asked as
  // well.
  if (!time.IsDefined() && replay && IsReplayActive() && replay->IsPaused()) time = replay->GetReplayTime();
  SetPanelTime(time);
}

void CCPView::SetPanelTime(const FTime& time) {
  if (!time.IsDefined()) {
    ClearReadings();
    return;
  }
  // All three windows get the time before the one repaint, so readings of two different times
  // never stand side by side.
  clock_->SetTime(time);
  clam_->SetTime(time);
  scroll_->SetReadings(time);
  ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Forgetting hoverTime_ matters: pointing at the same fix again then counts as a change, and
// ShowFixTime fills the readings again.
void CCPView::ClearReadings() {
  *hoverTime_ = FTime();
  clock_->SetTime(FTime());
  clam_->SetTime(FTime());
  scroll_->SetReadings(FTime());
  ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Repaints only when the pointed second changes, since moving the pointer over one fix can send
// the same hint many times. When the pointer leaves the fixes, fix is null and the panel falls
// back to the replay's or the selection's time.
void CCPView::ShowFixTime(const FFlightFix* fix) {
  const FTime time = fix ? fix->GetFixTime() : FTime();
  const BOOL changed = time.IsDefined() != hoverTime_->IsDefined() ||
                       (time.IsDefined() && time.GetSeconds() != hoverTime_->GetSeconds());
  *hoverTime_ = time;
  if (!changed) return;
  if (fix)
    SetPanelTime(time);
  else
    RefreshReadings(nullptr);
}

void CCPView::OnUpdate(CView*, LPARAM hint, CObject* hintObject) {
  if (!initialised_) return;
  FTrackWindow* map = map_->IsCreated() ? map_->GetMap() : nullptr;
  switch (hint) {
    case kHintMapExtent:
      PassToMap(hint, hintObject);
      break;
    case kHintLayerColour:
    case kHintLayerLine:
      PassToMap(hint, hintObject);
      // For these two hints the object pointer carries a layer number, not an object, so it must
      // not be dereferenced.
      if (map) map->RedrawLayer(static_cast<LONG>(reinterpret_cast<LONG_PTR>(hintObject)));
      if (hint == kHintLayerColour) RefreshReadings(nullptr);
      break;
    case kHintLayerStyle:
      PassToMap(hint, hintObject);
      RefreshReadings(nullptr);
      break;
    case kHintUnitsChanged:
    case kHintFlightAltitude:
      RefreshReadings(nullptr);
      break;
    case kHintReplayStepped:
    case kHintReplaySteppedBack:
      RefreshMapReplay(FALSE);
      PassToMap(hint, hintObject);
      RefreshReadings(nullptr);
      break;
    case kHintFeaturesGone:
      PassToMap(hint, hintObject);
      if (map) map->ResetView();
      Relayout();
      // Comes after Relayout, which refreshes the readings and could put a time back into the
      // windows.
      ClearReadings();
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      break;
    case kHintFlightOpened:
    case kHintFlightsChanged:
    case kHintTaskChanged:
    case kHintTaskEdited:
      // The readings first: the map's layers may repaint the whole frame, and the instruments
      // must not paint results of a flight that has just closed.
      Relayout();
      ZoomMapToContent(hint, hintObject);
      break;
    case kHintReplayBegun:
      RefreshMapReplay(TRUE);
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      break;
    case kHintReplayStopped:
      RefreshMapReplay(TRUE);
      // Cleared rather than refreshed, so a remaining track selection does not fill the panel when
      // the replay ends.
      ClearReadings();
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      break;
    case kHintFixPointed:
      ShowFixTime(dynamic_cast<const FFlightFix*>(hintObject));
      break;
    case kHintTrackSelection:
      RefreshReadings(dynamic_cast<CFlight*>(hintObject));
      break;
    case kHintCopyInstruments:
      CopyReadings();
      break;
    default:
      break;
  }
}

void CCPView::OnDraw(CDC* dc) {
  RECT client;
  GetClientRect(&client);
  PaintRect(FRect(client), dc, kPanelBackground);
}

CString CCPView::GetReadingsText() {
  const FFlightDocument* document = GetFlightDocument();
  if (!clam_->IsCreated() || !document || !document->GetCurrentFlight()) return CString();
  FStringList lines;
  lines.Append(clock_->IsCreated() ? clock_->GetReadingLine() : CString());
  clam_->GetReadingLines(lines);
  // CF_TEXT expects lines to end in a carriage return and a line feed.
  return lines.JoinWith("\r\n");
}

void CCPView::CopyReadings() {
  const CString text = GetReadingsText();
  // Opening fails while another window holds the clipboard; nothing is copied then.
  if (text.IsEmpty() || !::OpenClipboard(m_hWnd)) return;
  if (::EmptyClipboard()) {
    // One more for the closing zero that CF_TEXT needs: a text of 40 characters takes 41 bytes.
    const size_t bytes = static_cast<size_t>(text.GetLength()) + 1;
    if (platform::HGLOBAL block = platform::GlobalAlloc(platform::GHND, bytes)) {
      std::memcpy(platform::GlobalLock(block), text.GetString(), bytes);
      platform::GlobalUnlock(block);
      ::SetClipboardData(CF_TEXT, block);
    }
  }
  ::CloseClipboard();
}

BOOL CCPView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_GET_INSTRUMENT_FONTS:
      *result = reinterpret_cast<LRESULT>(fonts_.get());
      return TRUE;
    case WM_GET_CURRENT_FLIGHT: {
      const FFlightDocument* document = GetFlightDocument();
      *result = reinterpret_cast<LRESULT>(document ? document->GetCurrentFlight() : nullptr);
      return TRUE;
    }
    case WM_LAYOUT_CHANGED:
      RestackWindows();
      *result = 0;
      return TRUE;
    case WM_SIZE: {
      const BOOL handled = FSkorvelanView::OnWndMsg(message, wParam, lParam, result);
      // The base class handles the size first. A minimised window reports 0 by 0, and stacking
      // into that would squeeze the windows for nothing.
      if (initialised_ && LOWORD(lParam) > 0 && HIWORD(lParam) > 0) RestackWindows();
      return handled;
    }
    default:
      return FSkorvelanView::OnWndMsg(message, wParam, lParam, result);
  }
}
