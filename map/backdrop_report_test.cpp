// The backdrop summary report read back from the report file: the title block, one block per
// chart sublayer in sublayer order with its columns, text scales, the closing heading, the
// progress it sends, and the entity trace lines.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "shapes/command.h"
#include "foundation/string_option.h"
#include "map/backdrop.h"
#include "map/backdrop_entity.h"
#include "map/string_ids.h"
#include "messages/private_messages.h"
#include "graphics/test_application.h"
#include "platform/testing/main_window_stand_in.h"
// Defined ahead of the include below so that the header sees it.
#define LAYER_FIXTURE_SCRIPT SKORVELAN_SOURCE_DIR "/map/layer_file_fixtures.py"
#include "map/test_backdrops.h"

namespace backdrop_report_test {

using platform::testing::TemporaryFolder;

// Strips the carriage return of Windows line ends, so the comparisons work with either kind. A
// final newline adds no empty entry, which the exact line counts in the tests rely on.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class BackdropReport : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the folder and the application already exist.
  // The report file is created empty, which lets a test read it even when no report was written.
  BackdropReport() {
    reportPath_ = folder_.File("report.txt");
    WriteBytes(reportPath_, "");
    FStringOption("PATHS", "Report", "").SetValue(reportPath_.c_str());
  }
  // Clears the switch that LoadWritesItWhenAsked turns on, so it is not left set for a later test.
  // The members are still alive while this body runs.
  ~BackdropReport() override { FStringOption("REPORTS", "Backdrop", "").SetValue(""); }

  std::vector<std::string> Report(FBackdrop& backdrop) {
    backdrop.Report(kIdsLoadWord, "C:/charts/north/backdrop.lyr");
    return Lines(ReadAll(reportPath_));
  }

  // Declared first and so destroyed last: the application outlives the folder and the chart.
  BackdropApplication started_;
  TemporaryFolder folder_;
  std::string reportPath_;
  BackdropChart north_{"north"};
};

