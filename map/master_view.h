#pragma once
// FMasterView: the view of the map child frame, which the main frame and the map document find
// by its view id 2210. So far it paints the map's background; the map window it holds comes
// with the first chart.
#include "platform/mfc/dynamic_creation.h"
#include "platform/mfc/view.h"

class FMasterView : public CView {
  DECLARE_DYNCREATE(FMasterView)

 public:
  static constexpr int kViewId = 2210;

  void OnDraw(CDC* dc) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
