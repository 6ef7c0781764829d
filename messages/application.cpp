#include "messages/application.h"

#include "foundation/application_palette.h"
#include "foundation/control_vector.h"
#include "foundation/dictionary.h"
#include "foundation/file_definitions.h"
#include "foundation/heap.h"
#include "foundation/kept_cast.h"
#include "messages/private_messages.h"
#include "messages/trace.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/sys/mutex.h"
#include "platform/sys/threads.h"

namespace {

constexpr const char* kCompanyName = "Skorvelan Software";

// Milliseconds from one time of day to a later one, across midnight.
int MsBetween(const SYSTEMTIME& from, const SYSTEMTIME& to) {
  int ms = platform::MillisecondsOfDay(to) - platform::MillisecondsOfDay(from);
  return ms < 0 ? ms + 86400000 : ms;
}

}  // namespace

FApplication* GetApplication() { return KeptCast<FApplication>(AfxGetApp()); }

// Built before anything else runs, on the thread that runs the user interface.
FApplication::FApplication(LPCTSTR appName) : CWinApp(appName), MainThreadId(platform::GetCurrentThreadId()) {}

FApplication::~FApplication() {
  FlushLogAtExit();
  Profile.reset();
  ControlVector.reset();
  Palette.reset();
  Dictionary.reset();
  FileDefinitions.reset();
  Heap.reset();
  LogMutex.reset();
  Trace.reset();
}

int FApplication::CreateHeap() {
  if (!Heap) Heap = std::make_unique<FHeap>(GetAppName());
  if (Heap->Create(FALSE)) return 1;
  ReportMemoryError("Appl:CrtHeap:E001", CString());
  return 0;
}

void FApplication::SetDictionary(std::unique_ptr<FDictionary> dictionary) { Dictionary = std::move(dictionary); }

void FApplication::SetControlVector(std::unique_ptr<FControlVector> vector) { ControlVector = std::move(vector); }

void FApplication::SetPalette(std::unique_ptr<CApplPalette> palette) { Palette = std::move(palette); }

void FApplication::FlushLogAtExit() {
  // Spooled lines and a repeat count that no later line revealed would otherwise be lost.
  if (Trace) Trace->SetSpooling(0);
  WritePendingRepeatNotice();
}

CString FApplication::GetCompanyName() { return kCompanyName; }

CDocument* FApplication::GetActiveDocument() {
  if (auto* frame = KeptCast<CMDIFrameWnd>(m_pMainWnd)) {
    if (CMDIChildWnd* child = frame->MDIGetActive()) return child->GetActiveDocument();
  }
  return DefaultDocument;
}

void FApplication::SetRecordListbox(CWnd* listbox) { RecordListboxWindow = listbox ? listbox->m_hWnd : nullptr; }

int FApplication::IsCapturedKey(UINT code) {
  return (code >= 33 && code <= 40) || (code >= 48 && code <= 57) || (code >= 65 && code <= 90);
}

BOOL FApplication::PreTranslateMessage(MSG* msg) {
  CWnd* target = nullptr;
  if (RecordListboxWindow) {
    auto* frame = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd);
    if (frame && frame->MDIGetActive() && GetActiveDocument()) target = CWnd::FromHandlePermanent(RecordListboxWindow);
  }
  if (target && IsCapturedKey(static_cast<UINT>(msg->wParam))) {
    if (msg->message == WM_KEYDOWN) {
      target->PostMessage(WM_CAPTURED_KEY, msg->wParam, msg->lParam);
      return TRUE;
    }
    if (msg->message == WM_CHAR) return TRUE;
  }
  return CWinApp::PreTranslateMessage(msg);
}

void FApplication::RecordTimingStamp(const SYSTEMTIME& time) {
  std::lock_guard<std::mutex> lock(timingMutex_);
  PreviousStamp = CurrentStamp;
  CurrentStamp = time;
}

int FApplication::GetMsSincePreviousStamp() const {
  std::lock_guard<std::mutex> lock(timingMutex_);
  return MsBetween(PreviousStamp, CurrentStamp);
}

int FApplication::GetMsSinceMark() const {
  std::lock_guard<std::mutex> lock(timingMutex_);
  return MsBetween(MarkStamp, CurrentStamp);
}

void FApplication::SetMarkToPreviousStamp() {
  std::lock_guard<std::mutex> lock(timingMutex_);
  MarkStamp = PreviousStamp;
}
