#pragma once
// FView: the base of the drawn views (map, barograph, instruments, flight); it answers the
// main frame's search for a view of a kind.
#include "platform/mfc/view.h"

class FView : public CView {
 public:
  FView() = default;
  int GetViewKind() const { return viewKind_; }

  // Answers WM_QUERY_CHILD_KIND with the kind.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  int viewKind_ = 0;
};
