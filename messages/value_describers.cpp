#include "messages/value_describers.h"

#include "foundation/p_decimal.h"
#include "foundation/ularge.h"
#include "graphics/colour.h"
#include "messages/str_build.h"
#include "messages/string_words.h"
#include "platform/core/text_format.h"

CString StrTraceRange(const FULarge& range) {
  const LONG low = range.GetLowInt();
  const LONG high = range.GetHighInt();
  const LONG span = static_cast<LONG>(range.GetHigh() - range.GetLow());
  return CString(platform::FormatText("[%d : %d (%d)]", low, high, span));
}

CString StrDescribeRatioFields(const FULarge& ratio) {
  if (ratio.GetLow() == 0 || ratio.GetHigh() == 0) return StrInBrackets(StrLoad(kIdsEmptyWord));
  return CString(platform::FormatText("[%d %d %.8f]", ratio.GetLowInt(), ratio.GetHighInt(), ratio.GetRatio()));
}

CString StrDescribeRatio(const FULarge* ratio) {
  return ratio ? StrDescribeRatioFields(*ratio) : StrInBrackets(StrLoad(kIdsNullWord));
}

CString StrDescribeColour(const FColour& colour) {
  if (colour.IsNone()) return StrInBrackets(StrLoad(kIdsEmptyWord));
  const COLORREF rgb = colour.GetRGB();
  return CString(platform::FormatText("[%X (%u,%u,%u,%u) %d]", rgb, colour.GetAlpha(), GetRValue(rgb), GetGValue(rgb),
                                      GetBValue(rgb), PDecimal(colour.GetBrightness()).ToInt()));
}
