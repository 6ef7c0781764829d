// The first chart: made the same twice and as committed in data/, staged as make run stages it,
// loaded through the flight document's chart manager and the backdrop, and its authored tables.
#include "map/first_chart.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "charts/chart_backdrop.h"
#include "charts/chart_test_support.h"
#include "charts/flight_chart_manager.h"
#include "drawing/text_command.h"
#include "foundation/definition_set.h"
#include "foundation/nested_csv_list.h"
#include "foundation/profile_map.h"
#include "geo/projection.h"
#include "geo/scale.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "graphics/symbol_image.h"
#include "map/backdrop.h"
#include "map/backdrop_entity.h"
#include "map/backdrop_keyword_tables.h"
#include "map/backdrop_layer.h"
#include "map/backdrop_style.h"
#include "map/map_document.h"
#include "map/staged_first_chart_test_support.h"
#include "map/world_chart.h"
#include "platform/sys/paths.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/temporary_folder.h"
#include "platform/testing/window_snapshot.h"

namespace {

using namespace backdrop_kinds;
using platform::testing::TemporaryFolder;

const std::string kData = SKORVELAN_SOURCE_DIR "/data";
const std::string kSources = SKORVELAN_SOURCE_DIR "/tools/first_chart/sources.txt";
const std::string kWorldSources = SKORVELAN_SOURCE_DIR "/tools/first_chart/world_sources.txt";
const std::string kBackdrop = "Charts/SEngland/Tiles/backdrop Z230b.lyr";
const std::string kWorldBackdrop = "Charts/World/Tiles/backdrop Z230b.lyr";

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stored tables' XML first lines, in the file's order.
std::vector<std::string> TableHeaders(const std::string& bytes) {
  std::vector<std::string> headers;
  for (std::size_t at = bytes.find("<table"); at != std::string::npos; at = bytes.find("<table", at + 1))
    headers.push_back(bytes.substr(at, bytes.find('\0', at) - at));
  return headers;
}

// Sources of a coast and a town, for a chart whose backdrop the test does not compare.
void WriteSmallSources(const std::string& path) {
  std::ofstream(path) << "polygon land\n-1.2 50.9\n-0.8 50.9\n-0.8 51.2\n-1.2 50.9\n"
                         "place 20000 -1.0 51.0 Sometown\n";
}

// tools/make-first-chart makes the first chart, then the world chart, which adds its section to
// the definitions the first started. Each chart is made twice in one process: the second making
// follows what the first left behind.
TEST_F(FirstChartTest, MadeTheSameTwiceAndAsCommitted) {
  TemporaryFolder first;
  TemporaryFolder second;
  for (const TemporaryFolder* folder : {&first, &second})
    ASSERT_TRUE(first_chart::Make(platform::testing::FixtureCopy(kSources).c_str(), folder->Path().c_str()));
  for (const std::string& name : {std::string("profile.ini"), kBackdrop}) {
    const std::string made = Bytes(first.File(name));
    ASSERT_FALSE(made.empty()) << name;
    EXPECT_TRUE(made == Bytes(second.File(name))) << name << " differs between two runs";
    EXPECT_TRUE(made == Bytes(kData + "/" + name)) << name << " is not what the tool makes: run tools/make-first-chart";
  }
  EXPECT_TRUE(std::filesystem::is_directory(first.File("Charts/SEngland/Refdata")));
  // What the charts commit stays small.
  std::uintmax_t committed = std::filesystem::file_size(kSources) + std::filesystem::file_size(kWorldSources);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kData + "/Charts"))
    if (entry.is_regular_file()) committed += entry.file_size();
  EXPECT_LT(committed, 20u << 20);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>());
}

// The world chart made into the folder as the tool makes it, after the first chart. The first
// chart's section of the definitions is its name and definition whatever its sources, so small
// sources start the file as the whole chart's do.
bool MakeWorldChart(const TemporaryFolder& folder) {
  WriteSmallSources(folder.File("sources.txt"));
  return first_chart::Make(folder.File("sources.txt").c_str(), folder.Path().c_str()) &&
         world_chart::Make(platform::testing::FixtureCopy(kWorldSources).c_str(), folder.Path().c_str());
}

// The process's first making of the world chart: the test of what it makes makes it, and the test
// of a second making compares with it (making it first when run alone).
struct WorldChartMaking {
  TemporaryFolder folder;
  bool made = false;
};
const WorldChartMaking& FirstWorldChartMaking() {
  static WorldChartMaking making;
  static const bool once = (making.made = MakeWorldChart(making.folder), true);
  (void)once;
  return making;
}

