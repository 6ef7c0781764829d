/*
 * Fills an item list from a fixed table at construction and then answers colour lookups from that
 * list. An item's id is its colour value, so a lookup finds the item by name and reads the id back
 * as the colour.
 */
#include "map/text_colours.h"

#include "map/string_ids.h"
#include "messages/str_build.h"

namespace {

struct TextColour {
  const char* name;
  COLORREF colour;
};

// COLORREF keeps blue in the highest of its three colour bytes, so 0x00800000 is blue 128. The
// order of entries decides which one a repeated name finds.
constexpr TextColour kTextColours[] = {
    {"land A", 0x02509062},          {"land C", 0x0250A090},        {"sea", 0x02E8B868},
    {"photo land", 0x0250A090},      {"photo sea", 0x02374B32},     {"icon photo sea", 0x02536443},
    {"land A", 0x02F0FBFF},          {"land B", 0x0270E0CA},        {"land C", 0x0270E0A2},
    {"land D", 0x02338F99},          {"land E", 0x02337F99},        {"land F", 0x02206C8C},
    {"land G", 0x02005A7C},          {"land H", 0x02606080},        {"land I", 0x02808099},
    {"admin emphasis", 0x00800080},  {"admin border", 0x02800080},  {"coastline", 0x02A46036},
    {"drain", 0x02A46036},           {"land", 0x00FFFFFF},          {"sea", 0x02C8A898},
    {"coast", 0x02A46036},           {"urban - fill", 0x02E0E0E0},  {"urban - perimeter", 0x00C0C0C0},
    {"road - edge", 0x00C0C0C0},     {"road - major", 0x02E0E0F8},  {"road - minor", 0x02E0F8F8},
    {"place-gray", 0x02181818},      {"water-blue", 0x02E8B868},    {"blue", 0x00800000},
    {"green", 0x00008000},           {"white", 0x00FFFFFF},         {"lite-water-text", 0x02FFA0A0},
};

}  // namespace

FTextColours::FTextColours() {
  GetItem().SetName(StrLoad(kIdsMapColours));
  // Ids repeat, since "coastline", "drain" and "coast" all have 0x02A46036, so an id does not
  // identify one entry.
  for (const TextColour& colour : kTextColours) AddItem(static_cast<LONG>(colour.colour), CString(colour.name), FALSE);
}

COLORREF FTextColours::FindColour(const CString& name) const {
  const FItem* item = FindByName(name, FALSE);
  // The cast turns -1 into 0xFFFFFFFF, which stays distinct from white, 0x00FFFFFF.
  return item ? static_cast<COLORREF>(item->GetId()) : static_cast<COLORREF>(-1);
}
