#pragma once
// The barograph window: CBgWnd, the frame (kind 2, the main frame's top child 0, placement
// "Graph"), docked along the MDI client's bottom edge, and CBgView, its view.
#include "platform/mfc/dynamic_creation.h"
#include "replay/barograph_view.h"
#include "shell/top_child.h"

class CBgWnd : public CZkvTopChild {
  DECLARE_DYNCREATE(CBgWnd)

 public:
  static constexpr LONG kLeastStoredWidth = 80;
  static constexpr LONG kLeastStoredHeight = 40;
  static constexpr LONG kEdgeReach = 50;

  CBgWnd() : CZkvTopChild(0, 2, "Graph") {}

  // The stored "Graph" placement when it lies on the MDI client and is at least 80 by 40;
  // otherwise docked at the bottom.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // After each layout of the MDI client: an edge the frame is within 50 pixels of (or was)
  // keeps its stored distance; docked, the frame reaches the client's right edge.
  void OnKeepDocked();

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
