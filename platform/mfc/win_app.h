#pragma once
// CWinApp: the one application object. It is a static object, built before main and before Qt
// (its constructor touches neither), reached from any thread through AfxGetApp. AfxWinMain
// starts Qt and runs InitInstance, then Run, the message loop that offers every queued message
// to PreTranslateMessage, then ExitInstance.
#include <memory>
#include <string>

#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/mfc/wnd.h"
#include "platform/sys/recent_file_list.h"

class CDocument;

class CWinApp : public CObject {
 public:
  // A null name takes the application title (string 57344), else the program file's name.
  explicit CWinApp(LPCTSTR appName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;  // set by SetRegistryKey
  LPCTSTR m_pszProfileName = nullptr;  // the application's name under the registry key
  CWnd* m_pMainWnd = nullptr;          // cleared when that window is destroyed, which also ends Run
  platform::CRecentFileList* m_pRecentFileList = nullptr;

  virtual BOOL InitInstance() { return TRUE; }
  // Runs the message loop until WM_QUIT, then ExitInstance; returns ExitInstance's result.
  virtual int Run();
  // Saves the recent-file list; returns the exit code that WM_QUIT carried.
  virtual int ExitInstance();
  // Offers the message to the window it is for and that window's parents, up to the main
  // window, through CWnd::PreTranslateMessage; TRUE when one of them took it.
  virtual BOOL PreTranslateMessage(MSG* msg);

  // Settings go to the per-user registry store under
  // "HKEY_CURRENT_USER\Software\<key>\<application name>" (D17).
  void SetRegistryKey(LPCTSTR key);
  // Reads a recent-file list of count entries (none for 0). Without a registry key the list is
  // kept for the run only.
  void LoadStdProfileSettings(UINT count = 4);
  // Puts the path first in the recent-file list and saves the list at once.
  virtual void AddToRecentFileList(LPCTSTR path);
  // Opens a file named by the user (the recent-file list); the application decides what that
  // means. Null here.
  virtual CDocument* OpenDocumentFile(LPCTSTR path);

  CWnd* GetMainWnd() { return m_pMainWnd; }
  // "HKEY_CURRENT_USER\Software\<key>\<application name>"; empty without a registry key.
  CString GetAppRegistryKey() const;

 private:
  std::string name_;
  std::string registryKey_;
  std::unique_ptr<platform::CRecentFileList> recentFiles_;
  int exitCode_ = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// The program's start: Qt on argc/argv, then the application object's InitInstance, Run and
// ExitInstance (ExitInstance alone when InitInstance fails). Returns the exit code.
int AfxWinMain(int argc, char** argv);
