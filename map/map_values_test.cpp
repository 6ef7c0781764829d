// The fixed colour-pair lists and altitude ranges.
#include <gtest/gtest.h>

#include "foundation/colour.h"
#include "graphics/application.h"
#include "map/altitude_range.h"
#include "map/colour_pair_lists.h"

namespace {

// A top byte of 2 is how Win32 marks a palette-relative COLORREF; the layer and track lists carry
// it, the airspace line list does not.
constexpr COLORREF kPaletteMarker = 0x02000000;

TEST(ColourPairLists, LayerAndTrackColoursBrightenTheSecondColours) {
  FApplication app;
  const FLayerColours layer(40);
  EXPECT_EQ(layer.GetItem().GetName(), "layer colours");
  ASSERT_EQ(layer.GetCount(), 24);
  EXPECT_EQ(layer.GetPairAt(0).GetFirst(), kPaletteMarker | RGB(255, 128, 128));
  EXPECT_EQ(layer.GetPairAt(23).GetFirst(), kPaletteMarker | RGB(255, 128, 160));
  // Index 12 is the thirteenth pair: its second colour starts as RGB(0, 0, 128) and is varied to
  // the constructor's 40, which reads back as its brightness.
  const FColourPair thirteen = layer.GetPairAt(12);
  EXPECT_EQ(thirteen.GetFirst(), kPaletteMarker | RGB(128, 255, 255));
  EXPECT_EQ(thirteen.GetSecond(), FColour(kPaletteMarker | RGB(0, 0, 128), 255).VaryBrightness(40));
  EXPECT_EQ(FColour(thirteen.GetSecond(), 255).GetBrightness(), 40);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(layer.GetPairAt(i).GetFirst() >> 24, 2u) << i;

  const FTrackColours track(40);
  EXPECT_EQ(track.GetItem().GetName(), "track colours");
  ASSERT_EQ(track.GetCount(), 24);
  // The track list has its own order: it opens with layer pair 12, goes on with layer pair 0 and
  // ends with layer pair 13.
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

TEST(AltitudeRange, TwoValuesAlwaysIncludeZeroAndTheMarkerUndefines) {
  constexpr auto kMarker = static_cast<LONG>(kLargeUndefined);
  // Zero widens the range where the values lie on one side of it, so 500 and 1200 give 0 to 1200,
  // while -20 and 300 already span it. The third case swaps the first one's values: their order
  // must not matter.
  const struct {
    LONG a, b, low, high;
  } cases[] = {{500, 1200, 0, 1200}, {-20, 300, -20, 300}, {1200, 500, 0, 1200}};
  for (const auto& c : cases) {
    const FAltitudeRange range(c.a, c.b);
    EXPECT_FALSE(range.IsUndefined());
    EXPECT_EQ(range.GetLowAltitude(), c.low) << c.a << " " << c.b;
    EXPECT_EQ(range.GetHighAltitude(), c.high) << c.a << " " << c.b;
  }
  // A pair of markers gives a range without the implied zero, so the first included value, 700,
  // becomes both ends.
  FAltitudeRange gathered(kMarker, kMarker);
  EXPECT_TRUE(gathered.IsUndefined());
  gathered.Include(700);
  EXPECT_EQ(gathered.GetLowAltitude(), 700);
  EXPECT_EQ(gathered.GetHighAltitude(), 700);
  gathered.IncludeRange(FAltitudeRange(-50, 900));
  EXPECT_EQ(gathered.GetLowAltitude(), -50);
  EXPECT_EQ(gathered.GetHighAltitude(), 900);
  // Including the marker discards what was gathered, so one undefined altitude undoes the whole
  // range.
  gathered.Include(kMarker);
  EXPECT_TRUE(gathered.IsUndefined());
  EXPECT_EQ(gathered.GetLowAltitude(), kMarker);
}

}  // namespace
