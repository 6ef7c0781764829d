/*
 * Answers WM_QUERY_CHILD_KIND with the view's kind and leaves other messages to CView.
 */
#include "ui/view.h"

#include "messages/private_messages.h"

BOOL FView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_QUERY_CHILD_KIND) {
    *result = viewKind_;
    return TRUE;
  }
  return CView::OnWndMsg(message, wParam, lParam, result);
}
