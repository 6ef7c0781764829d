/*
 * Runs the program's main MDI frame: it registers the window classes, sets up the bars and the
 * templates for auxiliary windows, and routes commands and messages to the active document. Those
 * windows open through one shared path that adds a frame to the existing document. Much of the
 * work waits for IsReady(), so early commands and messages are dropped. On closing, window
 * placements are saved first, then the auxiliary frames are closed, and the document's contents
 * last. The barograph and panel pointers are shared by command enabling, saving and closing, and
 * must follow the frames' lifetimes.
 */
#include "app/skorvelan_main.h"

#include "airspace_ui/airspace_browser_view.h"
#include "airspace_ui/airspace_editor_view.h"
#include "airspace_ui/transit_view.h"
#include "app/flight_tool_bar.h"
#include "app/skorvelan_app.h"
#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "charts/string_ids.h"
#include "flight/flight.h"
#include "flight/flight_ticket.h"
#include "graphics/application_palette.h"
#include "foundation/dword_option.h"
#include "foundation/profile_map.h"
#include "geo/string_ids.h"
#include "import_ui/flight_recorder_frame.h"
#include "import_ui/flight_recorder_view.h"
#include "import/string_ids.h"
#include "map/map_document.h"
#include "graphics/application.h"
#include "messages/message.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "notam_ui/notam_briefing_view.h"
#include "platform/mfc/client_dc.h"
#include "platform/mfc/doc_template.h"
#include "platform/mfc/framework_ids.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/icons.h"
#include "platform/win/mdi_client.h"
#include "platform/win/menu.h"
#include "platform/win/painting.h"
#include "platform/win/pointer.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "replay/barograph_frame.h"
#include "replay/panel_frame.h"
#include "replay/panel_settings.h"
#include "replay/replay_control.h"
#include "replay/string_ids.h"
#include "shell/docking_frame.h"
#include "shell/flight_status_bar.h"
#include "shell/frame_messages.h"
#include "shell/frame_settings.h"
#include "shell/tool_manager.h"
#include "ui/program_colours.h"
#include "ui/window_settings.h"

namespace {

constexpr const char* kTitleKeepWords = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";
// The icons of the auxiliary windows' classes.
constexpr UINT kIconBarograph = 1129;
constexpr UINT kIconPanel = 1094;
constexpr UINT kIconRecorder = 1231;
constexpr UINT kIconAirspace = 1232;
constexpr UINT kMenuClosed = 0xFFFF;

// The tool toggled on its layer, when the document has its tool manager.
void ToggleDocumentTool(int tool, LONG layer) {
  // Without a document or its tool manager the command does nothing.
  FSkorvelanDoc* document = GetSkorvelanDoc();
  if (FToolManager* tools = document ? document->GetToolManager() : nullptr) tools->ToggleTool(tool, layer);
}

// Null while there is no application object, so callers have to test the result.
FSkorvelanColours* ProgramColours() {
  FSkorvelanApp* app = GetSkorvelanApp();
  return app ? app->GetColours() : nullptr;
}

}  // namespace

FSkorvelanMain::FSkorvelanMain() {
  RegisterPair(kMapPair, kIdsMapWord, kIdsFlightDocument);
  RegisterPair(kBarographPair, kIdsBarographWord, kIconBarograph);
  RegisterPair(kPanelPair, kIdsPanel, kIconPanel);
  RegisterPair(kRecorderPair, kIdsFlightRecorder, kIconRecorder);
  RegisterPair(kAirspacePair, kIdsAirspaceWord, kIconAirspace);

  // Just the bar objects are made here. Their windows need the frame's own window and follow in
  // OnCreateBars during WM_CREATE.
  SetToolBar(new FFlightToolBar);
  SetStatusBar(new FFlightStatusBar);

  CRuntimeClass* document = RUNTIME_CLASS(FSkorvelanDoc);
  // The templates share the document class and the resource id and differ in frame and view.
  // OpenFromTemplate uses them to put another frame on the document that is already active.
  auto make = [document](CRuntimeClass* frame, CRuntimeClass* view) {
    return std::make_unique<CMultiDocTemplate>(kIdsFlightDocument, document, frame, view);
  };
  templates_[kBarographTemplate] = make(RUNTIME_CLASS(CBgWnd), RUNTIME_CLASS(CBgView));
  templates_[kPanelTemplate] = make(RUNTIME_CLASS(CCPWnd), RUNTIME_CLASS(CCPView));
  templates_[kRecorderTemplate] = make(RUNTIME_CLASS(FFlightRecorderFrame), RUNTIME_CLASS(FFlightRecorderView));
  templates_[kAirspaceEditorTemplate] = make(RUNTIME_CLASS(FDockingFrame), RUNTIME_CLASS(FAirspaceEditorView));
  templates_[kNotamTemplate] = make(RUNTIME_CLASS(FDockingFrame), RUNTIME_CLASS(FNotamBriefingView));
  templates_[kTransitsTemplate] = make(RUNTIME_CLASS(FDockingFrame), RUNTIME_CLASS(FTransitView));
  templates_[kAirspaceBrowserTemplate] = make(RUNTIME_CLASS(FAirspaceBrowserFrame), RUNTIME_CLASS(FAirspaceBrowserView));

  RegisterCommands();
}

