/*
 * Holds the application object and drives its life from start to exit code. AfxWinMain creates Qt,
 * then calls InitInstance and Run on the object that the constructor put in current_app. While
 * Run's loop turns, the message filter marks idle work as due and offers the message to the
 * windows, and IdleSource does that work when it is asked for a message. The recent-file list is
 * shared by the menu, the open command and the registry store.
 */
#include "platform/mfc/win_app.h"

#include <QApplication>
#include <QCursor>
#include <cassert>
#include <filesystem>
#include <system_error>

#include "platform/mfc/afx_format_string.h"
#include "platform/mfc/afx_message_box.h"
#include "platform/mfc/doc_template.h"
#include "platform/mfc/document.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/mfc/string_ids.h"
#include "platform/sys/recent_file_list.h"
#include "platform/sys/registry_store.h"
#include "platform/sys/threads.h"
#include "platform/win/menu.h"
#include "platform/win/message_queue.h"
#include "platform/core/string_table.h"

namespace {

// The framework's application title string.
constexpr UINT kApplicationTitle = 57344;

// Constant-initialised, so it is valid while other static objects are built.
CWinApp* current_app = nullptr;

// Falls back from the title string to the program file's name, and to an empty name when the link
// can't be read.
std::string DefaultName() {
  if (const std::string* title = platform::LookUpString(kApplicationTitle)) return *title;
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.filename().string();
}

}  // namespace

// Runs the application's idle work once the loop has nothing else to serve, once after each
// message that makes it due.
class CWinApp::IdleSource : public platform::IdleMessageSource {
 public:
  explicit IdleSource(CWinApp* app) : app_(app) {}
  bool Take(MSG*, HWND hwnd, UINT min, UINT max, bool remove) override {
    // Only an unfiltered, removing request runs idle work; a peek or a request for one window
    // leaves it due.
    if (!remove || hwnd || min || max || !app_->idlePending_) return false;
    // Cleared before OnIdle, so a message filtered during the idle work makes it due again.
    app_->idlePending_ = false;
    for (LONG count = 0; app_->OnIdle(count); ++count) {
    }
    // False even after idle work, as this source has no message to hand over.
    return false;
  }

 private:
  CWinApp* app_;
};

CWinApp::CWinApp(LPCTSTR appName) : name_(appName ? appName : DefaultName()) {
  // Points into name_, which must therefore stay unchanged for as long as the pointer is used.
  m_pszAppName = name_.c_str();
  // The first object wins; a later one, built while it lives, doesn't replace it.
  if (!current_app) current_app = this;
  platform::SetApplicationMessageFilter([](MSG* msg) {
    CWinApp* app = AfxGetApp();
    return app && app->FilterQueuedMessage(msg);
  });
  OnCommandId(ID_FILE_NEW, [this] { OnFileNew(); });
  OnCommandId(ID_APP_EXIT, [this] { OnAppExit(); });
  OnCommandRange(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, [this](UINT id) { OnOpenRecentFile(id); });
  // One update handler is enough: it builds the whole list from the first item.
  OnUpdateCommandUI(ID_FILE_MRU_FIRST, [this](CCmdUI* ui) { UpdateRecentFileMenu(ui); });
}

CWinApp::~CWinApp() {
  for (CDocTemplate* t : templates_) delete t;
  // Only the current application takes the filter away, so the end of another object leaves it
  // working.
  if (current_app == this) {
    current_app = nullptr;
    platform::SetApplicationMessageFilter(nullptr);
  }
}

int CWinApp::Run() {
  idleSource_ = std::make_unique<IdleSource>(this);
  platform::AddIdleMessageSource(idleSource_.get(), 100);
  exitCode_ = platform::RunMessageLoop();
  // Removed before it is deleted, so the loop's list of sources holds no dangling pointer.
  platform::RemoveIdleMessageSource(idleSource_.get());
  idleSource_.reset();
  return ExitInstance();
}

BOOL CWinApp::FilterQueuedMessage(MSG* msg) {
  if (msg->message != WM_PAINT) idlePending_ = true;
  return PreTranslateMessage(msg);
}

BOOL CWinApp::OnIdle(LONG count) {
  if (count == 0) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd); frame && frame->m_hWnd) frame->OnIdleUpdateCmdUI();
  }
  return FALSE;
}

LRESULT CWinApp::ProcessWndProcException(CException*, const MSG* msg) {
  // -1 makes the window's creation fail, as a WM_CREATE handler's own -1 would.
  return msg && msg->message == WM_CREATE ? -1 : 0;
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
  if (docTemplate) templates_.push_back(docTemplate);
}

