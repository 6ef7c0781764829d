#pragma once
// The instrument panel window: CCPWnd, the frame (kind 3, the main frame's top child 1), and
// CCPView, its view. So far the frame registers and answers its kind; the instruments come
// with the replay.
#include "app/top_child.h"
#include "platform/mfc/dynamic_creation.h"
#include "platform/mfc/view.h"

class CCPWnd : public CZkvTopChild {
  DECLARE_DYNCREATE(CCPWnd)

 public:
  CCPWnd() : CZkvTopChild(1, 3) {}
};

class CCPView : public CView {
  DECLARE_DYNCREATE(CCPView)

 public:
  void OnDraw(CDC*) override {}
};
