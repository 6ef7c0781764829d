/*
 * Takes nested comma-separated values apart and joins them again. The readers go through
 * SplitValue, twice where a part is itself a list, and SetPart splits, replaces and rejoins, which
 * puts the untouched parts into the written form too.
 */
#include "graphics/style_value.h"

#include <cmath>

#include "foundation/colour.h"
#include "foundation/csv_list.h"
#include "foundation/decimal.h"
#include "foundation/nested_csv_list.h"

namespace {

constexpr const char* kCodePicture = "99999999990.0999999999999999";

}  // namespace

FStringList FStyleValue::SplitValue(const CString& value) {
  if (value.IsEmpty()) return FStringList();
  return FNestedCSVList(value, FALSE, TRUE);
}

CString FStyleValue::JoinValue(const FStringList& parts) { return FNestedCSVList(parts).GetText(); }

CString FStyleValue::WrittenForm(const CString& value) { return JoinValue(SplitValue(value)); }

CString FStyleValue::GetPart(const CString& value, int n) { return SplitValue(value).GetAt(n); }

CString FStyleValue::SetPart(const CString& value, int n, const CString& text) {
  FStringList parts = SplitValue(value);
  parts.SetAtGrow(n, text);
  return JoinValue(parts);
}

COLORREF FStyleValue::GetColour(const CString& value, int k) {
  // With "((255,0,0),(0,0,255)),(2),5" and k = 1, the first split gives "(255,0,0),(0,0,255)" and
  // the second "0,0,255".
  const FStringList colours = SplitValue(GetPart(value, kColourPart));
  const CString text = colours.GetAt(k);
  // Three numbers or none: Parse would take a missing channel as 0.
  if (FCSVList(text, TRUE).GetCount() != 3) return kNoColour;
  return FColour::Parse(text).GetRGB();
}

int FStyleValue::GetLineValue(const CString& value, int k) {
  return SplitValue(GetPart(value, kLinePart)).GetIntAt(k, 0);
}

int FStyleValue::GetStyleCode(const CString& value) { return ReadCode(GetPart(value, kStylePart)); }

int FStyleValue::ReadCode(const CString& text) {
  if (text.IsEmpty()) return 0;
  const double code = std::trunc(FDecimal::FromText(text, 0, CString(), kCodePicture).GetValue());
  // The range is checked before the cast, which is undefined for a double that does not fit an
  // int. Such codes, infinities and NaN read as 0.
  return std::isfinite(code) && std::fabs(code) < 2147483647.0 ? static_cast<int>(code) : 0;
}
