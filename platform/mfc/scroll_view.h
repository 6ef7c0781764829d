#pragma once
// CScrollView: a view whose document has a total size larger than the window may be. The bars
// show only while the client area is smaller than the total size, and scrolling moves the
// window's contents (children included). ResizeParentToFit sizes the parent frame so that the
// view's client area is exactly the total size.
#include "platform/mfc/view.h"

class CScrollView : public CView {
 public:
  // The map mode is recorded only; sizes are in pixels. Zero page and line sizes take a tenth
  // and a hundredth of the total.
  void SetScrollSizes(int mapMode, SIZE total, SIZE page = SIZE{0, 0}, SIZE line = SIZE{0, 0});
  SIZE GetTotalSize() const { return total_; }
  int GetMapMode() const { return mapMode_; }
  POINT GetScrollPosition() const { return position_; }
  // Clamped to what the bars allow.
  void ScrollToPosition(POINT position);
  // With shrinkOnly the frame is only made smaller, never larger.
  void ResizeParentToFit(BOOL shrinkOnly = TRUE);

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  // Shows each bar when its direction overflows and clamps the position.
  void UpdateBars();
  void OnScroll(int bar, int code);

  int mapMode_ = 0;
  SIZE total_{0, 0};
  SIZE page_{0, 0};
  SIZE line_{0, 0};
  POINT position_{0, 0};
  bool updatingBars_ = false;
};
