/*
 * Folds a section one window at a time and keeps its height in step. A button click runs Toggle,
 * which changes the visibility of content windows and calls FitToContents to resize the section
 * and realign the strip. The parent then gets the section's id in a posted message, to lay itself
 * out anew.
 */
#include "ui/clam_window.h"

#include "messages/private_messages.h"

FClamWindow::FClamWindow() { OnCommandId(kButtonId, [this] { Toggle(); }); }

int FClamWindow::Create(UINT id, CWnd* parent, const RECT& rect) {
  FRect c;
  const int result = CreateWithContent(*this, "Clam Window", id, parent, rect, content_, kContentId, c);
  button_.Create(kButtonId, this, kOpenIcon, RECT{c.right - kStripHeight, c.top, c.right, c.bottom},
                 FAlignment::kBottom);
  filler_.Create(kFillerId, this, RECT{c.left, c.top, c.right - kStripHeight, c.bottom}, FAlignment::kBottom);
  return result;
}

void FClamWindow::FitToContents() {
  content_.FitToContents();
  SetHeight(content_.GetHeight() + FWindow(&button_).GetHeight() + GetFrameHeight());
  button_.SendMessage(WM_APPLY_ALIGNMENT, 0, 0);
  filler_.SendMessage(WM_APPLY_ALIGNMENT, 0, 0);
}

void FClamWindow::Toggle() {
  FWindowList* children = content_.GetChildList();
  // Open or closed is judged by the button's icon alone, so setting another icon elsewhere also
  // changes what the next click does.
  if (button_.GetIconId() == kClosedIcon) {
    for (POSITION pos = children->GetHeadPosition(); pos;)
      FChildWindow(FWndList::WindowOf(children->GetNext(pos)))->Show();
    FitToContents();
    button_.SetIcon(kOpenIcon);
  } else {
    for (POSITION pos = children->GetTailPosition(); pos;) {
      FChildWindow child(FWndList::WindowOf(children->GetPrev(pos)));
      if (!child->IsVisible()) continue;
      child->Hide();
      break;
    }
    FitToContents();
    if (content_.GetVisibleHeight() <= 0) button_.SetIcon(kClosedIcon);
  }
  RedrawNow();
  Focus();
  if (GetParentWindow()) PostParentMessage(WM_LAYOUT_CHANGED, static_cast<WPARAM>(GetId()), 0);
}
