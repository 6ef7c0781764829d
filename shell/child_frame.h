#pragma once
// FChildFrame: the in-house MDI child frame. It answers WM_QUERY_FRAME_KIND from its frame
// settings, opens its help topic on F1, clears the map's read-outs while the pointer is over
// it, and keeps itself above the other frames while minimised.
#include "platform/mfc/dynamic_creation.h"
#include "platform/mfc/mdi_frame_wnd.h"
#include "shell/frame_settings.h"

class FChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(FChildFrame)

 public:
  // Help topics of frames lie above this base.
  static constexpr DWORD kHelpTopicBase = 0x20000;

  const FFrameSettings& GetSettings() const { return settings_; }
  void SetStyleMasks(DWORD add, DWORD remove) {
    addStyle_ = add;
    removeStyle_ = remove;
  }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  FFrameSettings settings_;

 private:
  DWORD addStyle_ = 0;
  DWORD removeStyle_ = 0;
};

// What the program's child frames share: while the application is active and the frame is
// ready, the current document's views hear hint 0 (the pointer is off the map).
void ClearMapReadOuts();
// After the framework's WM_SIZE: a minimised frame goes to the top of the z-order.
void RaiseWhenMinimised(HWND frame);
// The framework's handling of the message being handled, and the default one when the
// framework leaves it.
LRESULT HandleByFramework(CMDIChildWnd& frame, UINT message, WPARAM wParam, LPARAM lParam);
// WM_SIZE of the program's child frames: the framework's, then a minimised frame is raised.
LRESULT HandleChildSize(CMDIChildWnd& frame, WPARAM wParam, LPARAM lParam);
// The end of every child frame's OnWndMsg: WM_QUERY_FRAME_KIND answers the frame's kind,
// WM_SIZE is HandleChildSize's, the rest the framework's.
BOOL HandleChildMessage(CMDIChildWnd& frame, LRESULT kind, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
