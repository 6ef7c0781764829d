#include "messages/str_fit.h"

#include <string>

#include "messages/str_units.h"

namespace {

constexpr char kEllipsis[] = "...";

// The least k of 0 to last for which fits(k) holds, fits(last) taken as true: the widths shrink
// as k grows, so the cut is bisected and a text of n characters is measured about log2 n times.
template <typename Fits>
int LeastFitting(int last, const Fits& fits) {
  if (last <= 0 || fits(0)) return 0;
  int low = 1;
  int high = last;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (fits(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

}  // namespace

CString StrFitToWidth(const CString& text, int width, const FStrMeasure& measure) {
  const std::string whole = text.str();
  const int count = str_units::Count(whole);
  // k characters dropped from the end; all of them leave the dots alone.
  const auto shown = [&](int k) {
    return k == 0 ? whole : whole.substr(0, static_cast<std::size_t>(str_units::Offset(whole, count - k))) + kEllipsis;
  };
  const int k = LeastFitting(count, [&](int k) { return measure(CString(shown(k))) < width; });
  return CString(shown(k));
}

CString StrFitToWidthMiddle(const CString& text, int width, const FStrMeasure& measure) {
  const std::string whole = text.str();
  const int count = str_units::Count(whole);
  const int half = count / 2;
  // k characters dropped from each side of the middle, as far as each side has them.
  const auto shown = [&](int k) {
    if (k == 0) return whole;
    const int leftEnd = str_units::Offset(whole, half > k ? half - k : 0);
    const int rightStart = str_units::Offset(whole, half + k < count ? half + k : count);
    return whole.substr(0, static_cast<std::size_t>(leftEnd)) + kEllipsis + whole.substr(static_cast<std::size_t>(rightStart));
  };
  const int last = half > count - half ? half : count - half;
  const int k = LeastFitting(last, [&](int k) { return measure(CString(shown(k))) < width; });
  return CString(shown(k));
}