TEST_F(FirstChartTest, TheWorldChartIsMadeAsCommitted) {
  const WorldChartMaking& first = FirstWorldChartMaking();
  ASSERT_TRUE(first.made);
  for (const std::string& name : {std::string("charts.ini"), kWorldBackdrop}) {
    const std::string made = Bytes(first.folder.File(name));
    ASSERT_FALSE(made.empty()) << name;
    EXPECT_TRUE(made == Bytes(kData + "/" + name)) << name << " is not what the tool makes: run tools/make-first-chart";
  }
  EXPECT_TRUE(std::filesystem::is_directory(first.folder.File("Charts/World/Refdata")));
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>());
}

TEST_F(FirstChartTest, TheProfileKeepsItsOtherKeysWhateverTheSources) {
  TemporaryFolder kept;
  std::ofstream(kept.File("profile.ini")) << "[PATHS]\nLogbook = /x/Logbook.lbk\n[CHART]\nSelection = Default\n";
  WriteSmallSources(kept.File("sources.txt"));
  ASSERT_TRUE(first_chart::Make(kept.File("sources.txt").c_str(), kept.Path().c_str()));
  FProfileMap profile;
  ASSERT_TRUE(profile.Load(kept.File("profile.ini").c_str(), FALSE));
  EXPECT_EQ(profile.GetString("PATHS", "Logbook", ""), "/x/Logbook.lbk");
  EXPECT_EQ(profile.GetString("CHART", "Selection", ""), first_chart::kName);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>());
}

// A second making in the process follows what the first left behind. It stands two tests after
// the first making's test, so that the binary's two shards (test j in shard j % 2) run both in
// one process and the first making is shared, as the suite has it.
TEST_F(FirstChartTest, TheWorldChartIsMadeTheSameASecondTime) {
  const WorldChartMaking& first = FirstWorldChartMaking();
  ASSERT_TRUE(first.made);
  TemporaryFolder second;
  ASSERT_TRUE(MakeWorldChart(second));
  for (const std::string& name : {std::string("charts.ini"), kWorldBackdrop}) {
    const std::string made = Bytes(first.folder.File(name));
    ASSERT_FALSE(made.empty()) << name;
    EXPECT_TRUE(made == Bytes(second.File(name))) << name << " differs between two runs";
  }
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>());
}

TEST_F(FirstChartTest, TablesUseKnownKeysModelsColoursAndFonts) {
  first_chart::FillTables(document);
  FDefinitionSet& sublayers = document.GetSublayerDefinitions();
  const FBackdropSublayerKeys keys;
  const int steps = static_cast<int>(document.GetMapScales().GetCount());
  ASSERT_EQ(steps, 9);
  std::set<std::string> models;
  for (FItemDefinitionCursor cursor(&sublayers); cursor.Next();) {
    const CString key = cursor.GetCurrentField(0);
    EXPECT_NE(cursor.GetCurrentId(), 0) << key;
    EXPECT_EQ(keys.FindIdByName(key, TRUE), cursor.GetCurrentId()) << key;
    const CString model = cursor.GetCurrentField(1);
    models.insert(model.GetString());
    EXPECT_TRUE(model == "POLYGON" || model == "POLYLINE" || model == "TEXTPOINT") << key;
    EXPECT_EQ(FNestedCSVList(cursor.GetCurrentField(2), FALSE, TRUE).GetCount(), steps) << key;
    const FNestedCSVList widths(cursor.GetCurrentField(7), FALSE, TRUE);
    ASSERT_EQ(widths.GetCount(), steps) << key;
    const FNestedCSVList colours(cursor.GetCurrentField(5), FALSE, TRUE);
    ASSERT_GT(colours.GetCount(), 0) << key;
    for (int i = 0; i < colours.GetCount(); ++i)
      for (const char* scheme : {"track", "briefing", "photo"})
        EXPECT_NE(document.GetSchemeColour(scheme, colours.GetAt(i)), static_cast<COLORREF>(-1))
            << key << " " << colours.GetAt(i) << " in " << scheme;
    if (model != "TEXTPOINT") continue;
    for (int step = 0; step < steps; ++step) {
      const FNestedCSVList look(widths.GetAt(step), FALSE, TRUE);
      ASSERT_EQ(look.GetCount(), 3) << key;
      EXPECT_TRUE(document.GetMapFonts().GetItems().ContainsName(look.GetAt(0), TRUE)) << key << " " << look.GetAt(0);
    }
  }
  EXPECT_EQ(models.size(), 3u);
  for (const char* key : {"relief - sea", "relief - land 0000", "admin - coast", "pop text - S town", "pop text - L urban"})
    EXPECT_FALSE(sublayers.GetDefinitionByKey(key).IsEmpty()) << key;
  EXPECT_EQ(document.GetSchemeColour("track", "sea"), RGB(163, 196, 222));
  EXPECT_EQ(document.GetSchemeColour("briefing", "sea"), RGB(206, 225, 240));
}