TEST_F(BackdropReport, OnePolygonSublayerWithOneImage) {
  FBackdrop backdrop(&north_.chart, "");
  auto* sublayer = new FChartPolySublayer(backdrop_kinds::kChartPolySublayer, nullptr, &backdrop, "north.roads");
  backdrop.GetEntities().Add(sublayer);
  auto* image = AddChild<FChartPolyImage>(sublayer, backdrop_kinds::kChartPolyImage, "roads at 50");
  image->SetScale(FScale(50.0));
  image->MoveTo(FGridPoint(0, 0));
  image->AddLineTo(FGridPoint(1000, 0));
  image->AddLineTo(FGridPoint(1000, 1000));

  // Has to exist before the report runs, which looks up the main window at that point, and stay
  // until the message counts are read below.
  platform::testing::MainWindowStandIn frame;
  // Thirteen lines are expected: 5 of title block, 3 of sublayer frame, the heading, 2 rows, and 2
  // to close.
  const std::vector<std::string> lines = Report(backdrop);
  const std::string all = ReadAll(reportPath_);

  // Title block: a blank line, a rule, the framed title lines.
  ASSERT_GE(lines.size(), 12u) << all;
  EXPECT_EQ(lines[0], "");
  const std::size_t width = lines[1].size();
  EXPECT_EQ(lines[1], std::string(width, '/'));
  EXPECT_NE(lines[2].find("Backdrop Summary Report - north"), std::string::npos) << all;
  EXPECT_NE(lines[3].find("Action: load"), std::string::npos);
  EXPECT_NE(lines[4].find("Path: C:/charts/north/backdrop.lyr"), std::string::npos);
  const std::string heading = FBackdropPolyEntity::GetReportHeading().GetString();
  EXPECT_EQ(heading, "nesting -model- ---------------ID--------------- entities -scale- --polys-- -vertices-");
  EXPECT_EQ(width, heading.size()) << "the heading decides the width";

  // The sublayer's framed title, heading and two lines.
  EXPECT_EQ(lines[5], std::string(width, '/'));
  EXPECT_NE(lines[6].find("Sublayer: "), std::string::npos);
  EXPECT_NE(lines[6].find(" Modifier: 0"), std::string::npos) << lines[6];
  EXPECT_EQ(lines[7], std::string(width, '/'));
  EXPECT_EQ(lines[8], heading);
  // Character offsets in a row: nesting at 0, model at 8, ID at 16, entities at 49, scale at 58.
  // Each is the previous offset plus that column's width and one blank.
  EXPECT_EQ(lines[9].substr(0, 7), "1------");
  EXPECT_EQ(lines[10].substr(0, 7), "-2-----") << "the image is one level deeper";
  EXPECT_EQ(lines[9].substr(8, 7), "    263");
  // Texts are fitted to the left: 11 characters of name and 21 blanks fill the 32 of the column.
  EXPECT_EQ(lines[10].substr(16, 32), "roads at 50                     ");
  // entities, scale, polys, vertices of the image; the sublayer counts its image's too.
  std::istringstream imageTail(lines[10].substr(49));
  std::string entities, scale, polys, vertices;
  imageTail >> entities >> scale >> polys >> vertices;
  EXPECT_EQ(entities, "1");
  EXPECT_EQ(scale, "50.0");
  // Compared with the entity's own counts and not with fixed numbers, so this checks that the
  // right value reaches the right column, not how it is counted.
  EXPECT_EQ(polys, std::to_string(image->CountDrawingCommands(TRUE)));
  EXPECT_EQ(vertices, std::to_string(image->GetPointCount(TRUE)));
  EXPECT_EQ(lines[9].substr(49, 8), "       2");
  // The row is as long as the heading, so the cell widths agree with the heading's.
  EXPECT_EQ(lines[10].size(), width);

  // The closing heading and its rule.
  ASSERT_EQ(lines.size(), 13u) << all;
  EXPECT_NE(lines[11].find("End of backdrop report"), std::string::npos);
  EXPECT_EQ(lines[12], std::string(width, '/'));

  // Progress to the main window: begin with the caption and one step per entity of the view.
  EXPECT_EQ(frame.Numbers(WM_PROGRESS_BEGIN, WM_PROGRESS_BEGIN), std::vector<UINT>{WM_PROGRESS_BEGIN});
  // One step although there are two entities: the image is written as part of its sublayer's
  // trace.
  EXPECT_EQ(frame.Numbers(WM_PROGRESS_STEP, WM_PROGRESS_STEP).size(), 1u);
  EXPECT_EQ(frame.Numbers(WM_PROGRESS_END, WM_PROGRESS_END).size(), 1u);
}

