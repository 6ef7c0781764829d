/*
 * Looks a layer kind up in a table of defaults, then reads or saves its style and filter as string
 * options under the kind's key. The constructor settles the defaults and whether there is a
 * filter; the reads and Save go by these and make a fresh option for each access.
 */
#include "map/layer_profile.h"

#include "foundation/string_option.h"

namespace {

constexpr const char* kStyleSection = "MAP LAYER STYLES";
constexpr const char* kFilterSection = "MAP LAYER FILTERS";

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
    // An empty default alone could not tell a kind without a filter from one whose filter is
    // empty, hence the flag set next.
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
  // The filter's SetValue stands left of the &&, so it runs even when saving the style failed; the
  // result is TRUE only if both succeeded.
  if (hasFilter_) saved = FStringOption(kFilterSection, key_, filterDefault_).SetValue(WrittenForm(filter)) && saved;
  return saved;
}
