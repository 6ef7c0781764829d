#pragma once
// LockedPixels: a rectangle of a bitmap locked as 32-bit ARGB for the length of one operation,
// unlocked on every path. The alpha image's pixel loops work on it; each names its own report
// sites for a refused lock, a missing scan line, a short stride and a refused unlock.
#include "foundation/rect.h"
#include "graphics/gdiplus_bitmap.h"

struct LockSites {
  const char* refused;
  const char* noScanLine;
  const char* stride;
  const char* unlockRefused;
  // The status of a refused lock or unlock as a ten-digit picture, else as an integer.
  bool pictured;
};

class LockedPixels {
 public:
  // mode: ImageLockModeRead, or with ImageLockModeWrite. exactStride: rows must be exactly
  // 4 x width apart (the compact buffer), else at least that.
  LockedPixels(const GBitmap& bitmap, const FRect& area, UINT mode, const LockSites& sites, bool exactStride);
  LockedPixels(const LockedPixels&) = delete;
  LockedPixels& operator=(const LockedPixels&) = delete;
  // Unlocks when still locked; a refusal is reported.
  ~LockedPixels();

  bool IsLocked() const { return locked_ && usable_; }
  int GetWidth() const { return static_cast<int>(data_.Width); }
  int GetHeight() const { return static_cast<int>(data_.Height); }
  ARGB* Row(int y) const {
    return reinterpret_cast<ARGB*>(static_cast<BYTE*>(data_.Scan0) + static_cast<std::ptrdiff_t>(y) * data_.Stride);
  }
  // 1 when unlocked (or never locked), 0 after a reported refusal.
  int Unlock();

 private:
  const GBitmap& bitmap_;
  GBitmapData data_;
  FRect area_;
  LockSites sites_;
  bool locked_ = false;
  bool usable_ = false;
};

// The status as the ten-digit picture "9999999990" gives it.
CString StrPicturedStatus(GpStatus status);