// Defined where CMultiDocTemplate is a complete type, which the unique_ptrs in templates_ need in
// order to delete it.
FSkorvelanMain::~FSkorvelanMain() = default;

void FSkorvelanMain::RegisterPair(int pair, UINT titleId, UINT iconId) {
  titles_[pair] = StrTitleCaseKeepingText(StrLoad(titleId), kTitleKeepWords);
  HICON icon = ::LoadIcon(nullptr, MAKEINTRESOURCE(static_cast<int>(iconId)));
  // The null brush means that Windows does not erase the background for these classes, so their
  // windows have to paint it themselves. The name returned is kept because PreCreateWindow later
  // hands the map pair's to the frame.
  classes_[pair] = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW), nullptr, icon);
  // The log names the map pair by the application and the other pairs by their own title.
  const CString shown = pair == kMapPair ? StrLoad(kIdsApplicationName) : titles_[pair];
  WriteLogLine(FMessage::WithTwoArguments(kIdsClassRegistered, shown, classes_[pair]).Text);
}

void FSkorvelanMain::RegisterCommands() {
  OnCommandId(kCmdFlightPositionTool, [] {
    if (!IsReady()) return;
    ToggleDocumentTool(FToolManager::kToolFlightPosition, kLayerFlight);
  });
  // The check mark follows the document's current tool, not the last click. Without a document the
  // command stays enabled and does nothing when chosen, while a running replay disables it.
  OnUpdateCommandUI(kCmdFlightPositionTool, [](CCmdUI* ui) {
    if (!IsReady()) return;
    const FSkorvelanDoc* document = GetSkorvelanDoc();
    ui->SetCheck(document && document->GetMapTool() == FToolManager::kToolFlightPosition);
    ui->Enable(!document || !document->IsReplayRunning());
  });
  OnCommandId(kCmdTemporaryWaypointTool, [] {
    if (!IsReady()) return;
    ToggleDocumentTool(FToolManager::kToolTemporaryWaypoint, kLayerWaypoints);
  });
  OnUpdateCommandUI(kCmdTemporaryWaypointTool, [](CCmdUI* ui) {
    if (!IsReady()) return;
    const FSkorvelanDoc* document = GetSkorvelanDoc();
    ui->SetCheck(document && document->GetMapTool() == FToolManager::kToolTemporaryWaypoint);
    // Stricter than the flight position tool: it also needs a document, and that document must
    // have chart waypoints.
    ui->Enable(document && !document->IsReplayRunning() && document->GetChartWaypoints());
  });
  OnCommandId(kCmdBarograph, [this] { OpenBarograph(); });
  OnUpdateCommandUI(kCmdBarograph, [this](CCmdUI* ui) {
    // Enabled while no barograph is recorded, which keeps the command from opening a second one.
    // The pointer changes through SetTopChild.
    if (IsReady()) ui->Enable(barographFrame_ == nullptr);
  });
  OnCommandId(kCmdPanel, [this] { OpenPanel(); });
  OnUpdateCommandUI(kCmdPanel, [this](CCmdUI* ui) {
    if (IsReady()) ui->Enable(panelFrame_ == nullptr);
  });
  OnCommandId(kCmdVolkslogger, [this] { OpenFromTemplate(kRecorderTemplate); });
  OnCommandId(kCmdEwUploader, [this] { RunEwUploader(); });
  OnCommandId(kCmdSaveSettings, [this] { SaveSettings(); });
  OnCommandId(kCmdClearSettings, [] {
    // Clears the whole section, including the ToolBar and StatusBar values that SaveSettings
    // writes there.
    if (FApplication* app = GetApplication(); app && app->GetProfile()) app->GetProfile()->ClearSection("SETTINGS");
  });
  OnCommandId(kCmdRestorePrompts, [] {
    if (FApplication* app = GetApplication(); app && app->GetProfile()) app->GetProfile()->ClearSection("NO PROMPTS");
  });
}