void CWinApp::OnFileNew() {
  if (!templates_.empty()) templates_.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnAppExit() {
  if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnOpenRecentFile(UINT id) {
  const int index = static_cast<int>(id - ID_FILE_MRU_FIRST);
  if (!recentFiles_ || index >= recentFiles_->GetSize()) return;
  // Copied, because opening a file may change the list.
  const CString path = (*recentFiles_)[index];
  if (!OpenDocumentFile(path)) {
    recentFiles_->Remove(index);
    SaveRecentFileList();
  }
}

void CWinApp::UpdateRecentFileMenu(CCmdUI* ui) {
  HMENU menu = ui->m_pMenu;
  if (!menu) return;
  // Takes out the items that an earlier update inserted, or they would pile up. The first item
  // stays, as the place where the list is rebuilt.
  for (UINT id = ID_FILE_MRU_FIRST + 1; id <= ID_FILE_MRU_LAST; ++id) {
    while (DeleteMenu(menu, id, MF_BYCOMMAND)) {
    }
  }
  // The list keeps its free slots as empty entries at its end: they are not shown.
  int count = 0;
  while (recentFiles_ && count < recentFiles_->GetSize() && !(*recentFiles_)[count].IsEmpty()) ++count;
  if (count == 0) {
    // The placeholder keeps the first item's id, so a later update still finds it.
    ModifyMenu(menu, ui->m_nIndex, MF_BYPOSITION | MF_STRING, ID_FILE_MRU_FIRST, "Recent File");
    ui->Enable(FALSE);
    return;
  }
  // With two files and the first item at position 5, "&1 ..." replaces item 5 and "&2 ..." goes in
  // at 6. Files beyond the id range are not shown.
  for (int i = 0; i < count && i <= static_cast<int>(ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST); ++i) {
    const CString text = CString("&") + CString(std::to_string(i + 1)) + " " + (*recentFiles_)[i];
    const UINT id = ID_FILE_MRU_FIRST + static_cast<UINT>(i);
    if (i == 0)
      ModifyMenu(menu, ui->m_nIndex, MF_BYPOSITION | MF_STRING, id, text);
    else
      InsertMenu(menu, ui->m_nIndex + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, id, text);
  }
  ui->Enable(TRUE);
}

int CWinApp::ExitInstance() {
  SaveRecentFileList();
  return exitCode_;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
  HWND stop = platform::SafeHwnd(m_pMainWnd);
  for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
    // A window without an attached object is passed over, but its parents are still asked.
    if (CWnd* wnd = CWnd::FromHandlePermanent(hwnd)) {
      if (wnd->PreTranslateMessage(msg)) return TRUE;
    }
    // Tested after the offer, so the main window itself gets its turn.
    if (hwnd == stop) break;
  }
  return FALSE;
}

void CWinApp::SetRegistryKey(LPCTSTR key) {
  // An empty key counts as none. The public pointers refer to the stored strings, so they are set
  // again after each change.
  registryKey_ = key ? key : "";
  m_pszRegistryKey = registryKey_.empty() ? nullptr : registryKey_.c_str();
  m_pszProfileName = m_pszRegistryKey ? m_pszAppName : nullptr;
}

void CWinApp::DoWaitCursor(int code) {
  if (code > 0) {
    ++waitCursors_;
    // Qt stacks override cursors, so each showing pushes one and each end pops one.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else if (code < 0) {
    assert(waitCursors_ > 0 && "a wait cursor ended that was never begun");
    // With asserts compiled out, a surplus end stops here and pops no override cursor set
    // elsewhere.
    if (waitCursors_ <= 0) return;
    --waitCursors_;
    QGuiApplication::restoreOverrideCursor();
  } else if (waitCursors_ > 0) {
    // Replaces the top cursor without stacking another, so the count stays right.
    QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
  }
}

CString CWinApp::GetAppRegistryKey() const {
  if (registryKey_.empty()) return CString();
  return CString("HKEY_CURRENT_USER\\Software\\") + registryKey_.c_str() + "\\" + name_.c_str();
}

void CWinApp::LoadStdProfileSettings(UINT count) {
  // The public pointer refers to the object owned here, so the two are cleared together.
  recentFiles_.reset();
  m_pRecentFileList = nullptr;
  if (count == 0) return;
  recentFiles_ = std::make_unique<platform::CRecentFileList>(GetAppRegistryKey(), static_cast<int>(count));
  if (!registryKey_.empty()) recentFiles_->ReadList();
  m_pRecentFileList = recentFiles_.get();
}

void CWinApp::WinHelp(DWORD_PTR data, UINT command) {
  lastHelpTopic_ = data;
  lastHelpCommand_ = command;
}

void CWinApp::AddToRecentFileList(LPCTSTR path) {
  if (!recentFiles_ || !path || !*path) return;
  recentFiles_->Add(path);
  SaveRecentFileList();
}

void CWinApp::SaveRecentFileList() {
  // Nothing to save, no key and a successful write all end quietly here.
  if (!recentFiles_ || registryKey_.empty() || recentFiles_->WriteList()) return;
  // Taken before the message box, while the error is still that of the failed write.
  const platform::CFileException cause = platform::Registry().GetLastError();
  CString text;
  AfxFormatString2(text, kIdsRecentFilesNotSaved, cause.m_strFileName, cause.GetOsErrorText());
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR path) {
  return templates_.empty() ? nullptr : templates_.front()->OpenDocumentFile(path);
}

CWinApp* AfxGetApp() { return current_app; }

CWnd* AfxGetMainWnd() { return current_app ? current_app->m_pMainWnd : nullptr; }

int AfxWinMain(int argc, char** argv) {
  QApplication qt(argc, argv);
  platform::RegisterUserInterfaceThread();
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  // ExitInstance can thus run before any recent-file list exists; saving allows for that.
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
