/*
 * Locks a bitmap rectangle as 32-bit ARGB on construction, checks the buffer and gives it back
 * through Unlock or the destructor. locked_ records that an unlock is owed and usable_ that the
 * checks passed, so a buffer that fails them is still unlocked. The bitmap is held by reference
 * and must outlive the object.
 */
#include "graphics/locked_pixels.h"

#include "foundation/decimal.h"
#include "foundation/reporting.h"
#include "graphics/gdiplus_colour.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

namespace {

constexpr char kStatusPicture[] = "9999999990";

CString StatusDetail(GpStatus status, bool pictured) {
  return pictured ? StrPicturedStatus(status) : StrTraceInt(status);
}

}  // namespace

CString StrPicturedStatus(GpStatus status) {
  return FDecimal::FromInt(status, 0, CString(), kStatusPicture).GetString(kStatusPicture);
}

LockedPixels::LockedPixels(const GBitmap& bitmap, const FRect& area, UINT mode, const LockSites& sites,
                           bool exactStride)
    : bitmap_(bitmap), area_(area), sites_(sites) {
  const GpStatus status = bitmap.LockBits(GRect(area), mode, PixelFormat32bppARGB, &data_);
  if (status != Ok) {
    ReportSystem(sites.refused, StatusDetail(status, sites.pictured));
    return;
  }
  locked_ = true;
  if (!data_.Scan0) {
    ReportSystem(sites.noScanLine, CString());
    return;
  }
  // A bottom-up buffer has a negative stride, widened before negation because -INT_MIN does not
  // fit an int. Width 5 makes row 20, so stride 24 passes unless exactStride.
  const long long stride = data_.Stride < 0 ? -static_cast<long long>(data_.Stride) : data_.Stride;
  const long long row = 4LL * data_.Width;
  if (exactStride ? stride != row : stride < row) {
    ReportSystem(sites.stride, StrJoinInts(static_cast<int>(data_.Width), data_.Stride));
    return;
  }
  usable_ = true;
}

LockedPixels::~LockedPixels() { Unlock(); }

int LockedPixels::Unlock() {
  if (!locked_) return 1;
  // Cleared before the call, so a refused unlock is reported once and the destructor does not try
  // again.
  locked_ = false;
  usable_ = false;
  const GpStatus status = bitmap_.UnlockBits(&data_);
  if (status == Ok) return 1;
  ReportSystem(sites_.unlockRefused, StrJoin(StatusDetail(status, sites_.pictured), StrDescribeRect(area_)));
  return 0;
}
