/*
 * Fills three fixed lists of colour pairs. The layer and track lists share one table and one
 * routine and differ in name and order: an order array picks rows, and the second colour of each
 * is brought to the wanted brightness before the pair is added. The airspace list is written out
 * directly, with plain RGB values and no brightness step.
 */
#include "foundation/colour_pair_lists.h"

#include "foundation/colour.h"
#include "foundation/string_ids.h"
#include "messages/str_build.h"

namespace {

// The palette-relative form of a colour (high byte 2), as the tables give them.
constexpr COLORREF PaletteRelative(BYTE r, BYTE g, BYTE b) { return 0x02000000u | RGB(r, g, b); }

// One table row: the light first colour, then the dark second one.
struct BasePair {
  BYTE r1, g1, b1, r2, g2, b2;
};

// The light colours move one channel by about 32 per row, so 24 rows close the hue circle. Row
// positions matter, since the order arrays refer to them by number.
constexpr BasePair kLayerPairs[24] = {
    {255, 128, 128, 64, 64, 0},   {255, 160, 128, 80, 0, 48},  {255, 192, 128, 32, 96, 0},
    {255, 224, 128, 112, 0, 16},  {255, 255, 128, 0, 128, 0},  {224, 255, 128, 112, 16, 0},
    {192, 255, 128, 0, 96, 32},   {160, 255, 128, 80, 48, 0},  {128, 255, 128, 0, 64, 64},
    {128, 255, 160, 48, 80, 0},   {128, 255, 192, 0, 32, 96},  {128, 255, 224, 16, 112, 0},
    {128, 255, 255, 0, 0, 128},   {128, 224, 255, 0, 80, 48},  {128, 192, 255, 32, 0, 96},
    {128, 160, 255, 0, 112, 16},  {128, 128, 255, 64, 0, 64},  {160, 128, 255, 0, 48, 80},
    {192, 128, 255, 96, 0, 32},   {224, 128, 255, 0, 16, 112}, {255, 128, 255, 128, 0, 0},
    {255, 128, 224, 16, 0, 112},  {255, 128, 192, 96, 32, 0},  {255, 128, 160, 48, 0, 80},
};

// Pair numbers (from 1) of the layer table, in the order of the track colours.
constexpr int kTrackOrder[24] = {13, 1, 5, 9, 17, 21, 3, 7, 11, 19, 23, 15, 2, 6, 10, 18, 22, 4, 8, 12, 20, 24, 16, 14};

// The base pairs in the given order, then each appended with its second colour brightened.
template <size_t N>
void AddBrightenedPairs(FColourPairList& list, const int (&order)[N], BYTE brightness) {
  FColourPairList base;
  for (int number : order) {
    // Numbers count from 1: 13 reads row 12, cyan with dark blue. A number outside 1 to 24 would
    // read beyond the table.
    const BasePair& p = kLayerPairs[number - 1];
    base.AddPair(PaletteRelative(p.r1, p.g1, p.b1), PaletteRelative(p.r2, p.g2, p.b2));
  }
  for (int i = 0; i < base.GetCount(); ++i) {
    const FColourPair pair = base.GetPairAt(i);
    // The first colour is passed on untouched, keeping its high byte of 2.
    list.AddPair(pair.GetFirst(), FColour(pair.GetSecond(), 255).VaryBrightness(brightness));
  }
}

// The table's own order, spelled out so that both lists can use the same routine.
constexpr int kLayerOrder[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};

}  // namespace

FLayerColours::FLayerColours(BYTE brightness) {
  GetItem().SetName(StrLoad(kIdsLayerColours));
  AddBrightenedPairs(*this, kLayerOrder, brightness);
}

FTrackColours::FTrackColours(BYTE brightness) {
  GetItem().SetName(StrLoad(kIdsTrackColours));
  AddBrightenedPairs(*this, kTrackOrder, brightness);
}

FAirLineColours::FAirLineColours() {
  GetItem().SetName(StrLoad(kIdsAirLineColours));
  AddPair(RGB(255, 255, 255), RGB(32, 32, 80));
  AddPair(RGB(128, 128, 128), RGB(128, 128, 128));
  AddPair(RGB(32, 32, 80), RGB(32, 32, 80));
}
