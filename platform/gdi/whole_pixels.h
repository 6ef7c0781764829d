#pragma once
// Rounding of pixel positions well within int, without the library's general case (a call on
// the plain x86-64 instruction set), for the rasterisers of platform/gdi and platform/gdiplus.

namespace platform::gdi {

inline int Floor(double value) {
  const int truncated = static_cast<int>(value);
  return truncated - (truncated > value);
}

inline int Ceiling(double value) {
  const int truncated = static_cast<int>(value);
  return truncated + (truncated < value);
}

}  // namespace platform::gdi
