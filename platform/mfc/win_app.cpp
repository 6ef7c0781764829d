#include "platform/mfc/win_app.h"

#include <QApplication>
#include <filesystem>
#include <system_error>

#include "platform/sys/threads.h"
#include "platform/win/message_queue.h"
#include "platform/win/string_table.h"

namespace {

// The framework's application title string.
constexpr UINT kApplicationTitle = 57344;

// Constant-initialised, so it is valid while other static objects are built.
CWinApp* current_app = nullptr;

std::string DefaultName() {
  if (const std::string* title = platform::LookUpString(kApplicationTitle)) return *title;
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.filename().string();
}

}  // namespace

CWinApp::CWinApp(LPCTSTR appName) : name_(appName ? appName : DefaultName()) {
  m_pszAppName = name_.c_str();
  if (!current_app) current_app = this;
  platform::SetApplicationMessageFilter([](MSG* msg) {
    CWinApp* app = AfxGetApp();
    return app && app->PreTranslateMessage(msg);
  });
}

CWinApp::~CWinApp() {
  if (current_app == this) {
    current_app = nullptr;
    platform::SetApplicationMessageFilter(nullptr);
  }
}

int CWinApp::Run() {
  exitCode_ = platform::RunMessageLoop();
  return ExitInstance();
}

int CWinApp::ExitInstance() {
  if (recentFiles_ && !registryKey_.empty()) recentFiles_->WriteList();
  return exitCode_;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
  HWND stop = platform::SafeHwnd(m_pMainWnd);
  for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
    if (CWnd* wnd = CWnd::FromHandlePermanent(hwnd)) {
      if (wnd->PreTranslateMessage(msg)) return TRUE;
    }
    if (hwnd == stop) break;
  }
  return FALSE;
}

void CWinApp::SetRegistryKey(LPCTSTR key) {
  registryKey_ = key ? key : "";
  m_pszRegistryKey = registryKey_.empty() ? nullptr : registryKey_.c_str();
  m_pszProfileName = m_pszRegistryKey ? m_pszAppName : nullptr;
}

CString CWinApp::GetAppRegistryKey() const {
  if (registryKey_.empty()) return CString();
  return CString("HKEY_CURRENT_USER\\Software\\") + registryKey_.c_str() + "\\" + name_.c_str();
}

void CWinApp::LoadStdProfileSettings(UINT count) {
  recentFiles_.reset();
  m_pRecentFileList = nullptr;
  if (count == 0) return;
  recentFiles_ = std::make_unique<platform::CRecentFileList>(GetAppRegistryKey(), static_cast<int>(count));
  if (!registryKey_.empty()) recentFiles_->ReadList();
  m_pRecentFileList = recentFiles_.get();
}

void CWinApp::AddToRecentFileList(LPCTSTR path) {
  if (!recentFiles_ || !path || !*path) return;
  recentFiles_->Add(path);
  if (!registryKey_.empty()) recentFiles_->WriteList();
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR) { return nullptr; }

CWinApp* AfxGetApp() { return current_app; }

CWnd* AfxGetMainWnd() { return current_app ? current_app->m_pMainWnd : nullptr; }

int AfxWinMain(int argc, char** argv) {
  QApplication qt(argc, argv);
  platform::RegisterUserInterfaceThread();
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
