#pragma once
// CMapWnd: the map child frame of the flight document, frame kind 0. It covers the MDI client
// (opened maximised); the docking beside the barograph and the panel comes with those frames.
#include "platform/mfc/mdi_frame_wnd.h"
#include "platform/mfc/dynamic_creation.h"

class CMapWnd : public CMDIChildWnd {
  DECLARE_DYNCREATE(CMapWnd)

 public:
  void ActivateFrame(int showCommand = -1) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
