/*
 * Exercises the chart manager against real files in a program folder: loading definitions, reading
 * and writing settings, and switching charts. Warnings are checked as message texts drawn from
 * TakeBoxes, and written settings by reading the definitions file back. For the switching test a
 * recording backdrop is installed through the factory and counts its calls in one shared record,
 * which that test clears before it starts.
 */
#include "charts/chart_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "charts/chart.h"
#include "charts/chart_backdrop.h"
#include "charts/chart_test_support.h"
#include "charts/chart_tile_manager.h"
#include "foundation/file.h"
#include "foundation/heap.h"
#include "foundation/profile_map.h"
#include "foundation/string_list.h"

namespace {

// Zulu and Alpha are valid, and Default has an empty definition, which is accepted too. Broken has
// Zulu's figures except for the last pair, 512 instead of 3072, and is rejected. Names are
// deliberately not in alphabetical order, so that a sorted list would fail the order check.
constexpr char kDefinitions[] =
    "[Zulu]\r\nDefinition = Zulu,2,(0,0),(0,0),300000,200000,100000,100000,3072,3072\r\nWaypoints = zulu.wpt\r\n\r\n"
    "[Default]\r\nDefinition =\r\n\r\n"
    "[Broken]\r\nDefinition = Broken,2,(0,0),(0,0),300000,200000,100000,100000,512,512\r\n\r\n"
    "[Alpha]\r\nDefinition = Alpha,2,(0,0),(0,0),100000,100000,100000,100000,3072,3072\r\n\r\n";

// Binary mode keeps the "\r\n" line ends, so the result can be compared with kDefinitions byte for
// byte. A file that cannot be opened gives an empty string.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A backdrop that records what the chart asks of it.
struct BackdropRecord {
  int made = 0;
  int reloads = 0;
  int tableReloads = 0;
};
// Shared by the factory and the backdrops it makes, so the counts add up over all charts; a test
// using it has to reset it first.
BackdropRecord record;

class RecordingBackdrop : public FChartBackdrop {
 public:
  BOOL Reload(const CString& path) override {
    ++record.reloads;
    path_ = path;
    return TRUE;
  }
  // Leaves path_ alone, so the backdrop still reports the file of its last full Reload.
  BOOL ReloadTablesOnly() override {
    ++record.tableReloads;
    return TRUE;
  }
  CString GetFilePath() const override { return path_; }

 private:
  CString path_;
};

std::unique_ptr<FChartBackdrop> MakeRecordingBackdrop(FChart&) {
  ++record.made;
  return std::make_unique<RecordingBackdrop>();
}

class ChartManagerTest : public ChartTest {
 protected:
  // The factory is global state: left in place, it would hand recording backdrops to later tests.
  void TearDown() override { SetChartBackdropFactory(nullptr); }
  std::string definitions = programFolder.File("charts.ini");
};

TEST_F(ChartManagerTest, LoadsValidChartsInTheFilesOrder) {
  WriteFile("charts.ini", kDefinitions);
  // The path differs from the file on disk in case only, so loading depends on the path being
  // resolved first.
  FChartManager manager(programFolder.File("Charts.ini").c_str(), programFolder.Path().c_str(), "charts");
  ASSERT_TRUE(manager.Load());
  FStringList names;
  manager.GetChartList().GetChartNames(names);
  ASSERT_EQ(names.GetCount(), 3);
  EXPECT_EQ(CString(names.GetAt(static_cast<int>(0))), "Zulu");
  EXPECT_EQ(CString(names.GetAt(static_cast<int>(1))), "Default");
  EXPECT_EQ(CString(names.GetAt(static_cast<int>(2))), "Alpha");
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "E0811  Chart definition error - chart 'Broken' contains invalid attributes");
  EXPECT_EQ(manager.GetChartList().FindChart("zulu", TRUE), nullptr);  // exact
  EXPECT_NE(manager.GetChartList().FindChart("Alpha", FALSE), nullptr);  // by folder

  // Per-chart settings: nothing without a current chart, then the current chart's section,
  // rewritten into the file found on disk.
  EXPECT_EQ(manager.ReadChartString("Waypoints", "fallback"), "");
  // The refused write must leave no trace: "Start" gets its value only after a chart is selected.
  EXPECT_FALSE(manager.WriteChartString("Start", "x"));
  ASSERT_TRUE(manager.Select("zulu", FALSE));
  EXPECT_EQ(manager.ReadChartString("Waypoints", ""), "zulu.wpt");
  EXPECT_EQ(manager.ReadChartString("Missing", "fallback"), "fallback");
  FStringList list;
  list.Append("track");
  list.Append("photo");
  ASSERT_TRUE(manager.WriteChartList("Start", list));
  FStringList back;
  manager.ReadChartList("Start", "", back);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(CString(back.GetAt(static_cast<int>(1))), "photo");
  EXPECT_NE(ReadWhole(definitions).find("Start = (track,photo)"), std::string::npos);
  // A write to the unresolved path would have created a second file. The check relies on a file
  // system that tells case apart.
  EXPECT_FALSE(std::filesystem::exists(programFolder.File("Charts.ini")));
}

