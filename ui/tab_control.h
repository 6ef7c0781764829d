#pragma once
// FTabControl: a dialog's tab strip made from a list of items, one tab per item with the item's
// name as its text and its id as the tab's data, so the owner of the tabs knows which page a
// tab stands for.
#include "platform/mfc/common_controls.h"

class FItemList;

class FTabControl : public CTabCtrl {
 public:
  // 1 when the control was attached, emptied, made to fill the dialog's client area and given
  // one tab per item, tab 0 selected; else 0.
  int SubclassItemWithPages(UINT id, CWnd* dialog, const FItemList& items);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
