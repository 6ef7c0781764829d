/*
 * Checks the fixed colour lists by count, name and selected pairs. The layer list is tested
 * against table values, and the track list is then compared with the layer list, since both draw
 * on the same pairs.
 */
#include "foundation/colour_pair_lists.h"

#include <gtest/gtest.h>

#include "foundation/colour.h"
#include "messages/test_run.h"

namespace {

constexpr COLORREF kPaletteMarker = 0x02000000;

TEST(ColourPairLists, LayerAndTrackColoursBrightenTheSecondColours) {
  FTestRun run;
  const FLayerColours layer(40);
  EXPECT_EQ(layer.GetItem().GetName(), "layer colours");
  ASSERT_EQ(layer.GetCount(), 24);
  EXPECT_EQ(layer.GetPairAt(0).GetFirst(), kPaletteMarker | RGB(255, 128, 128));
  EXPECT_EQ(layer.GetPairAt(23).GetFirst(), kPaletteMarker | RGB(255, 128, 160));
  const FColourPair thirteen = layer.GetPairAt(12);
  EXPECT_EQ(thirteen.GetFirst(), kPaletteMarker | RGB(128, 255, 255));
  // The expected value is computed from the table's dark blue, which shows that the brightness
  // step was applied to the right row; the next check confirms the resulting brightness
  // independently.
  EXPECT_EQ(thirteen.GetSecond(), FColour(kPaletteMarker | RGB(0, 0, 128), 255).VaryBrightness(40));
  EXPECT_EQ(FColour(thirteen.GetSecond(), 255).GetBrightness(), 40);
  // A high byte of 2 marks a palette-relative colour.
  for (int i = 0; i < 24; ++i) EXPECT_EQ(layer.GetPairAt(i).GetFirst() >> 24, 2u) << i;

  const FTrackColours track(40);
  EXPECT_EQ(track.GetItem().GetName(), "track colours");
  ASSERT_EQ(track.GetCount(), 24);
  // The track order begins 13, 1 and ends with 14, which are layer indexes 12, 0 and 13.
  EXPECT_TRUE(track.GetPairAt(0).Equals(layer.GetPairAt(12)));
  EXPECT_TRUE(track.GetPairAt(1).Equals(layer.GetPairAt(0)));
  EXPECT_TRUE(track.GetPairAt(23).Equals(layer.GetPairAt(13)));

  const FAirLineColours air;
  EXPECT_EQ(air.GetItem().GetName(), "airspace line colours");
  ASSERT_EQ(air.GetCount(), 3);
  EXPECT_EQ(air.GetPairAt(0).GetFirst(), RGB(255, 255, 255));
  EXPECT_EQ(air.GetPairAt(0).GetSecond(), RGB(32, 32, 80));
  EXPECT_EQ(air.GetPairAt(1).GetFirst(), RGB(128, 128, 128));
  EXPECT_EQ(air.GetPairAt(2).GetSecond(), RGB(32, 32, 80));
}

}  // namespace
