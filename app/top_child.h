#pragma once
// CZkvTopChild: the base of the barograph and panel frames, which register with the main frame
// under their index while their window exists and answer WM_QUERY_FRAME_KIND with their kind.
// So far that is all; keeping above the other frames and docking come with the child frames.
#include "platform/mfc/mdi_frame_wnd.h"

class CZkvTopChild : public CMDIChildWnd {
 public:
  CZkvTopChild(int index, int kind) : index_(index), kind_(kind) {}

  int GetTopChildIndex() const { return index_; }

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  int index_;
  int kind_;
};
