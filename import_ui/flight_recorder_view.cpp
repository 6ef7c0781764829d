/*
 * Runs the recorder window: a tab control selects one of four pages, and all of them belong to a
 * view that holds one recorder connection. OnInitialUpdate() connects and shows the flights page;
 * the other pages are created when first selected and are then only hidden and shown. Document
 * hints minimise or restore the frame and reload lists, while refresh requests arrive as messages
 * and go to the selected page. When the window is destroyed, the page pointers are cleared and the
 * recorder is disconnected.
 */
#include "import_ui/flight_recorder_view.h"

#include "import_ui/fr_declaration_dialog.h"
#include "import_ui/fr_flights_dialog.h"
#include "import_ui/fr_task_dialog.h"
#include "import_ui/fr_waypoints_dialog.h"
#include "import/string_ids.h"
#include "import/volkslogger_dll.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "messages/update_hints.h"
#include "platform/mfc/document.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/mfc/mdi_frame_wnd.h"
#include "platform/mfc/win_app.h"
#include "platform/win/message_pointer.h"
#include "platform/win/painting.h"
#include "platform/win/tab_control.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "waypoints/string_ids.h"

IMPLEMENT_DYNCREATE(FFlightRecorderView)

namespace {

constexpr char kTabAcronyms[] = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";

}  // namespace

FFlightRecorderTabs::FFlightRecorderTabs() {
  // An item's id is its place in this array. The view uses these numbers as page ids and as
  // indexes into its pages, so the order must agree with the page constants.
  const UINT captions[] = {kIdsFlightsWord, kIdsWaypointsWord, kIdsIgcRecordTask, kIdsDeclaration};
  for (LONG id = 0; id < 4; ++id)
    items_.AddItem(id, StrTitleCaseFromId(captions[id], kTabAcronyms, CString()), FALSE);
}

BOOL FFlightRecorderTabs::Create(UINT id, CWnd* view) { return SubclassItemWithPages(id, view, items_) != 0; }

// Gives -1 without a window, without a selection or when the item cannot be read; the view's
// callers then fall back to the flights page.
int FFlightRecorderTabs::GetSelectedPage() const {
  const int selected = m_hWnd ? GetCurSel() : -1;
  if (selected < 0) return -1;
  TCITEM item;
  item.mask = TCIF_PARAM;
  return GetItem(selected, &item) ? static_cast<int>(item.lParam) : -1;
}

FFlightRecorderView::FFlightRecorderView() : FFormView(kFormId, 0), recorder_(new FVolksloggerDLL) {}

FFlightRecorderView::~FFlightRecorderView() = default;

void FFlightRecorderView::SetCaptionWith(const CString& text, const CString& separator) {
  // The document names the window; a window without one shows the text alone.
  CDocument* document = GetDocument();
  title_ = document ? document->GetTitle() : CString();
  if (title_.IsEmpty()) SetFrameCaption(text);
  else ShowTitleWith(text, separator);
}

// Only the size is taken from the frame's screen rectangle, because MoveWindow() places a child
// relative to its parent's client area. A frame of 600 x 400 in a client area of 1000 x 700 goes
// to (200, 150).
void FFlightRecorderView::CentreFrame() {
  CFrameWnd* frame = GetParentFrame();
  auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  if (!frame || !main || !main->m_hWndMDIClient) return;
  RECT client;
  ::GetClientRect(main->m_hWndMDIClient, &client);
  RECT window;
  frame->GetWindowRect(&window);
  const LONG width = window.right - window.left;
  const LONG height = window.bottom - window.top;
  frame->MoveWindow((client.right - client.left - width) / 2, (client.bottom - client.top - height) / 2, width, height);
}

void FFlightRecorderView::OnInitialUpdate() {
  FFormView::OnInitialUpdate();
  CentreFrame();
  CString name;
  name.LoadString(kIdsVolkslogger);
  SetCaptionWith(name, CString());
  if (!tabs_.Create(kTabsId, this)) return;
  // The plain name is already in the caption while connecting; the serial number can be added only
  // after success. On failure the window closes without creating any page.
  if (!recorder_->Connect()) {
    CloseParentFrame();
    return;
  }
  ShowFlightsPage();
  CString serial;
  serial.LoadString(kIdsVolksloggerSerial);
  serial += ':';
  SetCaptionWith(StrAppendWord(serial, recorder_->GetSerialNumber()), "  ");
}

// Two controls of the form mark opposite corners of the area that the pages fill.
FRect FFlightRecorderView::GetPageRect() const {
  FRect area = GetItemClientRect(kTopLeftId);
  return area.Include(GetItemClientRect(kBottomRightId));
}

FFRModelessDialog* FFlightRecorderView::GetPage(int pageId) const {
  return pageId >= 0 && pageId < 4 ? pages_[pageId] : nullptr;
}

