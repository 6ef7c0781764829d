#include "foundation/digit_picture.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

const char kIntegerPicture[] = "9999999990";
const char kDecimalPicture[] = "99999999990.0999999999999999";

namespace {

// Characters before the first '.', the whole length without one.
int IntegerPart(std::string_view s) {
  const std::size_t point = s.find('.');
  return static_cast<int>(point == std::string_view::npos ? s.size() : point);
}

// The magnitude with the given number of decimals, correctly rounded and never cut, however
// large the number (no locale, no fixed buffer).
std::string Fixed(double magnitude, int decimals) {
  // A whole number the double holds exactly is its integer's digits: the common case, cheaper.
  if (magnitude < 9007199254740992.0 && magnitude == static_cast<double>(static_cast<std::uint64_t>(magnitude))) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(magnitude)).ptr;
    std::string text(digits, end);
    if (decimals > 0) {
      text += '.';
      text.append(static_cast<std::size_t>(decimals), '0');
    }
    return text;
  }
  char small[64];
  auto done = std::to_chars(small, small + sizeof small, magnitude, std::chars_format::fixed, decimals);
  if (done.ec == std::errc()) return std::string(small, done.ptr);
  std::string large(static_cast<std::size_t>(decimals) + 330, '\0');  // 309 digits at most before the point
  done = std::to_chars(large.data(), large.data() + large.size(), magnitude, std::chars_format::fixed, decimals);
  large.resize(static_cast<std::size_t>(done.ptr - large.data()));
  return large;
}

CString Fail(FPictureFault* fault, const char* site, const std::string& picture, const std::string& remaining,
             const std::string& text) {
  if (fault) *fault = FPictureFault{site, picture, remaining, text};
  return CString(text);
}

}  // namespace

CString FormatByPicture(double value, const CString& pictureText, FPictureFault* fault) {
  // Cut from the right as decimals are suppressed; copied only for a fault's report.
  std::string_view p = pictureText.view();
  if (p.empty()) return CString();
  const std::size_t point = p.find('.');
  const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(p.size() - point - 1);
  std::string t = Fixed(std::fabs(value), decimals);

  // Trailing zeros of the decimals, from the right, one picture position each.
  while (point != std::string_view::npos && p.size() > point + 1) {
    const std::size_t last = t.find_last_not_of(' ');
    if (last == std::string::npos || t[last] != '0') break;
    const char position = p.back();
    if (position == '0') break;
    if (position == '2') {
      t[last] = ' ';
    } else if (position == '9') {
      t.erase(last);
    } else {
      return Fail(fault, "Dec:GetStr:E001", std::string(p), std::string(), t);
    }
    p.remove_suffix(1);
  }
  if (!t.empty() && t.back() == '.') t.pop_back();

  // Integer width: a leading zero the picture has no room for goes ("0.5" with ".9" is ".5"),
  // a significant digit never does: the number is widened instead. Without decimals in the
  // picture the text has none either.
  const auto integers = [&t, point] { return point == std::string_view::npos ? static_cast<int>(t.size()) : IntegerPart(t); };
  const int width = IntegerPart(p);
  while (integers() > width && t[0] == '0') t.erase(0, 1);
  const bool widened = integers() > width;
  if (integers() < width) t.insert(0, static_cast<std::size_t>(width - integers()), '0');

  // Leading zeros, from the left. A widened number starts with a significant digit. The integer
  // part is as wide as the picture's, so position q is t[q]; a '9' drops it with all before it.
  if (!widened) {
    std::size_t dropped = 0;
    for (std::size_t q = 0; q < static_cast<std::size_t>(width); ++q) {
      if (q >= t.size() || t[q] != '0') break;
      const char position = p[q];
      if (position == '0') break;
      if (position == '2') {
        t[q] = ' ';
      } else if (position == '9') {
        dropped = q + 1;
      } else {
        t.erase(0, dropped);
        return Fail(fault, "Dec:GetStr:E002", std::string(p), std::string(p.substr(q)), t);
      }
    }
    t.erase(0, dropped);
  }

  // The sign takes a spare position, the blank next to the digits, or a shown leading zero;
  // otherwise it goes in front. -0.0 has none.
  if (value < 0 && !t.empty()) {
    const int integerCount = integers();
    int blanks = 0;
    while (blanks < integerCount && t[static_cast<std::size_t>(blanks)] == ' ') ++blanks;
    if (blanks > 0) {
      t[static_cast<std::size_t>(blanks - 1)] = '-';
    } else if (integerCount >= width && t[0] == '0') {
      t[0] = '-';
    } else {
      t.insert(0, 1, '-');
    }
  }
  return CString(std::move(t));
}
