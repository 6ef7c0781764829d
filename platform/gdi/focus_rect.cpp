// The focus mark of list rows and buttons: a dotted frame drawn by inversion.
#include "platform/gdi/api_support.h"
#include "platform/gdi/gdi.h"

using namespace platform::gdi;

// Because the dots are inverted, a second call with the same rectangle takes the mark away again.
// A null rectangle fails unrecorded; an empty one succeeds and draws nothing.
BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  return WithDC(dc, FALSE, [&](DeviceContext& c) {
    if (!rect) return FALSE;
    Record(c, "DrawFocusRect", {rect->left, rect->top, rect->right, rect->bottom});
    if (rect->right <= rect->left || rect->bottom <= rect->top) return TRUE;
    auto invert = [&](int x, int y) {
      if (((x - rect->left) + (y - rect->top)) % 2 == 0) c.InvertRect(RECT{x, y, x + 1, y + 1});
    };
    for (int x = rect->left; x < rect->right; ++x) {
      invert(x, rect->top);
      // In a rectangle one row high both edges are the same pixels, and inverting them twice would
      // erase them.
      if (rect->bottom - 1 > rect->top) invert(x, rect->bottom - 1);
    }
    for (int y = rect->top + 1; y < rect->bottom - 1; ++y) {
      invert(rect->left, y);
      if (rect->right - 1 > rect->left) invert(rect->right - 1, y);
    }
    return TRUE;
  });
}
