#pragma once
// FSetupMain: the setup program's main window, maximised behind the pages for the whole run.
// It has no menu and no children of its own: it paints a shaded background, keeps the stack
// of open pages (pushed and popped by the dialog base), answers progress with the wait cursor,
// and sets the setup's own window colours while the setup is active.
#include "foundation/void_list.h"
#include "platform/mfc/mdi_frame_wnd.h"

class FSetupMain : public CMDIFrameWnd {
 public:
  FSetupMain() = default;
  ~FSetupMain() override = default;

  // The visible, captioned frame titled with the application's name; false when the system
  // refuses it.
  BOOL CreateFrame(const CString& title);

  // The page at the stack's head, null when none is open.
  HWND GetTopDialog() const;
  int GetPageCount() const { return static_cast<int>(pages_.GetCount()); }

  // The number of shaded rings for a client area this high: half of it, at most 128.
  static int GetRingCount(int clientHeight);
  // Palette entry i of the 128: the background's colour i.
  static COLORREF GetShade(int i);

  // The product's menu group with the program, its help and the readme of the installation;
  // each failure is shown once (E2511) and the installation goes on. True when the group
  // was made.
  BOOL CreateProgramGroup();
  // Replaces the group's item of that name (an old one removed first).
  void AddProgramItem(const CString& commandLine, const CString& itemName, const CString& position);
  // Asks the shell to show the group; nothing is reported.
  void ShowProgramGroup();
  // E2511 with the command and the name of the error code ("UNKNOWN" for codes without one).
  static void DdeErrorName(const CString& command, UINT error);
  static CString GetDdeErrorName(UINT error);

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

 protected:
  // The setup opens no MDI children: the shading is the whole client area.
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;

 private:
  void OnPaint();
  void PushPage(HWND page);
  void PopPage(HWND page);
  void OnActivateApp(BOOL active);
  void OnEnterIdle(WPARAM wParam, LPARAM lParam);
  void OnHelp();
  void MakePalette();

  FVoidList pages_;  // newest at the head
};
