/*
 * Loads the selectable coordinate formats into the definition set in table order.
 */
#include "geo/geo_formats.h"

namespace {

struct FormatDefinition {
  LONG code;
  const char* text;
};

// Each code is the sum of the parser's format bits, such as 21 = 1 + 4 + 16; the first comma
// separates pattern from description.
const FormatDefinition kFormats[] = {
    {29, "dd mm.mmm N|S ddd mm.mmm E|W,[dec mins - spaced]"},
    {21, "ddmmmmmN|S dddmmmmmE|W,[dec mins - fixed]"},
    {5, "ddmmssN|S dddmmssE|W,[mins/secs - fixed]"},
    {25, "N|Sdd mm.mmm E|Wddd mm.mmm,[dec mins - spaced]"},
    {1, "N|Sddmmss E|Wdddmmss,[mins/secs - fixed]"},
    {81, "N|Sddmm.mmm E|Wdddmm.mmm,[dec mins - fixed]"},
    {2, "r.rrr r.rrr,[lat/long radians]"},
};

}  // namespace

FGeoFormats::FGeoFormats() : FDefinitionSet(0, CString()) {
  for (const FormatDefinition& format : kFormats) AddFromList(format.code, format.text);
}
