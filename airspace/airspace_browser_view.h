#pragma once
// The airspace browser: a docking frame of kind 7 along the left edge and its view. So far the
// view hands its frame the settings; the browsing comes with the airspace browser.
#include "app/docking_frame.h"
#include "platform/mfc/view.h"

class FAirspaceBrowserFrame : public FDockingFrame {
  DECLARE_DYNCREATE(FAirspaceBrowserFrame)
};

class FAirspaceBrowserView : public CView {
  DECLARE_DYNCREATE(FAirspaceBrowserView)

 public:
  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
};
