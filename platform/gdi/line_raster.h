#pragma once
// The pixels of a one-pixel line from one point towards another, the end point left out, as
// Windows draws them. Only the steps that can land inside a box are visited, so a line running
// far outside the image costs no more than its visible part.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/core/types.h"

namespace platform::gdi {

// Calls plot(x, y, step) for each pixel, step counting from 0 at (x0, y0); returns the number of
// steps of the whole line (for pen styles that continue on the next segment).
template <class Plot>
int RasterLine(int x0, int y0, int x1, int y1, const RECT& box, Plot&& plot) {
  const std::int64_t dx = static_cast<std::int64_t>(x1) - x0;
  const std::int64_t dy = static_cast<std::int64_t>(y1) - y0;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
  if (n == 0) return 0;
  const std::int64_t dm = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int sMajor = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const int sMinor = (xMajor ? dy : dx) >= 0 ? 1 : -1;
  const std::int64_t den = 2 * n;

  // The common case, a segment whose both ends lie in the box: every pixel lies in it too.
  if (n < (1 << 29) && std::min(x0, x1) >= box.left && std::max(x0, x1) < box.right && std::min(y0, y1) >= box.top &&
      std::max(y0, y1) < box.bottom) {
    const int count = static_cast<int>(n);
    const int step = static_cast<int>(2 * dm);
    const int whole = static_cast<int>(den);
    // One loop per orientation, so that the per-pixel work has no orientation test.
    auto walk = [&](auto plotAt) {
      int rem = count - 1;
      int major = xMajor ? x0 : y0;
      int minor = xMajor ? y0 : x0;
      for (int i = 0; i < count; ++i, major += sMajor) {
        plotAt(major, minor, i);
        rem += step;
        if (rem >= whole) {
          rem -= whole;
          minor += sMinor;
        }
      }
    };
    if (xMajor) {
      walk([&](int major, int minor, int i) { plot(major, minor, i); });
    } else {
      walk([&](int major, int minor, int i) { plot(minor, major, i); });
    }
    return count;
  }

  const std::int64_t m0 = xMajor ? x0 : y0;
  const std::int64_t n0 = xMajor ? y0 : x0;
  const std::int64_t lo = xMajor ? box.left : box.top;
  const std::int64_t hi = xMajor ? box.right : box.bottom;  // exclusive
  const std::int64_t mlo = xMajor ? box.top : box.left;
  const std::int64_t mhi = xMajor ? box.bottom : box.right;

  // Steps whose major coordinate falls in the box (exact), narrowed by the minor coordinate.
  std::int64_t first = sMajor > 0 ? lo - m0 : m0 - hi + 1;
  std::int64_t last = sMajor > 0 ? hi - m0 - 1 : m0 - lo;
  first = std::max<std::int64_t>(first, 0);
  last = std::min<std::int64_t>(last, n - 1);
  if (dm != 0) {
    // The minor offset k(i) grows with i; keep the steps whose k lies in [kLo, kHi), with one
    // step of slack on each side (every pixel is checked against the box anyway).
    const std::int64_t kLo = sMinor > 0 ? mlo - n0 : n0 - mhi + 1;
    const std::int64_t kHi = sMinor > 0 ? mhi - n0 : n0 - mlo + 1;
    first = std::max(first, (2 * n * kLo - n + 1) / (2 * dm) - 1);
    last = std::min(last, (2 * n * kHi - n + 1) / (2 * dm) + 1);
  }
  if (first > last) return static_cast<int>(n);

  // Minor offset at step i: round(i * dm / n), halves towards the start point.
  std::int64_t acc = 2 * first * dm + n - 1;
  std::int64_t k = acc / den;
  std::int64_t rem = acc % den;
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t major = m0 + sMajor * i;
    const std::int64_t minor = n0 + sMinor * k;
    const std::int64_t x = xMajor ? major : minor;
    const std::int64_t y = xMajor ? minor : major;
    if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) {
      plot(static_cast<int>(x), static_cast<int>(y), static_cast<int>(i));
    }
    rem += 2 * dm;
    if (rem >= den) {
      rem -= den;
      ++k;
    }
  }
  return static_cast<int>(n);
}

}  // namespace platform::gdi