TEST_F(ChartManagerTest, WithoutTheFileShowsE0701) {
  FChartManager manager(definitions.c_str(), programFolder.Path().c_str(), "charts");
  // A missing file still counts as a successful Load, with an empty list and one warning.
  ASSERT_TRUE(manager.Load());
  EXPECT_EQ(manager.GetChartList().GetCount(), 0);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "E0701  Profile load error - unable to load the initialisation file '" + definitions + "'");
}

TEST_F(ChartManagerTest, AFileThatCouldNotBeReadIsNeverOverwritten) {
  WriteFile("charts.ini", kDefinitions);
  FChartManager manager(definitions.c_str(), programFolder.Path().c_str(), "charts");
  {
    FFile holder(definitions.c_str());  // opens are exclusive: the manager cannot read it
    ASSERT_TRUE(holder.OpenForReading());
    ASSERT_TRUE(manager.Load());
  }
  // The holder is gone by now, so the file could be written again; its unchanged text at the end
  // is due to the manager holding back, not to the lock.
  EXPECT_EQ(manager.GetChartList().GetCount(), 0);
  // The flight document adds the built-in chart; its settings then stay in memory only.
  auto fallback = std::make_unique<FChart>(&manager, "Default");
  ASSERT_TRUE(fallback->ParseDefinition(""));
  manager.GetChartList().Append(std::move(fallback));
  ASSERT_TRUE(manager.Select("Default", FALSE));
  EXPECT_FALSE(manager.WriteChartString("Start", "x"));
  // The write returned FALSE, yet the value is readable: it reached the profile in memory.
  EXPECT_EQ(manager.ReadChartString("Start", ""), "x");
  EXPECT_EQ(ReadWhole(definitions), kDefinitions);
}

TEST_F(ChartManagerTest, SelectsLoadsAndKeepsTheCurrentChartOnAnUnknownName) {
  WriteFile("charts.ini", kDefinitions);
  // Only Zulu gets a layer file, so the counts can tell a chart with a backdrop file from one
  // without.
  std::filesystem::create_directories(programFolder.File("Zulu/Tiles"));
  WriteFile("Zulu/Tiles/backdrop Z230b.lyr", "layer");
  SetChartBackdropFactory(MakeRecordingBackdrop);
  record = {};
  const std::string log = programFolder.File("log.txt");
  ASSERT_TRUE(app.StartLog(log.c_str()));
  FChartManager manager(definitions.c_str(), programFolder.Path().c_str(), "charts");
  ASSERT_TRUE(manager.Load());
  // Discards the warning about Broken, so that the later count of one box covers the unknown name
  // alone.
  TakeBoxes();
  // An empty name succeeds without selecting anything, even while no chart is current.
  EXPECT_TRUE(manager.Select("", TRUE));
  EXPECT_EQ(manager.GetCurrentChart(), nullptr);

  ASSERT_TRUE(manager.Select("ZULU", TRUE));
  // The pointer stays good through the later selections, because the list owns the charts and
  // Select removes none of them.
  FChart* zulu = manager.GetCurrentChart();
  ASSERT_NE(zulu, nullptr);
  EXPECT_TRUE(zulu->GetHeap()->HasHeap());
  EXPECT_EQ(zulu->GetTileManager()->GetTileCount(), 6);
  EXPECT_EQ(record.made, 1);
  EXPECT_EQ(record.reloads, 1);
  EXPECT_EQ(zulu->GetBackdrop()->GetFilePath(), zulu->GetBackdropPath());

  // The same name again: unloaded and loaded, the backdrop's tables read again only.
  ASSERT_TRUE(manager.Select("Zulu", TRUE));
  // Still 1: the backdrop object outlives the unload and is used again.
  EXPECT_EQ(record.made, 1);
  EXPECT_EQ(record.tableReloads, 1);

  EXPECT_FALSE(manager.Select("Nowhere", TRUE));
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "E0450  Chart Selection Error - attempt to select unknown chart 'Nowhere'");
  EXPECT_EQ(manager.GetCurrentChart(), zulu);
  EXPECT_TRUE(zulu->GetHeap()->HasHeap());  // still loaded

  ASSERT_TRUE(manager.Select("Alpha", TRUE));
  // Selecting another chart released Zulu's heap, whereas the unknown name before it did not.
  EXPECT_FALSE(zulu->GetHeap()->HasHeap());
  EXPECT_EQ(zulu->GetTileManager()->GetTileCount(), 6);  // tiles stay
  EXPECT_EQ(record.made, 2);  // Alpha's backdrop, with no file to read
  EXPECT_EQ(record.reloads, 1);
  // Logged for the file read only.
  const std::string text = ReadWhole(log);
  const std::string loaded = "I0092  Layer 'backdrop' loaded from file '";
  const auto first = text.find(loaded);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(text.find("Zulu/Tiles/backdrop Z230b.lyr'", first), std::string::npos);
  // Searching on from just past the first match proves there is one such line: neither the
  // tables-only reload nor Alpha's backdrop added another.
  EXPECT_EQ(text.find(loaded, first + 1), std::string::npos);
}

}  // namespace
