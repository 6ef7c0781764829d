#include "map/layer_profile.h"

#include <cmath>

#include "foundation/decimal.h"
#include "foundation/nested_csv_list.h"
#include "graphics/colour.h"
#include "storage/string_option.h"

namespace {

constexpr const char* kStyleSection = "MAP LAYER STYLES";
constexpr const char* kFilterSection = "MAP LAYER FILTERS";
constexpr const char* kCodePicture = "99999999990.0999999999999999";

struct ProfileDefaults {
  const char* key;
  const char* style;
  const char* filter;  // null: the kind has no filter
};

constexpr ProfileDefaults kDefaults[] = {
    {"Backdrop", "(track)", "text"},
    {"Airspace", "((32,32,80),(255,255,255)),(3,1),0", "waypoints"},
    {"Task", "((0,68,0),(255,255,128)),(6,2)", "nothing"},
    {"Waypoints", "((64,0,64),(255,128,255))", "ADFfHLPSsTtXYyZz2"},
    {"Flight", "((0,0,128),(128,255,255)),(2,2,2),2", nullptr},
};

}  // namespace

FLayerProfile::FLayerProfile(const CString& key) : key_(key) {
  for (const ProfileDefaults& entry : kDefaults) {
    if (key != entry.key) continue;
    styleDefault_ = entry.style;
    filterDefault_ = entry.filter ? entry.filter : "";
    hasFilter_ = entry.filter != nullptr;
  }
}

CString FLayerProfile::ReadStyle() const { return FStringOption(kStyleSection, key_, styleDefault_).GetValue(); }

CString FLayerProfile::ReadFilter() const {
  return hasFilter_ ? FStringOption(kFilterSection, key_, filterDefault_).GetValue() : CString();
}

BOOL FLayerProfile::Save(const CString& style, const CString& filter) const {
  BOOL saved = FStringOption(kStyleSection, key_, styleDefault_).SetValue(WrittenForm(style));
  if (hasFilter_) saved = FStringOption(kFilterSection, key_, filterDefault_).SetValue(WrittenForm(filter)) && saved;
  return saved;
}

FStringList FLayerProfile::SplitValue(const CString& value) {
  if (value.IsEmpty()) return FStringList();
  return FNestedCSVList(value, FALSE, TRUE);
}

CString FLayerProfile::JoinValue(const FStringList& parts) { return FNestedCSVList(parts).GetText(); }

CString FLayerProfile::WrittenForm(const CString& value) { return JoinValue(SplitValue(value)); }

CString FLayerProfile::GetPart(const CString& value, int n) { return SplitValue(value).GetAt(n); }

CString FLayerProfile::SetPart(const CString& value, int n, const CString& text) {
  FStringList parts = SplitValue(value);
  parts.SetAtGrow(n, text);
  return JoinValue(parts);
}

COLORREF FLayerProfile::GetColour(const CString& value, int k) {
  const FStringList colours = SplitValue(GetPart(value, kColourPart));
  const CString text = colours.GetAt(k);
  // Three numbers or none: Parse would take a missing channel as 0.
  if (FCSVList(text, TRUE).GetCount() != 3) return kNoColour;
  return FColour::Parse(text).GetRGB();
}

int FLayerProfile::GetLineValue(const CString& value, int k) {
  return SplitValue(GetPart(value, kLinePart)).GetIntAt(k, 0);
}

int FLayerProfile::GetStyleCode(const CString& value) { return ReadCode(GetPart(value, kStylePart)); }

int FLayerProfile::ReadCode(const CString& text) {
  if (text.IsEmpty()) return 0;
  const double code = std::trunc(FDecimal::FromText(text, 0, CString(), kCodePicture).GetValue());
  return std::isfinite(code) && std::fabs(code) < 2147483647.0 ? static_cast<int>(code) : 0;
}
