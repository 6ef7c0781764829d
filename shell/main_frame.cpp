/*
 * Progress, update hints and layout changes pass through here on their way to the status bar, the
 * document and the docked frames. Messages arrive in OnWndMsg, which answers the private ones
 * itself and leaves the rest to the base class. Progress begins and ends must pair up, since the
 * stack of captions decides when the wait state starts and stops. BroadcastHint carries a hint out
 * to the dialogs, while WM_POST_UPDATE_HINT received here takes one to the active document's
 * views.
 */
#include "shell/main_frame.h"

#include <memory>
#include <optional>

#include "foundation/dword_list.h"
#include "graphics/application.h"
#include "messages/private_messages.h"
#include "platform/mfc/string_ids.h"
#include "platform/mfc/win_app.h"
#include "platform/win/message_pointer.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_messages.h"
#include "shell/frame_messages.h"
#include "shell/posted_flight.h"
#include "shell/status_bar.h"
#include "ui/window_helpers.h"

FMainFrame::FMainFrame() : progressStack_(std::make_unique<FDWORDList>()) {}

const CString& FMainFrame::GetPairTitle(int /*pair*/) const {
  // Static because callers get a reference, which must outlive the call.
  static const CString none;
  return none;
}

const CString& FMainFrame::GetPairClass(int pair) const { return GetPairTitle(pair); }

FMainFrame::~FMainFrame() = default;

void FMainFrame::SetToolBar(CWnd* toolBar) { toolBar_.reset(toolBar); }

void FMainFrame::SetStatusBar(FStatusBar* statusBar) { statusBar_.reset(statusBar); }

CWnd* FMainFrame::FindChildByKind(int kind) const { return windowList_.FindByKind(kind); }

void FMainFrame::BroadcastHint(LPARAM hint, CObject* hintObject) {
  const LPARAM object = reinterpret_cast<LPARAM>(hintObject);
  windowList_.PostToAll(WM_POST_UPDATE_HINT, static_cast<WPARAM>(hint), object);
  if (preferredChild_) preferredChild_->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(hint), object);
  if (toolBar_) toolBar_->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(hint), object);
}

BOOL FMainFrame::IsReady() {
  const auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  if (!frame || !frame->MDIGetActive()) return FALSE;
  FApplication* app = GetApplication();
  return app && app->GetActiveDocument();
}

void FMainFrame::BeginWait(UINT captionId, LPARAM steps) {
  if (statusBar_) statusBar_->BeginProgress(captionId, steps);
  BeginWaitCursor();
}

void FMainFrame::EndWait() {
  if (statusBar_) statusBar_->ResetProgress();
  ShowIdlePrompt();
  EndWaitCursor();
}

void FMainFrame::SetStatusPrompt(UINT id) {
  if (id == 0) {
    ShowIdlePrompt();
    return;
  }
  // Posted, so the text changes only once the message loop runs; ShowIdlePrompt sends and takes
  // effect at once.
  PostMessage(WM_SETMESSAGESTRING, id, 0);
}

void FMainFrame::ShowIdlePrompt() { SendMessage(WM_SETMESSAGESTRING, kIdsIdleMessage, 0); }

void FMainFrame::OnProgressBegin(UINT captionId, LPARAM steps) {
  progressStack_->AddHeadAlways(FDWORDList::ToElement(captionId));
  // Only the outermost operation starts the display. Begin A, begin B gives a count of 2 and no
  // second BeginWait; ending B leaves A open, and ending A empties the stack and calls EndWait.
  if (progressStack_->GetCount() == 1) BeginWait(captionId, steps);
}

void FMainFrame::OnProgressEnd() {
  // An end without a begin is dropped, so it neither pops an empty list nor undoes a wait cursor
  // that was not set.
  if (progressStack_->IsEmpty()) return;
  progressStack_->PopHead();
  if (progressStack_->IsEmpty()) EndWait();
}

