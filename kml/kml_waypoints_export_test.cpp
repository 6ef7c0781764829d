// The waypoint file's KML document: well-formed, the information placemark and one placemark
// per waypoint with its value rows, written whole; and the export command's KML type.
// The test reads back through the checkout's kml_reader.py (SKORVELAN_SOURCE_DIR).
#include "kml/kml_waypoints_export.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "graphics/document.h"
#include "kml/kml_test_support.h"
#include "graphics/active_document.h"
#include "messages/private_messages.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/run_tool.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "waypoints_ui/waypoint_test_support.h"

namespace {

using Lines = std::vector<std::string>;

// Two waypoints in a table, written to `path` by Write. `parsed` holds what the XML reader found,
// with escapes resolved, while RowLabels searches the lines of the file itself.
class KmlWaypoints : public WaypointTableTest {
 protected:
  void SetUp() override {
    WaypointTableTest::SetUp();
    table = NewTable();
    // The name holds & and angle brackets, so a missed escape shows up in the read-back. This
    // record fills each optional value; the second has only a type and so covers the missing exact
    // point.
    CWaypointRecord lasham = Record("Lasham & <Odiham>", "LAS", 51.1875, -1.0325);
    lasham.SetType("AT,5");
    lasham.SetSource("BGA");
    lasham.SetExactPoint("Hangar");
    lasham.SetDescription("Gliding, all week");
    ASSERT_EQ(table->InsertRecord(lasham, 0), FRecordTable::kResultInserted);
    CWaypointRecord nympsfield = Record("Nympsfield", "NYM", 51.7135, -2.2838);
    nympsfield.SetType("aTL");
    ASSERT_EQ(table->InsertRecord(nympsfield, 0), FRecordTable::kResultInserted);
  }
  // Written, then read back; 1 when the writer said so.
  void Write(FWaypoints* source) {
    ASSERT_EQ(FKMLWaypointsExport(path.c_str(), source, ActiveDocumentAs<const FDocument>(), BoxReportSink(), StatusBarProgress()).WriteDocument(), 1);
    // For a well-formed file xmllint prints nothing, leaving the echoed exit status 0 as the one
    // line; its errors would stand before that line.
    EXPECT_EQ(platform::testing::RunToolLines("xmllint --noout '" + path + "' 2>&1; echo $?"), (Lines{"0"}));
    parsed = kml_testing::ParsedElements(SKORVELAN_SOURCE_DIR, path);
    // A result of 0 from rfind would mean that the first line begins with "error". A failed ASSERT
    // leaves only Write, not the test that called it.
    ASSERT_NE(parsed.at(0).rfind("error", 0), 0u) << parsed[0];
  }
  // The labels of the value table rows of the placemark named so (first cells of its rows).
  Lines RowLabels(const std::string& name) const {
    const Lines lines = kml_testing::Between(kml_testing::FileLines(path), "<name>" + name + "</name>", "</Placemark>");
    Lines labels;
    for (const std::string& line : lines)
      if (line.rfind("<td width=", 0) == 0 && line.size() > 5 && line.compare(line.size() - 5, 5, "</td>") == 0)
        labels.push_back(line.substr(line.find('>') + 1, line.size() - line.find('>') - 6));
    return labels;
  }