// Hides the other pages, then creates the wanted one if needed. pageId indexes the array
// unchecked, so it must be 0 to 3.
void FFlightRecorderView::ShowPage(int pageId) {
  for (int i = 0; i < 4; ++i)
    if (i != pageId && pages_[i] && pages_[i]->m_hWnd) pages_[i]->ShowWindow(SW_HIDE);
  // A reference to the array element, so that the assignments below are kept in pages_.
  FFRModelessDialog*& page = pages_[pageId];
  if (!page) {
    switch (pageId) {
      case FFlightRecorderTabs::kWaypointsPage: page = new FFRWaypointsDialog(this); break;
      case FFlightRecorderTabs::kTaskPage: page = new FFRTaskDialog(this); break;
      case FFlightRecorderTabs::kDeclarationPage: page = new FDeclarationDialog(this); break;
      default: page = new FFRFlightsDialog(this); break;
    }
    // A page whose window could not be created is not kept, so the next selection of its tab tries
    // again.
    if (!page->CreatePage()) page = nullptr;
  }
  if (page) page->ShowWindow(SW_SHOW);
}

void FFlightRecorderView::ShowFlightsPage() { ShowPage(FFlightRecorderTabs::kFlightsPage); }
void FFlightRecorderView::ShowWaypointsPage() { ShowPage(FFlightRecorderTabs::kWaypointsPage); }
void FFlightRecorderView::ShowTaskPage() { ShowPage(FFlightRecorderTabs::kTaskPage); }
void FFlightRecorderView::ShowDeclarationPage() { ShowPage(FFlightRecorderTabs::kDeclarationPage); }

void FFlightRecorderView::RefreshSelectedPage() {
  const int selected = tabs_.GetSelectedPage();
  // Both 0 and -1 lead to the flights page. A page that was never opened has a null pointer and is
  // skipped.
  const int pageId = selected >= 1 && selected <= 3 ? selected : FFlightRecorderTabs::kFlightsPage;
  if (FFRModelessDialog* page = pages_[pageId]) page->Refresh();
}

void FFlightRecorderView::OnUpdate(CView*, LPARAM hint, CObject*) {
  CFrameWnd* frame = GetParentFrame();
  switch (hint) {
    case kHintProcessStarted:
    case kHintFlightOpened:
      if (frame) frame->ShowWindow(SW_MINIMIZE);
      break;
    case kHintTaskDisplay:
    case kHintClosedToChart:
      if (frame) frame->ShowWindow(SW_RESTORE);
      // Posted, not called, so the refresh runs after this update has returned.
      PostMessage(WM_RECORDER_REFRESH_PAGE);
      break;
    case kHintChartChanged:
    case kHintWaypointsChanged:
      // The cast of a null pointer gives null, so a page that has not been opened is passed over.
      if (auto* page = dynamic_cast<FFRWaypointsDialog*>(pages_[FFlightRecorderTabs::kWaypointsPage]))
        page->ReloadChartList();
      break;
    case kHintTaskChanged:
    case kHintTaskEdited:
      if (auto* page = dynamic_cast<FFRTaskDialog*>(pages_[FFlightRecorderTabs::kTaskPage])) page->ReloadDocumentList();
      break;
    default:
      break;
  }
}

BOOL FFlightRecorderView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = platform::MessagePointer<NMHDR>(lParam);
  // The control's id is checked too, as other controls can send notifications to this view.
  if (header && header->code == TCN_SELCHANGE && header->idFrom == static_cast<UINT_PTR>(kTabsId)) {
    switch (tabs_.GetSelectedPage()) {
      case FFlightRecorderTabs::kWaypointsPage: ShowWaypointsPage(); break;
      case FFlightRecorderTabs::kTaskPage: ShowTaskPage(); break;
      case FFlightRecorderTabs::kDeclarationPage: ShowDeclarationPage(); break;
      default: ShowFlightsPage(); break;
    }
    *result = 0;
    return TRUE;
  }
  return FFormView::OnNotify(wParam, lParam, result);
}

BOOL FFlightRecorderView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_RECORDER_RESTORED:
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      ::UpdateWindow(m_hWnd);
      // The view is repainted at once by the calls above, and the refresh waits in the queue, so
      // the window is drawn before the page starts its work.
      PostMessage(WM_RECORDER_REFRESH_PAGE);
      *result = 0;
      return TRUE;
    case WM_RECORDER_REFRESH_PAGE:
      RefreshSelectedPage();
      *result = 0;
      return TRUE;
    case WM_DESTROY: {
      // The pages go with their windows; the recorder is let go once the view is gone.
      const BOOL handled = FFormView::OnWndMsg(message, wParam, lParam, result);
      // The base class has handled the destruction by now; clearing the pointers keeps later
      // updates and refreshes from reaching pages that are gone.
      for (FFRModelessDialog*& page : pages_) page = nullptr;
      recorder_->Disconnect();
      return handled;
    }
    default:
      return FFormView::OnWndMsg(message, wParam, lParam, result);
  }
}
