/*
 * Fits a text into a fixed number of columns by padding or cutting it. Lengths are counted in
 * characters through str_units, and FirstChars turns a count into a byte offset so that a cut does
 * not split a character. ColStrFit picks padding or truncation by length; ColStrMake and the
 * variants that load a string end in ColStrMakeString.
 */
#include "messages/col_str.h"

#include <string>

#include "foundation/reporting.h"
#include "foundation/side_flags.h"
#include "messages/str_build.h"
#include "messages/str_units.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

constexpr char kEllipsis[] = "...";

// A count of zero or less gives an empty text, which lets callers pass negative widths and
// differences.
CString FirstChars(const CString& text, int n) {
  if (n <= 0) return CString();
  return CString(std::string(text.view().substr(0, static_cast<std::size_t>(str_units::Offset(text.view(), n)))));
}

CString WithoutLastChars(const CString& text, int n) {
  return FirstChars(text, str_units::Count(text.view()) - n);
}

// Guards only the upper end; zero and negative widths pass.
bool TooWide(int width) { return width > kColStrMaxWidth; }

}  // namespace

CString ColStrMakeString(const CString& text, int width, char fill) {
  if (TooWide(width)) {
    ReportLogic("ColStr:MkeStr:E001", StrJoin(StrTraceText(text), StrTraceInt(width), StrTraceText(StrFromChar(fill))));
    return CString();
  }
  const int length = str_units::Count(text.view());
  if (length >= width) return FirstChars(text, width);
  // "AB" at 5 has padding 3, of which 3 - 1 = 2 go in front and 1 behind.
  const int padding = width - length;
  const int front = padding - padding / 2;  // the odd one goes in front
  return StrRepeatChar(fill, front) + text + StrRepeatChar(fill, padding - front);
}

CString ColStrMakeAlignedString(const CString& text, int width, int flags) {
  if (TooWide(width)) {
    ReportLogic("ColStr:MkeAlgnStr:E001",
                StrJoin(StrTraceText(text), StrTraceInt(width), StrTraceHex(static_cast<DWORD>(flags))));
    return CString();
  }
  const DWORD side = PickAlignmentFlags(static_cast<DWORD>(flags));
  const bool left = side == kColStrLeft;
  if (!left && side != kColStrRight) return ColStrMakeString(text, width, ' ');
  const int padding = width - str_units::Count(text.view());
  if (padding <= 0) return text;
  return left ? text + StrRepeatChar(' ', padding) : StrRepeatChar(' ', padding) + text;
}

CString ColStrMakeTruncatedString(const CString& text, int width) {
  if (TooWide(width)) {
    ReportLogic("ColStr:MkeTrncStr:E001", StrJoin(StrTraceText(text), StrTraceInt(width)));
    return CString();
  }
  // "Glider pilots" at 8 becomes "Glider p", then "Glide", then "Glide...". The outer cut matters
  // below width 3: at 2 nothing is left of the text and the "..." itself is cut to "..".
  return FirstChars(WithoutLastChars(FirstChars(text, width), 3) + kEllipsis, width);
}

CString ColStrFit(const CString& text, int width, int flags) {
  const int length = str_units::Count(text.view());
  if (length < width) return ColStrMakeAlignedString(text, width, flags);
  if (length > width) return ColStrMakeTruncatedString(text, width);
  return text;
}

CString ColStrMake(const CString& text, const CString& reference, char fill) {
  return ColStrMakeString(text, str_units::Count(reference.view()), fill);
}

CString ColStrMakeFromId(UINT stringId, int width, char fill) { return ColStrMakeString(StrLoad(stringId), width, fill); }

CString ColStrMakeFromId(UINT stringId, const CString& reference, char fill) {
  return ColStrMake(StrLoad(stringId), reference, fill);
}
