#pragma once
// The MDI frames: CMDIFrameWnd holds an MDI client (m_hWndMDIClient) whose direct children are
// the CMDIChildWnd frames; commands go to the active child first (its view, the view's
// document, the child frame), then to the main frame and the application. Child frames get
// the Windows MDI messages through OnMDIActivate and the default MDI child handling.
#include "platform/mfc/frame_wnd.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
 public:
  CMDIFrameWnd() = default;
  ~CMDIFrameWnd() override = default;

  HWND m_hWndMDIClient = nullptr;

  // The active MDI child, null when there is none.
  virtual CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
  void MDIActivate(CWnd* child);
  void MDIMaximize(CWnd* child);
  void MDIRestore(CWnd* child);
  void MDINext();
  // Makes the MDI client (id 0xE900), filling the client area.
  virtual BOOL CreateClient(LPCREATESTRUCT cs);

  CDocument* GetActiveDocument() override;
  CFrameWnd* GetActiveFrame() override;
  BOOL DisableItemsWithoutHandler() override { return MDIGetActive() != nullptr; }
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
};

class CMDIChildWnd : public CFrameWnd {
 public:
  CMDIChildWnd() = default;
  ~CMDIChildWnd() override = default;

  // The control ids of children: the first free one from 0xFF00.
  static constexpr UINT kFirstChildId = 0xFF00;

  // Makes the child in the main frame's MDI client, sharing its menu and accelerators.
  BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
  // Shows the child (with the show command, SW_SHOW when -1) and makes it the active one.
  void ActivateFrame(int showCommand = -1) override;
  CMDIFrameWnd* GetMDIFrame() const;
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();
  void MDIDestroy();

  // WM_MDIACTIVATE: activate is TRUE for the child gaining activation.
  virtual void OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd);

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  BOOL RoutesToApplication() const override { return FALSE; }
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
