/*
 * Reads, converts and formats the numbers of settings texts. ReadSettingNumber finds the extent of
 * a decimal number by itself and hands just that part to the parser; the conversions then saturate
 * before casting, so a huge value or a NaN still gives a defined result.
 */
#include "foundation/setting_numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/text_format.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

double ReadSettingNumber(const CString& source) {
  const std::string& text = source.str();
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // A sign or a point alone is no number.
  if (digits == 0) return 0.0;
  // An exponent counts only when digits follow it.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      // Moved only once a digit is found, so "2e+" is read as 2.
      i = j;
    }
  }
  return platform::ParseDouble(std::string_view(text).substr(start, i - start));
}

DWORD SettingNumberToDword(double value) {
  double whole = std::trunc(value);
  std::int64_t wide;
  // Written as a negation so that NaN, which fails every comparison, lands here too instead of
  // reaching the cast.
  if (!(whole > static_cast<double>(std::numeric_limits<std::int64_t>::min())))
    wide = std::numeric_limits<std::int64_t>::min();
  else if (whole >= static_cast<double>(std::numeric_limits<std::int64_t>::max()))
    wide = std::numeric_limits<std::int64_t>::max();
  else
    wide = static_cast<std::int64_t>(whole);
  return static_cast<DWORD>(static_cast<std::uint64_t>(wide) & 0xFFFFFFFFu);
}

DWORD ReadSettingDword(const CString& text) { return SettingNumberToDword(ReadSettingNumber(text)); }

LONG RoundSettingNumber(double value) {
  double rounded = std::round(value);
  // NaN takes this branch as well and becomes the minimum.
  if (!(rounded > static_cast<double>(std::numeric_limits<LONG>::min()))) return std::numeric_limits<LONG>::min();
  if (rounded >= static_cast<double>(std::numeric_limits<LONG>::max())) return std::numeric_limits<LONG>::max();
  return static_cast<LONG>(rounded);
}

CString FormatSettingDecimal(double value) {
  std::string text = platform::FormatText("%.16f", value);
  std::size_t point = text.find('.');
  if (point != std::string::npos) {
    // The point and one digit after it are kept, so "20.0000000000000000" shrinks to "20.0".
    std::size_t keep = text.size();
    while (keep > point + 2 && text[keep - 1] == '0') --keep;
    text.resize(keep);
  }
  // A tiny negative value prints as zeros behind a minus; the comparison works only after the
  // trimming.
  if (text == "-0.0") text = "0.0";
  return CString(text);
}
