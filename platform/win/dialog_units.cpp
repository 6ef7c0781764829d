/*
 * Converts the positions and sizes of dialog templates into pixels. A font's base units are
 * measured once on a memory device context and then kept in a map under point size and face, and
 * callers pass the resulting SIZE to the conversions, which are plain arithmetic.
 */
#include "platform/win/dialog_units.h"

#include <cstdint>
#include <map>
#include <mutex>

#include "platform/gdi/gdi.h"

namespace platform {

namespace {

constexpr int kDpi = 96;

// a * b / c rounded half away from zero.
int MulDivRound(int a, int b, int c) {
  // The product is 64-bit, so it cannot overflow before the division. -3 units at a base of 6 give
  // -18, then (-18 - 2) / 4 = -5.
  std::int64_t n = std::int64_t{a} * b;
  std::int64_t half = c / 2;
  return static_cast<int>(n >= 0 ? (n + half) / c : (n - half) / c);
}

}  // namespace

HFONT CreateDialogFont(int pointSize, const std::string& face) {
  return CreateFont(-MulDivRound(pointSize, kDpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, face.c_str());
}

SIZE DialogBaseUnits(int pointSize, const std::string& face) {
  static std::mutex mutex;
  static std::map<std::pair<int, std::string>, SIZE> known;
  std::lock_guard lock(mutex);
  auto key = std::make_pair(pointSize, face);
  if (auto it = known.find(key); it != known.end()) return it->second;

  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateDialogFont(pointSize, face);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent;
  GetTextExtentPoint32(dc, kLetters, 52, &extent);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);

  SIZE base;
  // Dividing by 26 gives twice the average width, and adding 1 before halving rounds it: 338
  // pixels give 13, then 14 / 2 = 7.
  base.cx = (extent.cx / 26 + 1) / 2;
  base.cy = metrics.tmHeight;
  known.emplace(key, base);
  return base;
}

int DialogUnitsToPixelsX(int units, SIZE base) { return MulDivRound(units, base.cx, 4); }

int DialogUnitsToPixelsY(int units, SIZE base) { return MulDivRound(units, base.cy, 8); }

RECT DialogUnitsToPixels(const RECT& units, SIZE base) {
  return RECT{DialogUnitsToPixelsX(units.left, base), DialogUnitsToPixelsY(units.top, base),
              DialogUnitsToPixelsX(units.right, base), DialogUnitsToPixelsY(units.bottom, base)};
}

}  // namespace platform
