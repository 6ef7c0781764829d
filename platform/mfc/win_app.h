#pragma once
// CWinApp: the one application object. It is a static object, built before main and before Qt
// (its constructor touches neither), reached from any thread through AfxGetApp. AfxWinMain
// starts Qt and runs InitInstance, then Run, the message loop that offers every queued message
// to PreTranslateMessage, then ExitInstance.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/mfc/cmd_target.h"

class CDocument;
class CWnd;
struct MSG;
namespace platform {
class CRecentFileList;
}
class CDocTemplate;
class CException;

// The help engine's context command: data is a topic id.
constexpr UINT HELP_CONTEXT = 0x0001;

class CWinApp : public CCmdTarget {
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
  // "HKEY_CURRENT_USER\Software\<key>\<application name>" (a per-user store file).
  void SetRegistryKey(LPCTSTR key);
  // Reads a recent-file list of count entries (none for 0). Without a registry key the list is
  // kept for the run only.
  void LoadStdProfileSettings(UINT count = 4);
  // Puts the path first in the recent-file list and saves the list at once (a list that could
  // not be saved is reported, E0013).
  virtual void AddToRecentFileList(LPCTSTR path);
  // The help engine: no viewer is shown, since the program ships no help content; the last
  // request is kept (topic and command) for whoever asks.
  virtual void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);
  DWORD_PTR GetLastHelpTopic() const { return lastHelpTopic_; }
  UINT GetLastHelpCommand() const { return lastHelpCommand_; }
  // Opens a file named by the user (the recent-file list, items 57616 to 57631): the first
  // template's OpenDocumentFile; null without a template. An entry whose opening gives null
  // leaves the list.
  virtual CDocument* OpenDocumentFile(LPCTSTR path);

  // Templates, owned by the application from here on.
  void AddDocTemplate(CDocTemplate* docTemplate);
  const std::vector<CDocTemplate*>& DocTemplates() const { return templates_; }
  // The framework's new-file command (57600): a new document of the first template.
  void OnFileNew();
  // The framework's exit command (57665): the main window is asked to close.
  void OnAppExit();

  // An exception that a message handler let escape; msg is the message being handled. The
  // result is the message's: -1 for WM_CREATE, 0 for others. The user exception is silent; the
  // system's application tells the user of the others.
  virtual LRESULT ProcessWndProcException(CException* exception, const MSG* msg);
  // Idle work when the queue has emptied: count 0 runs the main frame's idle update of its bars.
  // TRUE asks for more idle calls.
  virtual BOOL OnIdle(LONG count);
  // What the message loop does with each queued message before it is dispatched: notes that
  // idle work is due again (not for WM_PAINT), then PreTranslateMessage.
  BOOL FilterQueuedMessage(MSG* msg);

  CWnd* GetMainWnd() { return m_pMainWnd; }

  // The wait cursor, which nests: 1 shows it (once more), -1 ends one showing (the normal
  // cursor is back after the last), 0 shows it again while any showing is open. Ending more
  // than were begun is a fault.
  virtual void DoWaitCursor(int code);
  int GetWaitCursorCount() const { return waitCursors_; }
  // "HKEY_CURRENT_USER\Software\<key>\<application name>"; empty without a registry key.
  CString GetAppRegistryKey() const;

 private:
  // Writes the recent-file list to the registry store; a failure is shown with its cause.
  void SaveRecentFileList();

  DWORD_PTR lastHelpTopic_ = 0;
  UINT lastHelpCommand_ = 0;
  std::string name_;
  std::string registryKey_;
  std::unique_ptr<platform::CRecentFileList> recentFiles_;
  std::vector<CDocTemplate*> templates_;
  int exitCode_ = 0;
  bool idlePending_ = true;
  int waitCursors_ = 0;

  void OnOpenRecentFile(UINT id);
  void UpdateRecentFileMenu(CCmdUI* ui);
  class IdleSource;
  std::unique_ptr<IdleSource> idleSource_;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// The program's start: Qt on argc/argv, then the application object's InitInstance, Run and
// ExitInstance (ExitInstance alone when InitInstance fails). Returns the exit code.
int AfxWinMain(int argc, char** argv);
