#pragma once
// CControlBar: what the framework's tool bar and status bar share. A window of the framework's
// own class along an edge of its parent, as wide as the parent's client area, keeping its bar
// styles (CBRS_...) apart from its window style; it paints its face and borders, then what
// the bar draws, and runs its items' update handlers through its frame at idle.
#include "platform/mfc/framework_ids.h"
#include "platform/mfc/wnd.h"

// Control-bar styles, kept by the bar beside its window style.
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0080;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_ALL = 0x0040FFFF;

class CControlBar : public CWnd {
 public:
  DWORD GetBarStyle() const { return barStyle_; }
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  // The window, one pixel high until the bar sets its height.
  BOOL CreateBar(CWnd* parent, DWORD style, UINT id);
  // The window made that high; the frame it lies in lays out again.
  void SetBarHeight(int height);
  // The face and the top and bottom borders.
  void DrawBorders(CDC* dc) const;
  // The frame the bar reports to: the nearest frame above it, else its parent.
  CWnd* GetOwnerFrame() const;

  // What the bar draws over its face.
  virtual void DrawBar(CDC* dc) = 0;
  // The items' update handlers, run through the owner (WM_IDLEUPDATECMDUI).
  virtual void OnUpdateCmdUI(CWnd* owner, BOOL disableIfNoHandler) = 0;

  DWORD barStyle_ = 0;
};
