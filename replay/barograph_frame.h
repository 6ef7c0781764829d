#pragma once
// The barograph window: CBgWnd, the frame (kind 2, the main frame's top child 0), and CBgView,
// its view. So far the frame registers and answers its kind; the barograph comes with the
// replay.
#include "app/top_child.h"
#include "platform/mfc/dynamic_creation.h"
#include "platform/mfc/view.h"

class CBgWnd : public CZkvTopChild {
  DECLARE_DYNCREATE(CBgWnd)

 public:
  CBgWnd() : CZkvTopChild(0, 2) {}
};

class CBgView : public CView {
  DECLARE_DYNCREATE(CBgView)

 public:
  void OnDraw(CDC*) override {}
};
