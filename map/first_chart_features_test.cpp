// The first chart's vector backdrop drawn through the backdrop layer's features at a chart
// scale and at a tile scale: sea, land and lakes stand where the chart's sources put them, and
// the place names with their spots stand at their places.
// With SKORVELAN_PICTURES set the two drawings are saved there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "charts/chart.h"
#include "charts/chart_tile_manager.h"
#include "drawing/text_command.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "map/backdrop.h"
#include "map/backdrop_features.h"
#include "map/backdrop_layer.h"
#include "map/backdrop_style.h"
#include "map/backdrop_text_features.h"
#include "map/first_chart.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/window_snapshot.h"
#define LAYER_FIXTURE_SCRIPT SKORVELAN_SOURCE_DIR "/map/layer_file_fixtures.py"
#include "map/test_backdrops.h"

namespace {

constexpr LONG kFeaturesLandKey = 0x00640014;
constexpr LONG kFeaturesSeaKey = 0x00050014;

struct FeaturePlace {
  const char* name;
  LONG easting;
  LONG northing;
  bool land;
};

class FirstChartFeatures : public ::testing::Test {
 protected:
  FirstChartFeatures() : chart_(first_chart::kFolder) {
    first_chart::FillTables(started_.document);
    chart_.ParseDefinition(first_chart::kDefinition);
    chart_.GetTileManager()->BuildTiles(CString());
    backdrop_ = std::make_unique<FBackdrop>(&chart_, "");
  }

  // The layer's features drawn into a target of the size over the grid rectangle.
  void Draw(const FGridRect& area, int width, int height, const char* picture) {
    target_ = std::make_unique<graphics_testing::ColourDC>(width, height, RGB(255, 0, 255));
    view_ = std::make_unique<ROroTransform>(area, FRect(0, 0, width, height), &chart_, 0.0);
    ROroContext context(target_->dc, view_.get(), 0);
    layer_.Prepare(&context);
    layer_.DrawFeatures(&context, FRect(0, 0, width, height));
    scheme_ = GetBackdropScheme(&context);
    if (const char* folder = std::getenv("SKORVELAN_PICTURES"))
      platform::testing::SaveDCPng(target_->image.dc, std::string(folder) + "/" + picture);
  }
  void ExpectPlaces(std::initializer_list<FeaturePlace> places) const {
    const COLORREF land = started_.document.GetBackdropColour(scheme_, kFeaturesLandKey, 0);
    const COLORREF sea = started_.document.GetBackdropColour(scheme_, kFeaturesSeaKey, 0);
    for (const FeaturePlace& place : places) {
      const FPoint pixel = view_->GridToPixel(FDecPoint(place.easting, place.northing));
      EXPECT_EQ(target_->image.At(pixel.x, pixel.y), place.land ? land : sea) << place.name;
    }
  }

  BackdropApplication started_;
  FChart chart_;
  std::unique_ptr<FBackdrop> backdrop_;
  FBackdropLayer layer_{nullptr, 0};
  std::unique_ptr<graphics_testing::ColourDC> target_;
  std::unique_ptr<ROroTransform> view_;
  CString scheme_;
};

// The placed text point features whose text is the name.
std::vector<const FTextpointFeature*> PlacedNames(const ROroLayer& layer, const CString& name) {
  std::vector<const FTextpointFeature*> found;
  for (FFeatureCursor cursor(&layer.GetFeatures()); cursor.Next();) {
    FFeatureList all;
    cursor.GetCurrentFeature()->CollectDescendants(all);
    for (int i = 0; i < static_cast<int>(all.GetCount()); ++i) {
      const auto* point = dynamic_cast<const FTextpointFeature*>(all.GetFeatureAt(i));
      if (point && !point->GetPixelRect().IsUndefined() && point->GetTextCommand()->GetTextLines().GetHead() == name)
        found.push_back(point);
    }
  }
  return found;
}

TEST_F(FirstChartFeatures, CoastLandAndSeaStandWhereTheyAreAtTwoScales) {
  const BOOL read = backdrop_->Reload(
      platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/data/Charts/SEngland/Tiles/backdrop Z230b.lyr").c_str(),
      FBackdrop::kReloadClear, nullptr);
  for (const std::string& box : BoxTexts()) ADD_FAILURE() << box;
  ASSERT_TRUE(read);
  backdrop_->BuildFeatures(&layer_, nullptr);
  ASSERT_GT(layer_.GetFeatureCount(), 0);

  // The whole chart, 625 m a pixel: the chart images.
  Draw(chart_.GetGridRect(), 960, 480, "first_chart_features.png");
  ExpectPlaces({{"Exmoor", 280000, 140000, true},
                {"Salisbury Plain", 410000, 145000, true},
                {"English Channel", 400000, 40000, false},
                {"Thames estuary, off Southend", 600000, 183000, false},
                {"Bristol Channel", 260000, 170000, false}});

  // Round the Isle of Wight at 128 m a pixel: the tile images.
  Draw(FGridRect(FGridPoint(420000, 115000), FGridPoint(420000 + 640 * 128, 115000 - 400 * 128)), 640, 400,
       "first_chart_features_wight.png");
  ExpectPlaces({{"Isle of Wight, centre", 450000, 85000, true},
                {"The Solent", 440000, 95000, false},
                {"Channel south of the island", 450000, 70000, false},
                {"New Forest", 430000, 105000, true}});
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(FirstChartFeatures, PlaceNamesStandRightOfTheirSpotsAtTheTileScale) {
  ASSERT_TRUE(backdrop_->Reload(
      platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/data/Charts/SEngland/Tiles/backdrop Z230b.lyr").c_str(),
      FBackdrop::kReloadClear, nullptr));
  backdrop_->BuildFeatures(&layer_, nullptr);
  Draw(FGridRect(FGridPoint(420000, 115000), FGridPoint(420000 + 640 * 128, 115000 - 400 * 128)), 640, 400,
       "first_chart_names_wight.png");
  const COLORREF land = started_.document.GetBackdropColour(scheme_, kFeaturesLandKey, 0);
  const COLORREF sea = started_.document.GetBackdropColour(scheme_, kFeaturesSeaKey, 0);
  for (const char* name : {"Newport", "Ryde", "Sandown"}) {
    const std::vector<const FTextpointFeature*> placed = PlacedNames(layer_, name);
    // One text scale serves the map's scale: each name once.
    ASSERT_EQ(placed.size(), 1u) << name;
    const FRect text = placed[0]->GetPixelRect();
    const FRect spot = placed[0]->GetSymbolRect();
    ASSERT_FALSE(spot.IsUndefined()) << name;
    // The spot's centre is drawn over the land, and the name begins right of the spot.
    const FPoint centre = spot.Centre();
    EXPECT_NE(target_->image.At(centre.x, centre.y), land) << name;
    EXPECT_GE(text.left, centre.x) << name;
    int inked = 0;
    for (LONG y = text.top; y < text.bottom; ++y)
      for (LONG x = text.left; x < text.right; ++x)
        if (const COLORREF c = target_->image.At(x, y); c != land && c != sea) ++inked;
    EXPECT_GT(inked, 10) << name;
  }
  // The whole chart at 625 m a pixel: the names of another text scale, still each once.
  Draw(chart_.GetGridRect(), 960, 480, "first_chart_names.png");
  EXPECT_EQ(PlacedNames(layer_, "London").size(), 1u);
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