void FMainFrame::OnProgress(UINT message, LPARAM value) {
  // An inner operation's steps would be read on the outer one's scale.
  if (progressStack_->GetCount() > 1 || !statusBar_ || !statusBar_->m_hWnd) return;
  // A step of zero or less counts as one; WM_PROGRESS_SET keeps its value as given.
  if (message == WM_PROGRESS_STEP && value <= 0) value = 1;
  statusBar_->AdvanceProgress(message, value);
}

int FMainFrame::GetScreenMargin() const { return ScreenMarginOf(m_hWnd); }

FRect FMainFrame::GetScreenWorkRect() const { return ScreenWorkRectOf(m_hWnd); }

FRect FMainFrame::GetDialogArea() const { return DialogAreaOf(m_hWnd); }

void FMainFrame::RecalcLayout(BOOL notify) {
  CMDIFrameWnd::RecalcLayout(notify);
  // The base layout comes first because the docked frames align to the MDI client it has just
  // sized. The descendants are told last, when the frames have handled WM_REALIGN.
  GetAuxiliaryFrames()->SendToAll(WM_REALIGN, 0, 0);
  SendToDescendants(m_hWnd, WM_FRAME_LAYOUT_CHANGED, 0, 0);
}

BOOL FMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (FApplication* app = GetApplication()) app->ClearLastErrorSite();
  return CMDIFrameWnd::OnCommand(wParam, lParam);
}

BOOL FMainFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  if (CMDIFrameWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  return statusBar_ && statusBar_->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL FMainFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_ACTIVATEAPP:
      applicationActive_ = wParam ? TRUE : FALSE;
      // Leaves the switch instead of returning, so the base class handles the activation too.
      break;
    case WM_SET_PREFERRED_CHILD:
      preferredChild_ = platform::MessagePointer<CWnd>(wParam);
      *result = 0;
      return TRUE;
    case WM_GET_PREFERRED_CHILD:
      *result = reinterpret_cast<LRESULT>(preferredChild_);
      return TRUE;
    case WM_PROGRESS_STEP:
    case WM_PROGRESS_SET:
      OnProgress(message, lParam);
      *result = 0;
      return TRUE;
    case WM_PROGRESS_BEGIN:
      OnProgressBegin(static_cast<UINT>(wParam), lParam);
      *result = 0;
      return TRUE;
    case WM_PROGRESS_END:
      OnProgressEnd();
      *result = 0;
      return TRUE;
    case WM_POST_UPDATE_HINT:
      if (IsReady()) {
        const std::optional<CObject*> object = UnpackPostedHintObject(static_cast<LPARAM>(wParam), lParam);
        CDocument* document = GetApplication()->GetActiveDocument();
        // An empty optional drops the hint, while one holding a null pointer still updates the
        // views, without an object. IsReady has already ensured that the application exists.
        if (object && document) document->UpdateAllViews(nullptr, static_cast<LPARAM>(wParam), *object);
      }
      *result = 0;
      return TRUE;
    case WM_GET_DIALOG_OF_KIND:
      *result = IsReady() ? reinterpret_cast<LRESULT>(FindChildByKind(static_cast<int>(wParam))) : 0;
      return TRUE;
    default:
      break;
  }
  return CMDIFrameWnd::OnWndMsg(message, wParam, lParam, result);
}

FMainFrame* GetMainFrame() { return dynamic_cast<FMainFrame*>(AfxGetMainWnd()); }

int VerticalSideOfPoint(const POINT& point) {
  const CWnd* main = AfxGetMainWnd();
  const FRect area = DialogAreaOf(main ? main->GetSafeHwnd() : nullptr);
  // Half the height is added to the top, so an area from 100 to 700 has its middle at 400: y = 401
  // gives 2, and y = 400 itself gives 8.
  return point.y > area.top + (area.bottom - area.top) / 2 ? 2 : 8;
}
