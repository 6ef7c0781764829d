#pragma once
// FSkorvelanChild: the product's plain MDI child frame (the map's and the top children's
// base, and the flight recorder's frame). It answers WM_QUERY_FRAME_KIND with its kind and
// clears the map's read-outs while the pointer moves over it.
#include "platform/mfc/dynamic_creation.h"
#include "platform/mfc/mdi_frame_wnd.h"

class FSkorvelanChild : public CMDIChildWnd {
  DECLARE_DYNCREATE(FSkorvelanChild)

 public:
  explicit FSkorvelanChild(int kind = 0) : kind_(kind) {}

  int GetKind() const { return kind_; }

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  int kind_;
};
