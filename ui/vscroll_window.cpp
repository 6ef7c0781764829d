/*
 * Scrolls a stack of child windows by moving the first child to a zero or negative offset and
 * lining the others up below it. FitToArea sets the heights and decides whether the button strip
 * is needed; the two buttons then change the offset by steps, and ShowOffset brings it to the
 * screen. offset_ is the state these share, so a new value has to be followed by SetTop on the
 * first child and then by Restack.
 */
#include "ui/vscroll_window.h"

#include <algorithm>
#include <cstdlib>

#include "messages/private_messages.h"

FVScrollWindow::FVScrollWindow() {
  OnCommandId(kUpId, [this] { ScrollUp(); });
  OnCommandId(kDownId, [this] { ScrollDown(); });
}

int FVScrollWindow::Create(UINT id, CWnd* parent, const RECT& rect) {
  FRect c;
  const int result = CreateWithContent(*this, "VScroll Window", id, parent, rect, content_, kContentId, c);
  // The strip is laid out from the left: with c.left at 0 the up button takes 0 to 17, the down
  // button 17 to 34 and the filler the rest of the width.
  up_.Create(kUpId, this, kUpIcon, RECT{c.left, c.top, c.left + kStripHeight, c.bottom}, FAlignment::kBottom);
  down_.Create(kDownId, this, kDownIcon, RECT{c.left + kStripHeight, c.top, c.left + 2 * kStripHeight, c.bottom},
               FAlignment::kBottom);
  filler_.Create(kFillerId, this, RECT{c.left + 2 * kStripHeight, c.top, c.right, c.bottom}, FAlignment::kBottom);
  return result;
}

void FVScrollWindow::FitToArea(const FRect& area) {
  content_.FitToContents();
  if (content_.GetHeight() <= 0) {
    Hide();
    return;
  }
  Show();
  // The steps below move the first child, so they can't run without one.
  if (content_.IsEmpty()) return;
  SetHeight(content_.GetHeight() + GetFrameHeight());
  const int available = area.bottom - area.top;
  CButton* buttons[] = {&up_, &down_, &filler_};
  if (GetHeight() <= available) {
    // Everything fits, so an offset left from an earlier, smaller area is dropped and the strip
    // disappears.
    offset_ = 0;
    FChildWindow(content_.GetFirstChild())->SetTop(0);
    Restack();
    for (CButton* button : buttons) button->ShowWindow(SW_HIDE);
    return;
  }
  SetHeight(available);
  content_.SetHeight(available - FWindow(&up_).GetHeight() - GetFrameHeight());
  offset_ = std::max(offset_, content_.GetHeight() - available);
  FChildWindow(content_.GetFirstChild())->SetTop(offset_);
  Restack();
  // The buttons are aligned to the bottom, and the window's height has just changed, so each is
  // asked to align itself again.
  for (CButton* button : buttons) {
    button->ShowWindow(SW_SHOW);
    button->SendMessage(WM_APPLY_ALIGNMENT, 0, 0);
  }
  UpdateScrollButtons();
}

void FVScrollWindow::ScrollUp() {
  if (content_.IsEmpty()) return;
  offset_ = std::min(offset_ + kStep, 0);
  // A remainder no larger than the frame isn't left for another click: from -40 a step gives -3,
  // and with a frame height of 4 the offset becomes 0.
  if (GetFrameHeight() >= std::abs(offset_)) offset_ = 0;
  ShowOffset();
}

void FVScrollWindow::ScrollDown() {
  if (content_.IsEmpty()) return;
  // The limit is negative while the content overflows: a height of 100 with 180 of visible content
  // gives -80. Steps from 0 reach -37 and -74; the 6 pixels left are added at once if the frame
  // height is at least 6, otherwise the next step stops at -80.
  const int lower = GetLowerLimit();
  offset_ = std::max(offset_ - kStep, lower);
  if (GetFrameHeight() >= offset_ - lower) offset_ = lower;
  ShowOffset();
}

void FVScrollWindow::ShowOffset() {
  FChildWindow(content_.GetFirstChild())->SetTop(offset_);
  // Only the first child has moved so far. Restack takes its new place as the start for the
  // others, so it must come after SetTop.
  Restack();
  Focus();
  UpdateScrollButtons();
  RedrawNow();
}

void FVScrollWindow::MatchVisibility(FWindow* container, int argument) {
  if (!container) return;
  content_.MatchVisibility(container, argument);
  Restack();
}

void FVScrollWindow::Restack() {
  FWindowList* children = content_.GetChildList();
  POSITION pos = children->GetHeadPosition();
  if (!pos) return;
  CWnd* previous = FWndList::WindowOf(children->GetNext(pos));
  while (pos) {
    CWnd* child = FWndList::WindowOf(children->GetNext(pos));
    // The rectangle is read after the previous child was moved, so a shift runs down the whole
    // stack: a first child at -37 with a height of 20 puts the second at -17.
    const FRect above = FWindow(previous).GetRectInParent();
    FChildWindow(child)->MoveToPoint(FPoint(above.left, above.bottom), kSideLeft | kSideTop);
    previous = child;
  }
}

void FVScrollWindow::UpdateScrollButtons() {
  up_.EnableWindow(offset_ < 0);
  down_.EnableWindow(GetLowerLimit() < offset_);
}
