/*
 * Sets up and tears down the application object, finds the active document, diverts captured keys
 * to a registered list box, and turns reports and questions into boxes. The heap, control vector
 * and palette are owned here from creation or hand-over until the destructor. The key diversion
 * depends on both the registered window and the active document, so it stops when either is gone.
 */
#include "messages/application.h"

#include "foundation/application_palette.h"
#include "foundation/control_vector.h"
#include "foundation/dictionary.h"
#include "foundation/file_definitions.h"
#include "foundation/heap.h"
#include "foundation/kept_cast.h"
#include "messages/message.h"
#include "messages/message_box.h"
#include "messages/private_messages.h"
#include "messages/string_ids.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/mfc/user_exception.h"
#include "platform/mfc/wnd.h"

namespace {

constexpr const char* kCompanyName = "Skorvelan Software";

}  // namespace

FApplication* GetApplication() { return KeptCast<FApplication>(AfxGetApp()); }

// Built before anything else runs, on the thread that runs the user interface. The process's
// application carries the process's log and tables; another (a second one in a test) keeps
// its own.
FApplication::FApplication(LPCTSTR appName) : CWinApp(appName), FRunTables(m_pszAppName) {
  if (AfxGetApp() == this) {
    FRunLog::Install();
    FRunTables::Install();
  }
}

// The held-back log text goes out first and the log closes last, so it is still open while the
// owned objects are destroyed.
FApplication::~FApplication() {
  FlushLogAtExit();
  Profile.reset();
  ControlVector.reset();
  Palette.reset();
  Dictionary.reset();
  FileDefinitions.reset();
  Heap.reset();
  CloseLog();
}

// A failed Create leaves the object in Heap, so the next call tries again on the same one.
int FApplication::CreateHeap() {
  if (!Heap) Heap = std::make_unique<FHeap>(GetAppName());
  if (Heap->Create(FALSE)) return 1;
  ReportMemoryError("Appl:CrtHeap:E001", CString());
  return 0;
}

void FApplication::SetControlVector(std::unique_ptr<FControlVector> vector) { ControlVector = std::move(vector); }

void FApplication::SetPalette(std::unique_ptr<CApplPalette> palette) { Palette = std::move(palette); }

CString FApplication::GetCompanyName() { return kCompanyName; }

// An active child without a document gives null; the recorded document serves only when no child
// is active.
CDocument* FApplication::GetActiveDocument() {
  if (auto* frame = KeptCast<CMDIFrameWnd>(m_pMainWnd)) {
    if (CMDIChildWnd* child = frame->MDIGetActive()) return child->GetActiveDocument();
  }
  return DefaultDocument;
}

// Keeps the handle, not the pointer, so a destroyed window object is never dereferenced.
void FApplication::SetRecordListbox(CWnd* listbox) { RecordListboxWindow = listbox ? listbox->m_hWnd : nullptr; }

int FApplication::IsCapturedKey(UINT code) {
  return (code >= 33 && code <= 40) || (code >= 48 && code <= 57) || (code >= 65 && code <= 90);
}

BOOL FApplication::PreTranslateMessage(MSG* msg) {
  CWnd* target = nullptr;
  if (RecordListboxWindow) {
    auto* frame = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd);
    // Looks up the handle on every message; null once no window object is attached, and keys then
    // take the normal route.
    if (frame && frame->MDIGetActive() && GetActiveDocument()) target = CWnd::FromHandlePermanent(RecordListboxWindow);
  }
  if (target && IsCapturedKey(static_cast<UINT>(msg->wParam))) {
    if (msg->message == WM_KEYDOWN) {
      target->PostMessage(WM_CAPTURED_KEY, msg->wParam, msg->lParam);
      // TRUE stops further handling, so this key-down is not translated into a character.
      return TRUE;
    }
    if (msg->message == WM_CHAR) return TRUE;
  }
  return CWinApp::PreTranslateMessage(msg);
}

void FApplication::ShowReportBox(const CString& text, bool exclamation, UINT helpId) {
  AskUser(text, exclamation ? MB_ICONEXCLAMATION | MB_OK : MB_OK, helpId, {});
}

bool FApplication::AskToGoOnTracing() { return FMessage::FromId(kIdsTraceLimit).AskYesNo(1); }

// Throws, so control does not return to the caller.
void FApplication::AbandonOperation() { AfxThrowUserException(); }

void FApplication::EndProgressDisplay() {
  // Posting is safe from any thread.
  if (HWND main = platform::SafeHwnd(m_pMainWnd)) ::PostMessage(main, WM_PROGRESS_END, 0, 0);
}