BOOL FSkorvelanMain::PreCreateWindow(CREATESTRUCT& cs) {
  if (!FMainFrame::PreCreateWindow(cs)) return FALSE;
  // Set after the base call so that the frame's own class replaces whatever the base chose.
  cs.lpszClass = classes_[kMapPair];
  const FWindowSettings placement("Mainframe");
  // Unusable stored values fall back one by one: a left of -8 becomes 0, a width of 99 becomes
  // 480, and a width of 100 is kept. SaveSettings writes the same "Mainframe" entry.
  cs.x = placement.GetLeft() > 0 ? placement.GetLeft() : 0;
  cs.y = placement.GetTop() > 0 ? placement.GetTop() : 0;
  cs.cx = placement.GetWidth() >= 100 ? placement.GetWidth() : 480;
  cs.cy = placement.GetHeight() >= 100 ? placement.GetHeight() : 320;
  return TRUE;
}

BOOL FSkorvelanMain::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Help asked with the key goes through the help command's own route.
  if (LOWORD(wParam) == ID_HELP && HIWORD(wParam) == 1) return TRUE;
  // Exit can close the window within the base call, so this path returns without touching the
  // document afterwards.
  if (LOWORD(wParam) == ID_APP_EXIT) return FMainFrame::OnCommand(wParam, lParam);
  // The command runs first and the document is looked up after it, because a command may change
  // which document there is.
  const BOOL handled = FMainFrame::OnCommand(wParam, lParam);
  // A command's own prompt must not stay in view during a tool or a replay.
  if (FSkorvelanDoc* document = GetSkorvelanDoc())
    if (FProcessManager* processes = document->GetProcessManager()) processes->ShowPrompt();
  return handled;
}

// Runs from WM_CREATE once the base has succeeded. A result of -1 makes Windows abandon the
// creation of the frame. The casts rely on the bar types that the constructor installed.
LRESULT FSkorvelanMain::OnCreateBars() {
  auto* toolBar = static_cast<FFlightToolBar*>(GetToolBar());
  if (!toolBar || !toolBar->Create(this)) return -1;
  auto* statusBar = static_cast<FFlightStatusBar*>(GetStatusBar());
  if (!statusBar || !statusBar->Create(this)) return -1;
  PruneMenu();
  return 0;
}

// Looks for top-level menus whose text contains the chart word, ignoring case, and takes the two
// check commands out of their submenus.
void FSkorvelanMain::PruneMenu() {
  HMENU bar = ::GetMenu(m_hWnd);
  // A window without a menu of its own falls back to the default one.
  if (!bar) bar = m_hMenuDefault;
  CString word = StrLoad(kIdsChartWord);
  word.MakeLower();
  for (int i = 0; bar && i < ::GetMenuItemCount(bar); ++i) {
    char buffer[256] = {};
    ::GetMenuString(bar, static_cast<UINT>(i), buffer, sizeof buffer, MF_BYPOSITION);
    CString text(buffer);
    text.MakeLower();
    HMENU popup = ::GetSubMenu(bar, i);
    // Find gives 0 for a match at the very start, so only a negative result means that the word is
    // absent.
    if (!popup || text.Find(word) < 0) continue;
    // Items are deleted from the submenu and not from the popup being counted, so k stays valid
    // throughout the loop.
    for (int k = 0; k < ::GetMenuItemCount(popup); ++k) {
      HMENU sub = ::GetSubMenu(popup, k);
      if (!sub) continue;
      ::DeleteMenu(sub, kCmdCheckX, MF_BYCOMMAND);
      ::DeleteMenu(sub, kCmdCheckY, MF_BYCOMMAND);
      ::DrawMenuBar(m_hWnd);
    }
  }
}

