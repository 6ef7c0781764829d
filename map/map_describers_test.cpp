#include "map/map_describers.h"

#include <gtest/gtest.h>

#include "app/oro_application.h"
#include "map/backdrop_entity.h"
#include "map/backdrop_keyword_tables.h"
#include "map/map_document.h"
#include "map/oro_feature.h"
#include "map/oro_layer.h"
#include "map/string_ids.h"
#include "graphics/test_application.h"
#include "platform/testing/program_folder.h"

namespace {

// A feature of a display name and pixel geometry of the test's choosing.
class NamedFeature : public ROroFeature {
 public:
  NamedFeature(const CString& displayName, const FGridPoint& position) : ROroFeature(nullptr, position, nullptr) {
    displayName_ = displayName;
  }
  void Place(const FPoint& point, const FRect& rect) { SetPixelGeometry(point, rect); }
};

TEST(MapDescribers, LayersFeaturesAndSublayerItems) {
  ROroApplication app("Skorvelan");
  EXPECT_EQ(StrDescribeMapLayer(nullptr), "<null>");
  EXPECT_EQ(StrDescribeMapFeature(nullptr), "<null>");

  // The id, the name, the flags as a signed integer.
  ROroLayer layer(nullptr, kIdsUserLayer, 0);
  EXPECT_EQ(StrDescribeMapLayer(&layer), "<[9352] 'User' [0]>");
  layer.SetLayerFlags(kLayerNeverHidden | 0x10000000);
  EXPECT_EQ(StrDescribeMapLayerFields(layer), "<[9352] 'User' [-1879048192]>");

  // Not yet scaled: no pixel geometry.
  NamedFeature loose("", FGridPoint(10, 10));
  EXPECT_EQ(StrDescribeMapFeature(&loose), "<'' (E:10.00 N:10.00) (null,null - null,null) (null,null)>");
  NamedFeature lake("Lake", FGridPoint(1500, 2500));
  lake.Place(FPoint(10, 20), FRect(5, 15, 15, 25));
  EXPECT_EQ(StrDescribeMapFeatureFields(lake), "<'Lake' (E:1500.00 N:2500.00) (5,15 - 15,25) (10,20)>");
  // 92 characters joined: the first 37, "..." and the last 37.
  NamedFeature shore("Lake Constance northern shore reporting point", FGridPoint(1500, 2500));
  shore.Place(FPoint(10, 20), FRect(5, 15, 15, 25));
  EXPECT_EQ(StrDescribeMapFeature(&shore), "<'Lake Constance northern shore report....00 N:2500.00) (5,15 - 15,25) (10,20)>");

  // The key's high and low words, the name from the document's key table.
  ROroDocument document;
  document.GetSublayerKeys().CopyFrom(FBackdropSublayerKeys());
  app.SetDefaultDocument(&document);
  EXPECT_EQ(StrDescribeBkdropSublyrItem(FBkdropSublyrItem(0x6503E8)), "<[101 1000] 'pop text - S town'>");
  EXPECT_EQ(StrDescribeBkdropSublyrItem(FBkdropSublyrItem(0x12D0051)), "<[301 81] ''>");
  // A backdrop entity: the drawing entity's name, flags (a new one is built), kind, commands and
  // children, then the item of its sublayer key.
  EXPECT_EQ(StrDescribeBackdropEntity(nullptr), "<null>");
  FBackdropEntity town(263, nullptr, nullptr, "Alton");
  town.SetSublayerKey(0x6503E8);
  EXPECT_EQ(StrDescribeBackdropEntity(&town), "<'Alton' [x00000001] [0 263] [0] [0] [101 1000] 'pop text - S town'>");
  app.SetDefaultDocument(nullptr);
}

class MapDescriberReports : public platform::testing::ProgramFolderTest {
 protected:
  MapDescriberReports() { app.StartLog(CString(programFolder.File("log.txt"))); }
  std::string Log() const { return messages_testing::ReadBytes(programFolder.File("log.txt")); }
  ROroApplication app{"Skorvelan"};
};

TEST_F(MapDescriberReports, AFontLookupWithoutAContextNamesTheLayer) {
  ROroLayer layer(nullptr, kIdsUserLayer, 0);
  EXPECT_EQ(layer.FindLabelFont(nullptr, FULarge(10, 18)), nullptr);
  // The ratio's high and low words, then the layer.
  EXPECT_NE(Log().find("E0502  Error detail: [18] [10] <[9352] 'User' [0]>"), std::string::npos) << Log();
}

}  // namespace
