/*
 * Keeps a window anchored while its parent changes size. The constructors and Rebaseline store two
 * rectangles, the window in its parent and the parent's client area, and Apply compares the
 * parent's present size with the stored one to compute the new place. Apply never changes the
 * stored pair, so whoever moves the window on purpose has to measure again, as MoveTopTo does.
 * Without a parent the rectangles stay undefined and Apply does nothing.
 */
#include "ui/alignment.h"

#include <algorithm>

#include "messages/trace_format.h"
#include "messages/value_describers.h"
#include "platform/mfc/wnd.h"
#include "ui/window_helpers.h"

namespace {

HWND ParentOf(CWnd* window) { return window && window->m_hWnd ? ::GetParent(window->m_hWnd) : nullptr; }

FRect RectInParent(CWnd* window) {
  HWND parent = ParentOf(window);
  return parent ? GetWindowRectRelativeTo(window->m_hWnd, parent) : FRect();
}

LONG Distance(LONG a, LONG b) { return a > b ? a - b : b - a; }

}  // namespace

FAlignment::FAlignment(int mode, CWnd* window) : mode_(mode) { Rebaseline(window); }

FAlignment::FAlignment(CWnd* window) {
  if (!window) return;
  Rebaseline(window);
  const FRect& s = windowRect_;
  const FRect& p = parentRect_;
  if (s.IsUndefined() || p.IsUndefined()) return;
  // In a 200 wide parent a window from 70 to 130 is 70 from both sides; the strict comparison
  // fails and picks right.
  mode_ = (Distance(s.top, p.top) < Distance(p.bottom, s.bottom) ? kTop : kBottom) |
         (Distance(s.left, p.left) < Distance(p.right, s.right) ? kLeft : kRight);
}

void FAlignment::Rebaseline(CWnd* window) {
  if (!window) return;
  windowRect_ = RectInParent(window);
  HWND parent = ParentOf(window);
  parentRect_ = parent ? GetClientRectOrUndefined(parent) : FRect();
}

void FAlignment::Apply(CWnd* window, BOOL repaint) const {
  if (!window || !window->m_hWnd || mode_ == 0) return;
  HWND parent = ParentOf(window);
  if (!parent) return;
  FRect r = RectInParent(window);
  const FRect p = GetClientRectOrUndefined(parent);
  const FRect& s = windowRect_;
  const FRect& sp = parentRect_;
  if (r.IsUndefined() || p.IsUndefined() || s.IsUndefined() || sp.IsUndefined()) return;
  // Client areas start at 0, 0, so the difference of the right edges is the growth in width: 200
  // to 240 gives 40.
  const LONG dx = p.right - sp.right;
  const LONG dy = p.bottom - sp.bottom;

  const bool left = mode_ & kLeft, right = mode_ & kRight;
  if (left && right) {
    // Parent 200 to 20, window 30 to 90: 90 - 180 = -90 is raised to 30, which leaves an empty
    // rectangle that the check below refuses to apply.
    r.right = std::max(s.left, s.right + dx);
  } else if (right) {
    // Keeps the right margin: 200 - 90 = 110, so in a 240 wide parent the right edge goes to 130.
    r.MoveRightTo(p.right - (sp.right - s.right));
  } else if (!left && (mode_ & kCentre)) {
    // Halving drops the fraction towards zero, so growth of 7 moves the window by 3 and shrinkage
    // of 7 by -3.
    r.MoveLeftTo(s.left + dx / 2);
  }

  const bool top = mode_ & kTop, bottom = mode_ & kBottom;
  if (top && bottom) {
    r.bottom = std::max(s.top, s.bottom + dy);
  } else if (bottom) {
    r.MoveBottomTo(p.bottom - (sp.bottom - s.bottom));
  }

  if (r.IsEmpty()) return;
  ::MoveWindow(window->m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
}

void FAlignment::MoveTopTo(CWnd* window, LONG top, BOOL repaint) {
  if (!window) return;
  Rebaseline(window);
  FRect r = windowRect_;
  if (r.IsEmpty() || !window->m_hWnd) return;
  r.MoveTopTo(top);
  ::MoveWindow(window->m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
  // Without this a bottom-anchored window would jump back to its old margin at the next Apply.
  Rebaseline(window);
}

CString StrDescribeAlignment(const FAlignment& alignment) {
  return "<" + StrTraceInt(alignment.GetMode()) + " " + StrDescribeRect(alignment.GetWindowRect()) + " " +
         StrDescribeRect(alignment.GetParentRect()) + ">";
}
