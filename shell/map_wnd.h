#pragma once
// CMapWnd: the map child frame of the flight document, frame kind 0. It has neither caption nor
// border, ignores the system commands that would move, size or close it, stays at the bottom
// of the z-order and fills whatever the docked frames leave free; when that moves its corner,
// the map inside is told by how much so that it can hold its content in place.
#include "platform/core/cstring.h"
#include "shell/skorvelan_child.h"

class CMapWnd : public FSkorvelanChild {
  DECLARE_DYNCREATE(CMapWnd)

 public:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The map frame's style has no title bits: its name stays the map title.
  void OnUpdateFrameTitle(BOOL) override {}

 private:
  // Moves the frame onto the main frame's free client area; whether it moved.
  BOOL FitToFreeArea(POINT* oldCorner);

  CString title_;
};