TEST_F(BackdropReport, TextSublayersWriteOneLinePerScale) {
  FBackdrop backdrop(&north_.chart, "");
  // Neither this sublayer nor its tile has a text command, so the block shows that rows are left
  // out while frame and heading remain.
  auto* empty = new FChartTextSublayer(backdrop_kinds::kChartTextSublayer, nullptr, &backdrop, "north.towns");
  backdrop.GetEntities().Add(empty);
  AddChild<FTileTextSublayer>(empty, backdrop_kinds::kTileTextSublayer, "A01");
  auto* names = new FChartTextSublayer(backdrop_kinds::kChartTextSublayer, nullptr, &backdrop, "north.names");
  backdrop.GetEntities().Add(names);
  auto* tile = AddChild<FTileTextSublayer>(names, backdrop_kinds::kTileTextSublayer, "A02");
  // The scale 32 comes twice with 8 between, which tests both the merging of counts and the order.
  // Sorted scales would put 8 first.
  AddText(tile, 32, "Ely");
  AddText(tile, 8, "March");
  AddText(tile, 32, "Soham");

  const std::vector<std::string> lines = Report(backdrop);
  const std::string all = ReadAll(reportPath_);
  const std::string textHeading = FBackdropTextEntity::GetReportHeading().GetString();
  EXPECT_EQ(textHeading, "nesting -model- ---------------ID--------------- entities -scale- -points-");
  const std::size_t width = FBackdropPolyEntity::GetReportHeading().GetLength();
  EXPECT_EQ(lines[1].size(), width) << "the longer heading decides, whatever the sublayers hold";

  // First block: framed title and heading only; second: one line per scale, blanks under the
  // lead columns of the following ones.
  ASSERT_EQ(lines.size(), 5u + 4u + 6u + 2u) << all;
  EXPECT_EQ(lines[8], textHeading);
  EXPECT_EQ(lines[9], std::string(width, '/')) << "nothing under the empty block's heading";
  EXPECT_EQ(lines[12], textHeading);
  // The first row is the tile's, at level 2, because the sublayer above it has no text commands of
  // its own and writes nothing.
  EXPECT_EQ(lines[13].substr(0, 7), "-2-----");
  // Starts at the entities column, past the cells before it, so that the first word read is the
  // entity count.
  std::istringstream first(lines[13].substr(49));
  std::string entities, scale, count;
  first >> entities >> scale >> count;
  EXPECT_EQ(scale + " " + count, "32.0 2");
  // The 57 blanks stand for the whole lead: 7 + 1 + 7 + 1 + 32 + 1 + 8.
  EXPECT_EQ(lines[14].substr(0, 57), std::string(57, ' '));
  std::istringstream second(lines[14]);
  second >> scale >> count;
  EXPECT_EQ(scale + " " + count, "8.0 1");
}

// Loads the same fixture twice with the same flags, changing only the option in between. The
// report flag alone must write nothing; flag and option together must write the report.
TEST_F(BackdropReport, LoadWritesItWhenAsked) {
  FBackdrop backdrop(&north_.chart, "");
  const std::string fixture = LayerFixture(folder_, "chain");
  ASSERT_TRUE(backdrop.Reload(fixture.c_str(), FBackdrop::kReloadClear | FBackdrop::kReloadReport, nullptr));
  EXPECT_EQ(ReadAll(reportPath_), "") << "no report without the switch";
  FStringOption("REPORTS", "Backdrop", "").SetValue("load");
  ASSERT_TRUE(backdrop.Reload(fixture.c_str(), FBackdrop::kReloadClear | FBackdrop::kReloadReport, nullptr));
  const std::string report = ReadAll(reportPath_);
  EXPECT_NE(report.find("Action: load"), std::string::npos) << report;
  EXPECT_NE(report.find("Path: " + fixture), std::string::npos);
  // The sublayer's name comes from the loaded fixture, so finding it shows that the report
  // describes the backdrop after the load.
  EXPECT_NE(report.find("north.roads"), std::string::npos);
  EXPECT_NE(report.find("End of backdrop report"), std::string::npos);
}

// Runs without the report fixture, since these lines go to the application's log and not to the
// report file.
TEST(BackdropEntityTrace, LinesHavePaddedLabels) {
  messages_testing::LoggedApplication logged;
  FChartTextSublayer sublayer(backdrop_kinds::kChartTextSublayer, nullptr, nullptr, "north.names");
  FStringList text;
  text.Append("river ouse");
  sublayer.SetTextLines(text);
  // The call is made for its trace lines; the text passed in must come back as it was.
  EXPECT_EQ(sublayer.AddDetail("kept"), "kept");
  const std::string log = logged.LogBytes();
  EXPECT_NE(log.find("Entity: "), std::string::npos) << log;
  // The entity count is 1, the sublayer itself without children, and the command count is 0.
  EXPECT_NE(log.find("[1] [0]"), std::string::npos) << log;
  // "Text:" is padded with three blanks to the 8 characters that "Entity: " takes, and the text is
  // put into title case.
  EXPECT_NE(log.find("Text:   River Ouse"), std::string::npos) << log;
}

}  // namespace backdrop_report_test
