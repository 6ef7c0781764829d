#include "foundation/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "messages/application.h"
#include "messages/str_build.h"
#include "messages/trace_text.h"
#include "platform/core/text_format.h"

const char kIntegerPicture[] = "9999999990";
const char kDecimalPicture[] = "99999999990.0999999999999999";

namespace {

// Characters before the first '.', the whole length without one.
int IntegerPart(const std::string& s) {
  std::size_t point = s.find('.');
  return static_cast<int>(point == std::string::npos ? s.size() : point);
}

// |value| with the given number of decimals, correctly rounded, whatever its size.
std::string Fixed(double value, int decimals) {
  std::string out(400 + static_cast<std::size_t>(decimals), '\0');
  auto result = std::to_chars(out.data(), out.data() + out.size(), std::fabs(value), std::chars_format::fixed, decimals);
  out.resize(static_cast<std::size_t>(result.ptr - out.data()));
  return out;
}

void ReportPictureError(const char* site, double value, const CString& argument, const std::string& p,
                        const std::string& q, const std::string& t) {
  FApplication* app = GetApplication();
  if (!app) return;
  CString detail = StrJoin(CString(platform::FormatText("[%.8f]", value)), StrTraceText(argument),
                           StrTraceText(CString(p)), q.empty() ? CString() : StrTraceText(CString(q)),
                           StrTraceText(CString(t)));
  app->ReportLogicError(site, detail);
}

}  // namespace

CString FValue::GetBracketedString(const CString& picture) {
  if (!picture.IsEmpty()) Picture = picture;
  CString text = GetString(picture);
  return text.IsEmpty() ? text : "(" + text + ")";
}

FDecimal FDecimal::FromInt(LONG value, LONG state, const CString& text, const CString& picture) {
  return FDecimal(static_cast<double>(value), state, text, picture);
}

FDecimal FDecimal::FromUnsigned(DWORD value, LONG state, const CString& text, const CString& picture) {
  return FDecimal(static_cast<double>(value), state, text, picture);
}

FDecimal FDecimal::FromText(const CString& valueText, LONG state, const CString& text, const CString& picture) {
  return FDecimal(platform::ParseDouble(valueText.view()), state, text, picture);
}

CString FDecimal::GetString(const CString& picture) const {
  if (State < 0) return CString();
  std::string p = (picture.IsEmpty() ? Picture : picture).str();
  if (p.empty()) return CString();
  const std::size_t point = p.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(p.size() - point - 1);
  std::string t = Fixed(Value, decimals);

  // Trailing zeros of the decimals, from the right.
  while (p.find('.') != std::string::npos && p.find('.') + 1 < p.size()) {
    std::size_t last = t.find_last_not_of(' ');
    if (last == std::string::npos || t[last] != '0') break;
    const char position = p.back();
    if (position == '0') break;
    if (position == '2') {
      t[last] = ' ';
    } else if (position == '9') {
      t.erase(last);
    } else {
      ReportPictureError("Dec:GetStr:E001", Value, picture, p, std::string(), t);
      return CString(t);
    }
    p.pop_back();
  }
  if (!t.empty() && t.back() == '.') t.pop_back();

  // Integer digits: leading zeros the picture has no room for go; a significant digit never
  // does, the number is widened instead.
  const int pictureDigits = IntegerPart(p);
  while (IntegerPart(t) > pictureDigits && t[0] == '0') t.erase(0, 1);
  const bool widened = IntegerPart(t) > pictureDigits;
  while (IntegerPart(t) < pictureDigits) t.insert(0, 1, '0');

  // Leading zeros, from the left.
  if (!widened) {
    std::string q = p;
    while (IntegerPart(q) > 0) {
      const int k = IntegerPart(t) - IntegerPart(q);
      if (k < 0 || k >= static_cast<int>(t.size()) || t[static_cast<std::size_t>(k)] != '0') break;
      const char position = q[0];
      if (position == '0') break;
      if (position == '2') {
        t[static_cast<std::size_t>(k)] = ' ';
      } else if (position == '9') {
        t.erase(0, static_cast<std::size_t>(k) + 1);
      } else {
        ReportPictureError("Dec:GetStr:E002", Value, picture, p, q, t);
        return CString(t);
      }
      q.erase(0, 1);
    }
  }

  // The sign takes a spare position, the blank next to the digits, or a shown leading zero.
  if (Value < 0 && !t.empty()) {
    const std::size_t blanks = t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' ');
    const int b = std::min(static_cast<int>(blanks), IntegerPart(t));
    if (b > 0) {
      t[static_cast<std::size_t>(b - 1)] = '-';
    } else if (IntegerPart(t) < pictureDigits || t[0] != '0') {
      t.insert(0, 1, '-');
    } else {
      t[0] = '-';
    }
  }
  return CString(t);
}