TEST_F(StagedFirstChartTest, StagingKeepsTheDefinitionsAndRenewsTheChartFiles) {
  FProfileMap profile;
  ASSERT_TRUE(profile.Load(programFolder.File("profile.ini").c_str(), FALSE));
  EXPECT_EQ(profile.GetString("CHART", "Selection", ""), first_chart::kName);
  EXPECT_EQ(profile.GetString("PATHS", "Logbook", ""), programFolder.File("Logbook.lbk").c_str());
  EXPECT_TRUE(Bytes(programFolder.File(kBackdrop)) == Bytes(kData + "/" + kBackdrop));

  // The program writes per-chart settings into the staged definitions; a chart file older than
  // data/'s is replaced.
  const std::string definitions = programFolder.File("charts.ini");
  std::ofstream(definitions, std::ios::app) << "Zoom = 64\r\n";
  const std::string changed = Bytes(definitions);
  const std::string backdrop = programFolder.File(kBackdrop);
  std::ofstream(backdrop, std::ios::trunc) << "old";
  std::filesystem::last_write_time(
      backdrop, std::filesystem::last_write_time(kData + "/" + kBackdrop) - std::chrono::hours(24));
  ASSERT_EQ(Stage(), 0);
  EXPECT_EQ(Bytes(definitions), changed);
  EXPECT_TRUE(Bytes(backdrop) == Bytes(kData + "/" + kBackdrop));
}

TEST_F(StagedFirstChartTest, TheChartLoadsWithItsBackdropAndTables) {
  ASSERT_TRUE(document.LoadData());
  FFlightChartManager* manager = document.GetChartManager();
  ASSERT_TRUE(manager);
  FChart* chart = manager->GetCurrentChart();
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->GetName(), first_chart::kName);
  EXPECT_EQ(chart->GetProjectionId(), 0);
  EXPECT_EQ(chart->GetColumnCount(), 6);
  EXPECT_EQ(chart->GetRowCount(), 3);
  std::set<std::string> names;
  for (int row = 0; row < chart->GetRowCount(); ++row)
    for (int column = 0; column < chart->GetColumnCount(); ++column)
      names.insert(chart->GetTileGridName(column, row, CString()).GetString());
  EXPECT_EQ(names.size(), 18u);
  EXPECT_EQ(chart->GetTileGridName(0, 0, CString()), "W03N04A");
  EXPECT_TRUE(document.ValidateTables());

  const std::string log = Bytes(programFolder.File("log.txt"));
  EXPECT_NE(log.find("I0094  Charts Loaded"), std::string::npos) << log;
  EXPECT_NE(log.find("I0092  Layer 'backdrop' loaded from file '" + programFolder.File(kBackdrop) + "'"), std::string::npos)
      << log;
  for (const std::string& box : TakeBoxes()) EXPECT_EQ(box.rfind("W0721", 0), 0u) << box;

  // The whole file was read, and every sublayer is bound to the chart or to its tile.
  const auto* backdrop = dynamic_cast<FBackdrop*>(chart->GetBackdrop());
  ASSERT_TRUE(backdrop);
  const std::string bytes = Bytes(programFolder.File(kBackdrop));
  ASSERT_EQ(bytes.substr(0, 4), std::string("LY\x03\0", 4));
  EXPECT_EQ(bytes.substr(54, 9), std::string("backdrop\0", 9));
  EXPECT_EQ(bytes[52] | bytes[53] << 8, 0) << "the national grid";
  const int stored = static_cast<unsigned char>(bytes[46]) | static_cast<unsigned char>(bytes[47]) << 8;
  EXPECT_EQ(backdrop->CountEntities(), stored);
  FPointerList tiles;
  backdrop->CollectByKind(tiles, kTilePolySublayer, 0, 0);
  FPointerList textTiles;
  backdrop->CollectByKind(textTiles, kTileTextSublayer, 0, 0);
  ASSERT_GT(tiles.GetCount(), 0);
  ASSERT_GT(textTiles.GetCount(), 0);
  for (POSITION pos = tiles.GetHeadPosition(); pos;) {
    auto* tile = static_cast<FBackdropPolyEntity*>(FPointerList::ElementAt(tiles.GetNext(pos)));
    EXPECT_EQ(tile->GetChart(), chart);
    EXPECT_TRUE(tile->GetTile()) << tile->GetName();
  }
  for (POSITION pos = textTiles.GetHeadPosition(); pos;)
    EXPECT_TRUE(static_cast<FTileTextSublayer*>(FPointerList::ElementAt(textTiles.GetNext(pos)))->GetTile());

  // London: in the tile holding it, a text for each map scale, placed where it lies.
  FPointerList points;
  backdrop->CollectByKind(points, kTextpoint, 0, 0);
  const FBackdropEntity* london = nullptr;
  for (POSITION pos = points.GetHeadPosition(); pos && !london;) {
    auto* point = static_cast<const FBackdropEntity*>(FPointerList::ElementAt(points.GetNext(pos)));
    if (point->GetName() == "London") london = point;
  }
  ASSERT_TRUE(london);
  EXPECT_EQ(london->GetParent()->GetName(), "E01N03A");
  EXPECT_EQ(london->GetSublayerKey(), 0xCB03E8) << "pop text - L urban";
  EXPECT_EQ(london->GetCommandCount(), 9);
  const auto* text = dynamic_cast<const FTextCommand*>(london->GetTextCommandForScale(FScale(8, 1)));
  ASSERT_TRUE(text);
  const FGridPoint expected = app.FindProjection(0)->ToGrid(FGeoPoint(51.50853, -0.12574));
  EXPECT_NEAR(text->GetAnchorPoint().GetX(), expected.GetX(), 8);
  EXPECT_NEAR(text->GetAnchorPoint().GetY(), expected.GetY(), 8);
  EXPECT_EQ(text->GetTextLines().GetAt(static_cast<int>(0)), "London");

  // The land of that tile, read when first drawn.
  FPointerList images;
  backdrop->CollectByKind(images, kTilePolyImage, 0, 0);
  int landImages = 0;
  for (POSITION pos = images.GetHeadPosition(); pos;) {
    auto* image = static_cast<FTilePolyImage*>(FPointerList::ElementAt(images.GetNext(pos)));
    if (image->GetSublayerKey() != 0x640014 || image->GetParent()->GetName() != "E01N03A") continue;
    ++landImages;
    EXPECT_TRUE(image->ReloadOnDemand());
    EXPECT_GT(image->GetCommandCount(), 0);
  }
  EXPECT_EQ(landImages, 2);
}