  std::unique_ptr<FWaypoints> table;
  std::string path = programFolder.File("club.kml");
  Lines parsed;
};

TEST_F(KmlWaypoints, EachWaypointIsAPlacemarkWithItsRows) {
  // Has to exist before Write, since the progress messages counted below are collected by it.
  platform::testing::MainWindowStandIn main(&app);
  Write(table.get());
  // In document order: a folder, its placemark, the second folder, then the placemarks, which go
  // by label and not by waypoint name.
  EXPECT_EQ(kml_testing::TextsOf(parsed, "name"),
            (Lines{"Skorvelan Information", "KML Source", "Skorvelan Waypoints", "LAS", "NYM"}));
  // Only the point row depends on its value; NYM keeps its description and source rows although
  // neither was set.
  EXPECT_EQ(RowLabels("LAS"), (Lines{"Label:", "Name:", "Type:", "Coordinates:", "Point:", "Description:", "Source:"}));
  EXPECT_EQ(RowLabels("NYM"), (Lines{"Label:", "Name:", "Type:", "Coordinates:", "Description:", "Source:"}));
  // Clamped to the ground, without an altitude.
  const Lines coordinates = kml_testing::TextsOf(parsed, "coordinates");
  ASSERT_EQ(coordinates.size(), 2u);
  const std::vector<double> lasham = kml_testing::Numbers(coordinates[0]);
  ASSERT_EQ(lasham.size(), 2u);
  // Longitude comes first in KML, the reverse of the order in which Record takes the two.
  EXPECT_NEAR(lasham[0], -1.0325, 1e-6);
  EXPECT_NEAR(lasham[1], 51.1875, 1e-6);
  // The snippets: the information title on one line, each waypoint's name on its own.
  EXPECT_EQ(kml_testing::TextsOf(parsed, "Snippet"),
            (Lines{"Skorvelan Waypoints Information", "Lasham & <Odiham>", "Nympsfield"}));
  const Lines captions = kml_testing::TextsOf(parsed, "u");
  EXPECT_NE(std::find(captions.begin(), captions.end(), "Skorvelan Waypoint - Lasham & <Odiham>"), captions.end());
  const auto begun = main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_BEGIN);
  ASSERT_EQ(begun.size(), 1u);
  EXPECT_EQ(begun[0].wParam, 453u);
  // The total announced is the number of records, and one step follows for each.
  EXPECT_EQ(begun[0].lParam, 2);
  EXPECT_EQ(main.Messages(WM_PROGRESS_STEP, WM_PROGRESS_STEP).size(), 2u);
  EXPECT_EQ(main.Messages(WM_PROGRESS_END, WM_PROGRESS_END).size(), 1u);
}

TEST_F(KmlWaypoints, AnEmptyTableGivesTheFoldersOnly) {
  const auto empty = NewTable("empty.wpt");
  // Write itself asserts a result of 1, so a table without records must count as a success.
  Write(empty.get());
  EXPECT_EQ(kml_testing::TextsOf(parsed, "name"), (Lines{"Skorvelan Information", "KML Source", "Skorvelan Waypoints"}));
  EXPECT_TRUE(kml_testing::TextsOf(parsed, "coordinates").empty());
}

TEST_F(KmlWaypoints, TheExportCommandWritesKmlAndAFailureKeepsTheOldFile) {
  // The answer is set up before Export, which asks for the path in a file dialog.
  platform::testing::ChooseFiles({path});
  table->Export();
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(platform::testing::ShownFileDialogs().back().title, "Select Path for Export");
  EXPECT_EQ(TakeBoxes(), (Lines{"I0121  2 waypoints exported to file '" + path + "'"}));

  const std::string old = WriteFile("old.kml", "kept\r\n");
  {
    // Too small for the whole document, so the export fails while writing. The block ends the
    // limit before the files are looked at again.
    const platform::testing::FileSizeLimit full(1000);
    EXPECT_FALSE(table->ExportTo(old.c_str()));
  }
  // The failed export must leave the old bytes as they were and no temporary file beside them.
  EXPECT_EQ(ReadBytes(old), "kept\r\n");
  EXPECT_FALSE(std::filesystem::exists(old + ".~new"));
  const Lines boxes = TakeBoxes();
  ASSERT_FALSE(boxes.empty());
  // Only the last box is compared, so the failure may report more before it.
  EXPECT_EQ(boxes.back(), "W0200  Warning - 'Export' command failed\n\nExport from 'club.wpt' to '" + old +
                              "' did not complete");
  // An empty path and a null table are both refused before any file is opened, so none.kml never
  // appears.
  EXPECT_EQ(FKMLWaypointsExport(CString(), table.get(), nullptr, BoxReportSink(), StatusBarProgress()).WriteDocument(), 0);
  EXPECT_EQ(FKMLWaypointsExport(programFolder.File("none.kml").c_str(), nullptr, nullptr, BoxReportSink(), StatusBarProgress()).WriteDocument(), 0);
  EXPECT_FALSE(std::filesystem::exists(programFolder.File("none.kml")));
}

}  // namespace