// FALSE refuses the close, and OnWndMsg then swallows WM_CLOSE so that the window stays. TRUE lets
// the base go on with it.
BOOL FSkorvelanMain::OnClose() {
  if (!IsReady()) return FALSE;
  // The next start reopens the barograph and the panel that are open now, and only those.
  SaveAuxiliaryPlacements();
  // The close is sent, not posted, so each frame has handled it before the next kind is looked up.
  // The frames go before the contents of the document that they show.
  for (int kind : {kFrameBarograph, kFramePanel, kFrameAirspaceEditor, kFrameNotamBriefing, kFrameTransits,
                   kFrameAirspaceBrowser}) {
    if (CWnd* frame = FindFrameOfKind(kind)) frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  // Comes last because it may ask about unsaved flights. Its outcome is not examined here, so the
  // close goes ahead afterwards.
  if (FSkorvelanDoc* document = GetSkorvelanDoc()) document->CloseContents(reinterpret_cast<CObject*>(1));
  return TRUE;
}

// Applies the program colours when the application comes to the front and restores them when it
// leaves, after the base has handled WM_ACTIVATEAPP.
void FSkorvelanMain::OnActivateApp(BOOL active) {
  FSkorvelanColours* colours = ProgramColours();
  if (!colours) return;
  if (active) colours->Apply();
  else colours->Restore();
}

void FSkorvelanMain::OnMenuSelect(WPARAM wParam) {
  // Windows sends 0xFFFF in the high word when a menu closes. The flag is cleared before the
  // message is posted, because ActivatePreferredChild does nothing while a menu is open; posting
  // lets the menu finish first.
  if (HIWORD(wParam) == kMenuClosed) {
    menuOpen_ = FALSE;
    PostMessage(WM_ACTIVATE_PREFERRED_CHILD, 0, 0);
  } else {
    menuOpen_ = TRUE;
  }
}

// TRUE means handled, with the answer left in *result. Where the base is called first, the code
// after it builds on the base's work or sets the final result.
BOOL FSkorvelanMain::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_CREATE:
      FMainFrame::OnWndMsg(message, wParam, lParam, result);
      // A base result of -1 means that the creation has already failed, so no bars are made for
      // it.
      if (*result != -1) *result = OnCreateBars();
      return TRUE;
    case WM_CLOSE:
      *result = 0;
      // A refused close still returns TRUE, or the message would go on to default handling and
      // destroy the window.
      return OnClose() ? FMainFrame::OnWndMsg(message, wParam, lParam, result) : TRUE;
    case WM_ACTIVATEAPP:
      FMainFrame::OnWndMsg(message, wParam, lParam, result);
      OnActivateApp(wParam ? TRUE : FALSE);
      *result = 0;
      return TRUE;
    case WM_NCMOUSEMOVE:
      *result = 0;
      if (!IsReady()) return TRUE;
      // The pointer is not over the map: the views clear their pointer read-outs.
      if (IsApplicationActive())
        if (CDocument* document = GetApplication()->GetActiveDocument()) document->UpdateAllViews(nullptr, 0, nullptr);
      return FMainFrame::OnWndMsg(message, wParam, lParam, result);
    case WM_SYSCOMMAND:
      *result = 0;
      // Until the frame is ready, system commands are swallowed, SC_CLOSE among them.
      return IsReady() ? FMainFrame::OnWndMsg(message, wParam, lParam, result) : TRUE;
    case WM_MENUSELECT:
      FMainFrame::OnWndMsg(message, wParam, lParam, result);
      OnMenuSelect(wParam);
      *result = 0;
      return TRUE;
    case WM_RUN_DOCUMENT_ACTIONS:
      // wParam is the action and lParam its argument. A request that arrives before the frame is
      // ready is discarded and not kept for later.
      if (IsReady())
        if (FSkorvelanDoc* document = GetSkorvelanDoc()) document->RunDeferredActions(static_cast<int>(wParam), lParam);
      *result = 0;
      return TRUE;
    case WM_ACTIVATE_PREFERRED_CHILD:
      ActivatePreferredChild();
      *result = 0;
      return TRUE;
    case WM_PALETTECHANGED:
      FMainFrame::OnWndMsg(message, wParam, lParam, result);
      // wParam is the window that changed the palette. Answering its own change would realise the
      // palette again and could set off an endless round of these messages.
      if (reinterpret_cast<HWND>(wParam) != m_hWnd) RealizeApplicationPalette();
      *result = 0;
      return TRUE;
    case WM_QUERYNEWPALETTE:
      *result = 0;
      // With no active child there is no palette to realise, and the 0 already stored tells
      // Windows so.
      if (!MDIGetActive()) return TRUE;
      // Set before the attempt, so that the next WM_SETFOCUS realises the palette once more and
      // then clears the flag.
      palettePending_ = TRUE;
      if (!RealizeApplicationPalette()) return TRUE;
      return FMainFrame::OnWndMsg(message, wParam, lParam, result);
    case WM_SETFOCUS:
      FMainFrame::OnWndMsg(message, wParam, lParam, result);
      if (palettePending_) RealizeApplicationPalette();
      palettePending_ = FALSE;
      *result = 0;
      return TRUE;
    default:
      return FMainFrame::OnWndMsg(message, wParam, lParam, result);
  }
}

