#pragma once
// The instrument panel window: CCPWnd, the frame (kind 3, the main frame's top child 1,
// placement "Panel"), docked along the MDI client's right edge, and CCPView, its view. The
// instruments come with the replay.
#include "app/top_child.h"
#include "platform/mfc/dynamic_creation.h"
#include "platform/mfc/view.h"

class CCPWnd : public CZkvTopChild {
  DECLARE_DYNCREATE(CCPWnd)

 public:
  static constexpr LONG kDockedWidth = 200;

  CCPWnd() : CZkvTopChild(1, 3, "Panel") {}

  static LONG GetDockedWidth() { return kDockedWidth; }

  // The client's full height along its right edge, GetDockedWidth wide.
  FRect GetDefaultRect() const override;
  // The frame's rectangle with its bottom held above the other top child.
  FRect GetDockedRect(int otherId) const override;
  // Not minimised, on the client's top and right edges.
  BOOL IsDocked() const override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CCPView : public CView {
  DECLARE_DYNCREATE(CCPView)

 public:
  void OnDraw(CDC*) override {}
};
