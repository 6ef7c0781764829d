/*
 * Implements the rectangle calls as plain arithmetic on the caller's structures, with no shared
 * state. Moving and growing go through two wrapping helpers, and IntersectRect relies on
 * IsRectEmpty and SetRectEmpty for its no-overlap result.
 */
#include "platform/core/rect_functions.h"

#include <algorithm>

namespace {

// Signed overflow is undefined in C++, so the sum is made in unsigned 32-bit arithmetic: INT_MAX
// plus 1 gives INT_MIN.
LONG WrappedSum(LONG a, LONG b) { return static_cast<LONG>(static_cast<DWORD>(a) + static_cast<DWORD>(b)); }
LONG WrappedDifference(LONG a, LONG b) { return static_cast<LONG>(static_cast<DWORD>(a) - static_cast<DWORD>(b)); }

}  // namespace

BOOL IsRectEmpty(const RECT* rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL SetRectEmpty(LPRECT rect) {
  if (!rect) return FALSE;
  *rect = RECT{};
  return TRUE;
}

// Compares edges, not areas, so two empty rectangles at different places differ; two null pointers
// are not equal either.
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL PtInRect(const RECT* rect, POINT point) {
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left = WrappedSum(rect->left, dx);
  rect->right = WrappedSum(rect->right, dx);
  rect->top = WrappedSum(rect->top, dy);
  rect->bottom = WrappedSum(rect->bottom, dy);
  return TRUE;
}

// Negative amounts shrink and may invert: 0 to 10 with dx -6 becomes 6 to 4.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left = WrappedDifference(rect->left, dx);
  rect->right = WrappedSum(rect->right, dx);
  rect->top = WrappedDifference(rect->top, dy);
  rect->bottom = WrappedSum(rect->bottom, dy);
  return TRUE;
}

BOOL IntersectRect(LPRECT result, const RECT* a, const RECT* b) {
  if (!result) return FALSE;
  // Built in a local first, so result may be the same rectangle as a or b.
  const RECT overlap{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                     std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(&overlap)) {
    SetRectEmpty(result);
    return FALSE;
  }
  *result = overlap;
  return TRUE;
}