void FSkorvelanMain::RecalcLayout(BOOL notify) {
  FMainFrame::RecalcLayout(notify);
  // Layout can run before the MDI client exists. Afterwards the children get the edge message
  // first and the map fitting message in a second round, so the map is fitted to frames that have
  // already moved.
  if (!m_hWndMDIClient) return;
  for (UINT message : {WM_KEEP_EDGE_DISTANCE, WM_FIT_MAP_FRAME}) SendToClientChildren(m_hWndMDIClient, message, 0, 0);
}

void FSkorvelanMain::OnUpdateFrameTitle(BOOL addToTitle) {
  if (FSkorvelanDoc* document = GetSkorvelanDoc()) {
    // The document supplies the title, and addToTitle counts only when there is none.
    document->RefreshTitle();
    return;
  }
  FMainFrame::OnUpdateFrameTitle(addToTitle);
}

// Picks a window to activate: the preferred child, then the auxiliary frames, then a registered
// dialog. An open menu blocks it, as moving the focus would disturb the menu.
void FSkorvelanMain::ActivatePreferredChild() {
  if (menuOpen_ || !IsReady()) return;
  CWnd* candidate = GetPreferredChild();
  // Transits are tried only when there is no preferred child at all. A minimised preferred child
  // leads straight to the NOTAM briefing in the loop below.
  if (!candidate) candidate = FindFrameOfKind(kFrameTransits);
  for (int kind : {kFrameNotamBriefing, kFrameAirspaceEditor, kFrameAirspaceBrowser}) {
    // The test comes before the replacement, so the browser frame found in the last round is still
    // unchecked when the loop ends. The condition after the loop covers it.
    if (candidate && !::IsIconic(candidate->m_hWnd)) break;
    candidate = FindFrameOfKind(kind);
  }
  if (!candidate || ::IsIconic(candidate->m_hWnd)) {
    const FWndList& dialogs = GetWindowList();
    // Falls back to the last window in the list of registered ones, or to none if the list is
    // empty.
    candidate = dialogs.IsEmpty() ? nullptr : FWndList::WindowOf(dialogs.GetTail());
  }
  if (!candidate || !candidate->m_hWnd) return;
  candidate->SendMessage(WM_CHILDACTIVATE, 0, 0);
  HWND focus = ::GetFocus();
  // Focus already on the window or one of its children is left alone, so that a control in use
  // does not lose it.
  if (focus != candidate->m_hWnd && !::IsChild(candidate->m_hWnd, focus)) ::SetFocus(candidate->m_hWnd);
}

// A closed window is saved with a null handle. OnClose therefore has to call this while the frames
// are still open, or both would be recorded as closed.
void FSkorvelanMain::SaveAuxiliaryPlacements() {
  FWindowSettings("Graph").Save(barographFrame_ ? barographFrame_->m_hWnd : nullptr);
  FPanelSettings(dynamic_cast<const CCPWnd*>(panelFrame_)).Save(panelFrame_ ? panelFrame_->m_hWnd : nullptr);
}

void FSkorvelanMain::SaveSettings() {
  FWindowSettings("Mainframe").Save(m_hWnd);
  SaveAuxiliaryPlacements();
  const CWnd* toolBar = GetToolBar();
  // A missing bar counts as hidden. IsWindowVisible also looks at the parents, so saving while the
  // main frame is hidden would store 0 for both bars.
  FDwordOption("SETTINGS", "ToolBar", 1).SetValue(toolBar && ::IsWindowVisible(toolBar->m_hWnd) ? 1 : 0);
  const CWnd* statusBar = reinterpret_cast<const CWnd*>(GetStatusBar());
  FDwordOption("SETTINGS", "StatusBar", 1).SetValue(statusBar && ::IsWindowVisible(statusBar->m_hWnd) ? 1 : 0);
}

