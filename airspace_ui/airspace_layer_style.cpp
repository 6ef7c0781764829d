/*
 * Turns the airspace layer's style text from the profile into colours, widths and a shading
 * number. Read picks the profile section for the output and hands its text to Parse, which splits
 * it twice: first into colours, widths and shading, then into the pairs inside the first two.
 * Entries that are absent read as empty text, so a short style still parses.
 */
#include "airspace_ui/airspace_layer_style.h"

#include <cmath>
#include <cstdlib>

#include "foundation/colour.h"
#include "foundation/dword_option.h"
#include "foundation/string_list.h"
#include "foundation/string_option.h"
#include "graphics/oro_context.h"
#include "graphics/plus_context.h"

namespace {

CString StyleEntryAt(const FStringList& entries, int index) {
  return index < static_cast<int>(entries.GetCount()) ? entries.GetAt(entries.FindIndex(index)) : CString();
}

LONG StyleNumberAt(const FStringList& entries, int index) {
  // strtod gives 0 for empty text, so a missing width or shading number becomes 0.
  return static_cast<LONG>(std::lround(std::strtod(StyleEntryAt(entries, index).GetString(), nullptr)));
}

// A flat text is one entry of the style, but its numbers when read as a pair of widths.
FStringList SplitStyle(const CString& text, BOOL wholeWhenFlat = TRUE) {
  FStringList entries;
  entries.SplitNested(text, wholeWhenFlat, TRUE);
  return entries;
}

BOOL PrintSections(const ROroContext* context) {
  // The flag is looked up only when printing; a null context counts as the map.
  return FAirspaceLayerStyle::IsPrinting(context) && FFlagOption("PRINT,LayerProfiles,0,fixed").IsSet();
}

}  // namespace

BOOL FAirspaceLayerStyle::IsPrinting(const ROroContext* context) {
  return context && context->HasGraphicsFlags(kPlusZoom);
}

FAirspaceLayerStyle FAirspaceLayerStyle::Read(const ROroContext* context) {
  return Parse(FStringOption(PrintSections(context) ? "PRINT LAYER STYLES" : "MAP LAYER STYLES", "Airspace", kDefaultText)
                   .GetValue());
}

CString FAirspaceLayerStyle::ReadFilter(const ROroContext* context) {
  return FStringOption(PrintSections(context) ? "PRINT LAYER FILTERS" : "MAP LAYER FILTERS", "Airspace", "waypoints")
      .GetValue();
}

FAirspaceLayerStyle FAirspaceLayerStyle::Parse(const CString& text) {
  const FStringList style = SplitStyle(text);
  const FStringList colours = SplitStyle(StyleEntryAt(style, 0));
  // FALSE splits a flat "3,1" into two widths; the default would keep it as one entry.
  const FStringList widths = SplitStyle(StyleEntryAt(style, 1), FALSE);
  FAirspaceLayerStyle parsed;
  parsed.outer = FColour::Parse(StyleEntryAt(colours, 0)).GetRGB();
  parsed.inner = FColour::Parse(StyleEntryAt(colours, 1)).GetRGB();
  parsed.outerWidth = StyleNumberAt(widths, 0);
  parsed.innerWidth = StyleNumberAt(widths, 1);
  parsed.shading = StyleNumberAt(style, 2);
  return parsed;
}