TEST_F(StagedFirstChartTest, TheBackdropLayerShowsTheChartInItsOwnSchemesColours) {
  ASSERT_TRUE(document.LoadData());
  const FChart* chart = document.GetChartManager()->GetCurrentChart();
  ASSERT_TRUE(chart);
  TakeBoxes();
  graphics_testing::ColourDC target(240, 160, RGB(255, 255, 255));
  const ROroTransform view(chart->GetGridRect(), FRect(0, 0, 240, 160), chart, 0.0);
  ROroContext context(target.dc, &view, 0);
  FBackdropLayer layer(nullptr, 0);
  layer.Prepare(&context);
  layer.DrawFeatures(&context, FRect(0, 0, 240, 160));
  const CString scheme = GetBackdropScheme(&context);
  const COLORREF sea = document.GetBackdropColour(scheme, 0x50014, 0);
  EXPECT_NE(sea, static_cast<COLORREF>(-1)) << scheme.GetString();
  EXPECT_EQ(target.image.At(120, 80), sea) << "the chart's extent";
  EXPECT_EQ(target.image.At(120, 2), document.GetSchemeColour(scheme, "background")) << "the world around it";
  EXPECT_TRUE(layer.FindImage(kSpotSymbol) && layer.FindImage(kSpotSymbol)->GetBitmap());
  EXPECT_TRUE(layer.FindImage(kCairnSymbol) && layer.FindImage(kCairnSymbol)->GetBitmap());
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveDCPng(target.image.dc, std::string(folder) + "/first_chart_backdrop.png");
  EXPECT_TRUE(TakeBoxes().empty());
}

// An independent reading of the tables' first lines: Python's XML parser.
TEST(FirstChartFile, TableHeadersAreWellFormedXml) {
  const std::vector<std::string> headers = TableHeaders(Bytes(kData + "/" + kBackdrop));
  ASSERT_EQ(headers.size(), 2u);
  TemporaryFolder folder;
  const std::string lines = folder.File("headers.txt");
  std::ofstream out(lines);
  for (const std::string& header : headers) out << header << "\n";
  out.close();
  const std::string result = folder.File("result.txt");
  const std::string command =
      "python3 -c 'import sys, xml.etree.ElementTree as E\n"
      "for line in open(sys.argv[1]):\n"
      "  t = E.fromstring(line)\n"
      "  print(t.tag, \"|\", t.get(\"title\"), \"|\", t.get(\"columns\"))' '" + lines + "' > '" + result + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(Bytes(result),
            "table | sublayer definitions | sublayer,model,display,keywords,import,colours,options,widths\n"
            "table | backdrop colours | name,track,briefing,photo\n");
}

}  // namespace
