#include "geo/scale.h"

#include <algorithm>
#include <cmath>

#include "foundation/csv_list.h"
#include "foundation/rounded_division.h"
#include "geo/dec_rect.h"
#include "platform/core/text_format.h"

namespace {

constexpr double kScaleDivisionLimit = 1000000.0;

DWORD ReadUnsigned(const FCSVList& entries, int index) {
  if (index >= static_cast<int>(entries.GetCount())) return 0;
  // Read wide and kept within 32 bits, so that a stray sign or a long number cannot wrap.
  const long long value = platform::ParseInteger(entries.GetAt(index).view());
  return static_cast<DWORD>(std::clamp<long long>(value, 0, 0xFFFFFFFFLL));
}

}  // namespace

FScale::FScale(double value) : FULarge(32, 0) {
  const double scaled = 32 * value;
  // Clamped before narrowing: a negative or huge value has no unsigned 32-bit form.
  if (scaled > 0) high_ = scaled >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<DWORD>(scaled + 0.5);
}

FScale::FScale(const CString& text) {
  const FCSVList entries(text, TRUE);
  high_ = ReadUnsigned(entries, 0);
  low_ = ReadUnsigned(entries, 1);
  if (low_ == 0) low_ = 1;
}

BOOL FScale::operator==(const FScale& other) const {
  return static_cast<unsigned long long>(other.low_) * high_ == static_cast<unsigned long long>(other.high_) * low_;
}

double FScale::GetValue() const {
  if (high_ == 0) return 0;
  if (low_ == 0) return kScaleDivisionLimit;
  return static_cast<double>(high_) / low_;
}

SIZE FScale::GetPixelSize(const FDecRect& rect) const {
  const double value = GetValue();
  return SIZE{RoundToNearestInt(SafeDivide(rect.Width(), value, kScaleDivisionLimit)),
              RoundToNearestInt(SafeDivide(rect.Height(), value, kScaleDivisionLimit))};
}

double GetDefaultZoomScale() { return 64 * 32.552083333333336; }
