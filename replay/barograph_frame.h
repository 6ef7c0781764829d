#pragma once
// The barograph window: CBgWnd, the frame (kind 2, the main frame's top child 0, placement
// "Graph"), docked along the MDI client's bottom edge, and CBgView, its view.
#include "app/top_child.h"
#include "platform/mfc/dynamic_creation.h"
#include "replay/barograph_view.h"

class CBgWnd : public CZkvTopChild {
  DECLARE_DYNCREATE(CBgWnd)

 public:
  CBgWnd() : CZkvTopChild(0, 2, "Graph") {}

  // 107 pixels on a display at most 800 pixels wide, else 127.
  static LONG GetDockedHeight();

  // The client's full width along its bottom, GetDockedHeight high.
  FRect GetDefaultRect() const override;
  // The frame's rectangle with its right edge held left of the other top child.
  FRect GetDockedRect(int otherId) const override;
  // Not minimised, on the client's left and bottom edges.
  BOOL IsDocked() const override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
