/*
 * Turns small value types into short bracketed texts for messages and traces. The functions keep
 * no state: each reads its argument, formats the parts and joins them with the bracket helpers.
 * Where a pointer is accepted, null is answered first with the string table's word, and a real
 * object goes on to the form that takes a reference. The words for null and empty come from the
 * string table, so the texts follow its wording.
 */
#include "messages/value_describers.h"

#include "foundation/colour.h"
#include "foundation/colour_pair.h"
#include "foundation/date.h"
#include "foundation/digit_picture.h"
#include "foundation/index_range.h"
#include "foundation/p_decimal.h"
#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/time_range.h"
#include "foundation/ularge.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "messages/trace_format.h"
#include "platform/core/text_format.h"

CString StrTraceRange(const FULarge& range) {
  const LONG low = range.GetLowInt();
  const LONG high = range.GetHighInt();
  // The difference is taken on the unsigned words and made signed afterwards, so a negative low
  // end still works: for -3 and 0 it wraps round to 3.
  const LONG span = static_cast<LONG>(range.GetHigh() - range.GetLow());
  return CString(platform::FormatText("[%d : %d (%d)]", low, high, span));
}

CString StrDescribeRatioFields(const FULarge& ratio) {
  // The low word is the divisor, so 0 there must be caught before GetRatio; a high word of 0 is
  // shown as empty too.
  if (ratio.GetLow() == 0 || ratio.GetHigh() == 0) return StrInBrackets(StrLoad(kIdsEmptyWord));
  return CString(platform::FormatText("[%d %d %.8f]", ratio.GetLowInt(), ratio.GetHighInt(), ratio.GetRatio()));
}

CString StrDescribeRatio(const FULarge* ratio) {
  return ratio ? StrDescribeRatioFields(*ratio) : StrInBrackets(StrLoad(kIdsNullWord));
}

CString StrDescribeColour(const FColour& colour) {
  if (colour.IsNone()) return StrInBrackets(StrLoad(kIdsEmptyWord));
  const COLORREF rgb = colour.GetRGB();
  // The reference is printed without padding and holds red in its lowest byte: red 255, green 128,
  // blue 0 give 80FF, and black gives a single 0.
  return CString(platform::FormatText("[%X (%u,%u,%u,%u) %d]", rgb, colour.GetAlpha(), GetRValue(rgb), GetGValue(rgb),
                                      GetBValue(rgb), colour.GetBrightness()));
}

CString StrDescribeRange(const FULarge& range) {
  const LONG span = static_cast<LONG>(range.GetHigh() - range.GetLow());
  return CString(platform::FormatText("(%d : %d - %d)", range.GetLowInt(), range.GetHighInt(), span));
}

CString StrDescribeIndexRange(const FIndexRange& range) {
  const CString null = StrLoad(kIdsNullWord);
  auto index = [&null](DWORD value) { return value == 0 ? null : FormatByPicture(static_cast<LONG>(value), kIntegerPicture); };
  CString span;
  // The order of the tests decides the word: (0, 9) is caught here and shows null, (5, 5) falls to
  // the next test and shows empty. The subtraction is reached only with low below high, so it
  // cannot wrap.
  if (range.IsEmpty()) {
    span = null;
  } else if (range.GetLowInt() >= range.GetHighInt()) {
    span = StrLoad(kIdsEmptyWord);
  } else {
    span = FormatByPicture(static_cast<LONG>(range.GetHigh() - range.GetLow()), kIntegerPicture);
  }
  return "(" + index(range.GetLow()) + " : " + index(range.GetHigh()) + " - " + span + ")";
}

CString StrDescribeBytePair(BYTE first, BYTE second) {
  return StrAngleBracket(StrJoin(StrTraceByte(first), StrTraceByte(second)), CString());
}

CString StrDescribeColourPair(const FColour& first, const FColour& second) {
  return StrAngleBracket(StrJoin(StrDescribeColour(first), StrDescribeColour(second)), CString());
}

CString StrDescribeTriple(double a, double b, double c) {
  return StrAngleBracket(StrJoin(StrTraceDouble(a), StrTraceDouble(b), StrTraceDouble(c)), CString());
}

CString StrDescribeQuadruple(double a, double b, double c, double d) {
  return StrAngleBracket(StrJoin(StrTraceDouble(a), StrTraceDouble(b), StrTraceDouble(c), StrTraceDouble(d)), CString());
}

CString StrDescribeDateFields(const FDate& date) {
  const CString digits = date.GetDigits();
  // The text ends at the first NUL among the stored characters; without one all of them are shown.
  const int end = digits.Find('\0');
  return StrBracketed(end < 0 ? digits : digits.Left(end), true);
}

CString StrDescribeDate(const FDate* date) {
  return date ? StrDescribeDateFields(*date) : StrInBrackets(StrLoad(kIdsNullWord));
}

CString StrDescribeTimeRange(const FTimeRange& range) {
  // The length in seconds is turned into a time so that the time picture can format it: 13:05:09
  // to 15:00:00 is 6891 seconds, shown as 1:54:51.
  const CString duration = FTime::FromSeconds(range.GetDurationSeconds()).GetString(kDurationPicture);
  return StrAngleBracket(range.GetStartTime().Format24Hour() + " - " + range.GetEndTime().Format24Hour() + " (" +
                             duration + ")",
                         CString());
}

CString StrDescribeIntegerItem(const FIntegerItem& item) {
  return StrAngleBracket(StrJoin(StrTraceHex(static_cast<DWORD>(item.GetId())), StrTraceInt(item.GetValue())), CString());
}
CString StrDescribePoint(const FPoint& point) { return point.ToTextOrNull(TRUE); }

CString StrDescribeWinRect(const RECT& rect) {
  // Raw keeps the corner as given, so a coordinate of 200000000 is printed as a number, where
  // StrDescribeRect shows null.
  return "(" + FPoint::Raw(rect.left, rect.top).ToTextOrNull(FALSE) + " - " +
         FPoint::Raw(rect.right, rect.bottom).ToTextOrNull(FALSE) + ")";
}

CString StrDescribeRect(const FRect& rect) {
  return "(" + rect.TopLeft().ToTextOrNull(FALSE) + " - " + rect.BottomRight().ToTextOrNull(FALSE) + ")";
}

CString StrDescribeRectOrNull(const FRect* rect) {
  return rect ? StrDescribeRect(*rect) : StrParenthesised(StrLoad(kIdsNullWord), false);
}
