/*
 * Finds a layer's entry in a fixed table, reads and writes its style text as a profile option, and
 * works out the next text when a style is stepped on. FindLayerStyle gives the entry that the
 * reading and storing functions need. NextInList and CycleColourPair work on texts alone and store
 * nothing, so their result has to be saved separately.
 */
#include "app/layer_styles.h"

#include "foundation/colour.h"
#include "foundation/colour_pair_list.h"
#include "foundation/nested_csv_list.h"
#include "foundation/string_option.h"
#include "map/map_document.h"

namespace {

constexpr char kSection[] = "MAP LAYER STYLES";

constexpr FLayerStyle kStyles[] = {
    {kLayerFlight, "Flight", "((0,0,128),(128,255,255)),(2,2,2),2", 3, "(1,1,1),(2,2,1),(2,2,2),(3,3,2),(3,3,3)"},
    {kLayerWaypoints, "Waypoints", "((64,0,64),(255,128,255))", 7, nullptr},
    {kLayerTask, "Task", "((0,68,0),(255,255,128)),(6,2)", 11, "(5,1),(6,2),(9,3),(12,4)"},
    {kLayerAirspace, "Airspace", "((32,32,80),(255,255,255)),(3,1),0", 0, "(2,1),(3,1),(4,2),(5,2)"},
};

CString Bracketed(COLORREF colour) { return FColour(colour & 0x00FFFFFFu, 255).Format(TRUE); }

}  // namespace

const FLayerStyle* FindLayerStyle(LONG layerId) {
  for (const FLayerStyle& style : kStyles)
    if (style.layerId == layerId) return &style;
  return nullptr;
}

CString GetLayerStyleValue(const FLayerStyle& style) {
  return FStringOption(kSection, style.key, style.defaultValue).GetValue();
}

void SetLayerStyleValue(const FLayerStyle& style, const CString& value) {
  FStringOption(kSection, style.key, style.defaultValue).SetValue(value);
}

CString NextInList(const CString& value, const CString& list, BOOL nested) {
  FStringList entries;
  if (nested)
    entries.SplitNested(list, FALSE, FALSE);
  else
    entries = FStringList::SplitAtChar(list, ',', FALSE);
  // Past this point there is an entry for GetHead, and the modulus below is not zero.
  if (entries.IsEmpty()) return CString();
  // A group matches the value with or without its brackets.
  const auto bare = [nested](const CString& text) {
    return nested && text.GetLength() >= 2 && text.Left(1) == "(" && text.Right(1) == ")"
               ? text.Mid(1, text.GetLength() - 2)
               : text;
  };
  const int count = static_cast<int>(entries.GetCount());
  for (int i = 0; i < count; ++i) {
    // The modulus wraps the end: in the task list of four, "(12,4)" at index 3 gives (3 + 1) % 4 =
    // 0, "(5,1)".
    if (bare(entries.GetAt(i)) == bare(value)) return entries.GetAt((i + 1) % count);
  }
  return entries.GetHead();
}

CString CycleColourPair(const CString& styleValue, FColourPairList palette, FColourPair& chosen) {
  FNestedCSVList entries(styleValue, TRUE, TRUE);
  const FNestedCSVList pair(entries.IsEmpty() ? CString() : entries.GetHead(), FALSE, TRUE);
  const FColour current = FColour::Parse(pair.GetCount() > 1 ? pair.GetAt(1) : CString());
  // The palette is a copy, so reordering it leaves the caller's order alone.
  palette.BringNearestToFront(current.GetRGB());
  if (palette.GetCount() >= 2) palette.Rotate(TRUE);
  chosen = palette.GetFirstPair();
  // The swap lets the next call go on from here: it reads entry 0's second colour, which is now
  // the chosen pair's first. Later entries, such as the line style, stay.
  entries.SetAtGrow(0, Bracketed(chosen.GetSecond()) + "," + Bracketed(chosen.GetFirst()));
  return entries.GetText();
}