// Returns null when the frame is not ready or could not be created, and in the second case a
// warning has been shown. Callers must test the result.
CFrameWnd* FSkorvelanMain::OpenFromTemplate(int index) {
  if (!IsReady()) return nullptr;
  CDocument* document = GetApplication()->GetActiveDocument();
  CMultiDocTemplate* docTemplate = templates_[index].get();
  CFrameWnd* frame = docTemplate->CreateNewFrame(document, MDIGetActive());
  if (!frame) {
    FMessage::FromId(kIdsResourceError).ShowWarning();
    return nullptr;
  }
  // Creating the frame does not yet update its views. This call gives them their initial update
  // and, with TRUE, makes the frame visible.
  docTemplate->InitialUpdateFrame(frame, document, TRUE);
  return frame;
}

void FSkorvelanMain::OpenBarograph() { OpenFromTemplate(kBarographTemplate); }

void FSkorvelanMain::OpenPanel() {
  // Recording the frame disables the panel command and lets SaveAuxiliaryPlacements find the
  // window. A failed opening leaves the slot as it was.
  if (CFrameWnd* frame = OpenFromTemplate(kPanelTemplate)) SetTopChild(kPanelChild, frame);
}

BOOL FSkorvelanMain::RealizeApplicationPalette() {
  FApplication* app = GetApplication();
  CApplPalette* palette = app ? app->GetPalette() : nullptr;
  if (!palette || !m_hWnd) return FALSE;
  {
    // The block ends the device context before the redraw. The old palette is selected back first,
    // since a context must not be released with the application's palette still in it.
    CClientDC dc(this);
    CPalette* old = dc.SelectPalette(palette, FALSE);
    dc.RealizePalette();
    if (old) dc.SelectPalette(old, TRUE);
  }
  ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return TRUE;
}

// SW_SHOWNORMAL also restores a minimised frame. FALSE tells the caller that there is none and
// that one has to be opened.
BOOL FSkorvelanMain::ShowFrameOfKind(int kind) {
  CWnd* frame = FindFrameOfKind(kind);
  if (!frame) return FALSE;
  frame->ShowWindow(SW_SHOWNORMAL);
  return TRUE;
}

void FSkorvelanMain::OpenAirspaceEditor() {
  // An editor that is already open is left as it is, neither restored nor brought forward, unlike
  // the transits and browser frames.
  if (IsReady() && !FindFrameOfKind(kFrameAirspaceEditor)) OpenFromTemplate(kAirspaceEditorTemplate);
}

void FSkorvelanMain::OpenNotamBriefing() {
  if (!IsReady()) return;
  CWnd* frame = FindFrameOfKind(kFrameNotamBriefing);
  if (!frame) {
    OpenFromTemplate(kNotamTemplate);
    return;
  }
  // Read before ShowWindow, which restores the frame and would make the answer FALSE every time.
  const BOOL wasMinimised = ::IsIconic(frame->m_hWnd);
  frame->ShowWindow(SW_SHOWNORMAL);
  if (!wasMinimised) return;
  // The others give way to the briefing as they do to a frame that docks.
  SendToDescendants(m_hWnd, WM_FRAME_DOCKED, kFrameNotamBriefing, 0);
}

void FSkorvelanMain::OpenTransits(CObject* flight, LPARAM transit) {
  if (!IsReady()) return;
  // Reuses an open transits frame, restoring it if needed, and gives up when a new one cannot be
  // made.
  if (!ShowFrameOfKind(kFrameTransits) && !OpenFromTemplate(kTransitsTemplate)) return;
  // The request is posted, so the flight may be deleted before the view handles it. It therefore
  // travels as a ticket and not as a pointer.
  if (CWnd* view = FindViewWithId(FTransitView::kViewId))
    view->PostMessage(WM_SHOW_TRANSITS, PostFlightTicket(dynamic_cast<CFlight*>(flight)), transit);
}

void FSkorvelanMain::OpenAirspaceBrowser() {
  if (IsReady() && !ShowFrameOfKind(kFrameAirspaceBrowser)) OpenFromTemplate(kAirspaceBrowserTemplate);
}

// Other indexes are ignored. The slots hold plain pointers, so a frame that goes away has to be
// replaced by null here; that also enables its command again.
void FSkorvelanMain::SetTopChild(int index, CWnd* frame) {
  if (index == kBarographChild) barographFrame_ = frame;
  else if (index == kPanelChild) panelFrame_ = frame;
}

// An index other than these two gives null, the same answer as for a window that is not open.
CWnd* FSkorvelanMain::GetTopChild(int index) const {
  if (index == kBarographChild) return barographFrame_;
  if (index == kPanelChild) return panelFrame_;
  return nullptr;
}
