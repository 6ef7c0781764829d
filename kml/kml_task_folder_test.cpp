// The task folder and the task events, read back by an XML parser and line by line.
// The fixture reads back through the checkout's kml_reader.py (SKORVELAN_SOURCE_DIR).
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/task_attempt.h"
#include "flight/fix_cursor.h"
#include "kml/kml_flight_export.h"
#include "kml/kml_flight_test_support.h"
#include "kml/kml_flight_texts.h"
#include "geo/waypoint.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using kml_testing::ElementsOf;
using kml_testing::KmlFlightContent;
using kml_testing::Lines;
using kml_testing::Numbers;
using kml_testing::TaskDocument;
using kml_testing::TextsOf;

// An attempt with one empty position per task point, which a test then sets.
class Attempt : public CTaskAttempt {
 public:
  // Each position starts without an achieving fix, which WriteEvents reads as a point not reached,
  // until SetPosition gives it one.
  Attempt(CFlight* flight, int points) : CTaskAttempt(flight) {
    for (int i = 0; i < points; ++i) positions_.push_back(std::make_unique<CAnalysisPosition>(this));
  }
};

// The document here is the application's default one and starts with a task without points. Each
// test adds the points it needs, lets a writer produce one folder through Write, and then checks
// the parsed elements or the raw lines.
class KmlTaskFolder : public KmlFlightContent {
 protected:
  void SetUp() override {
    KmlFlightContent::SetUp();
    // The chart has to be in place before Point is called, since GeoToGrid works through the
    // document.
    document_.chart = &chart_;
    // Colour 11 is the one the task folder draws with. KML orders a colour as alpha, blue, green,
    // red, so 10 20 30 at full opacity is expected as FF302010.
    document_.SetColour(11, RGB(0x10, 0x20, 0x30));
    document_.task = std::make_unique<FTask>(FALSE, 1);
    app_.SetDefaultDocument(&document_);
  }
  // document_ is destroyed before the base fixture's members, so the application must let go of
  // its pointer first.
  void TearDown() override { app_.SetDefaultDocument(nullptr); }
  FWaypoint Point(const char* label, const char* name, double latitude, double longitude) {
    const FGeoPoint position(latitude, longitude);
    return FWaypoint(position, document_.GeoToGrid(position), label, name);
  }
  // Three points: "Lasham & Co" the start, then B and C.
  void UseThreePoints() {
    // Appends to whatever the task already holds, so a test that has added one point ends up with
    // four. The "&" in the first name checks the escaping.
    for (const FWaypoint& point : {Point("L", "Lasham & Co", 51.18, -1.03), Point("B", "Bravo", 51.0, -0.8),
                                   Point("C", "Charlie", 51.2, -0.8)})
      ASSERT_TRUE(document_.task->AppendPoint(point));
    document_.task->SetName("L-B-C");
  }

  TaskDocument document_;
};

// The task exists but has no points, so its loops do not run. The empty entry among the names is
// the route placemark, named after a task that has no name.
TEST_F(KmlTaskFolder, ATaskWithoutPointsStillHasItsRouteAndEmptyFolders) {
  FKMLFlightExport writer("flight.kml", flight_.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  const Lines lines = Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteTask(file, nullptr), 1); });
  EXPECT_EQ(TextsOf(parsed_, "name"), (Lines{"task", "route", "", "controls", "waypoints"}));
  EXPECT_EQ(ElementsOf(parsed_, "Placemark").size(), 1u);
  EXPECT_EQ(kml_testing::Between(lines, "<LineString>", "</LineString>"),
            (Lines{"<LineString>", "<altitudeMode>clampedToGround</altitudeMode>", "<tessellate>1</tessellate>",
                   "<coordinates>", "</coordinates>", "</LineString>"}));
  const Lines colours = TextsOf(parsed_, "color");
  EXPECT_EQ(std::count(colours.begin(), colours.end(), "FF302010"), static_cast<long>(colours.size()));
  EXPECT_FALSE(colours.empty());
  // Two widths, because TaskStyle is written in both the route and the controls folder; the point
  // style passes -1 for its width and writes none.
  EXPECT_EQ(TextsOf(parsed_, "width"), (Lines{"2.5", "2.5"}));
  EXPECT_EQ(writer.WriteTask(nullptr, nullptr), 0);
}

TEST_F(KmlTaskFolder, EachPointHasItsZoneOutlineAndItsValues) {
  UseThreePoints();
  FKMLFlightExport writer("flight.kml", flight_.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  const Lines lines = Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteTask(file, nullptr), 1); });
  const Lines names = TextsOf(parsed_, "name");
  // Controls carry the point titles with their role in the task, while waypoints carry the bare
  // labels.
  EXPECT_EQ(names, (Lines{"task", "route", "L-B-C", "controls", "Start - L", "TP1 - B", "Finish - C", "waypoints", "L",
                          "B", "C"}));
  // The route: one coordinate per point at altitude 0.
  const Lines route = kml_testing::Between(lines, "<coordinates>", "</coordinates>");
  // Between keeps the two marker lines, so three points make five lines and point i is on line i +
  // 1.
  ASSERT_EQ(route.size(), 5u);
  // Longitude comes first, as in KML coordinates.
  const double expected[3][2] = {{-1.03, 51.18}, {-0.8, 51.0}, {-0.8, 51.2}};
  for (size_t i = 0; i < 3; ++i) {
    const std::vector<double> numbers = Numbers(route[i + 1]);
    ASSERT_EQ(numbers.size(), 3u) << route[i + 1];
    EXPECT_NEAR(numbers[0], expected[i][0], 1e-6);
    EXPECT_NEAR(numbers[1], expected[i][1], 1e-6);
    EXPECT_EQ(numbers[2], 0);
  }
  // Each zone outline is a line of many points around its task point.
  std::vector<Lines> blocks;
  // Gathers the coordinate lines of each line string. A waypoint has its coordinates on one line
  // together with the tags, so it opens no block: the route and three outlines make four.
  for (const std::string& line : lines) {
    if (line == "<coordinates>") blocks.emplace_back();
    else if (!blocks.empty() && line.rfind("<", 0) != 0) blocks.back().push_back(line);
  }
  ASSERT_EQ(blocks.size(), 4u);
  for (size_t i = 1; i <= 3; ++i) {
    EXPECT_GT(blocks[i].size(), 10u) << i;
    const std::vector<double> first = Numbers(blocks[i].front());
    EXPECT_NEAR(first[1], expected[i - 1][1], 0.2) << i;
  }
  const Lines coordinates = TextsOf(parsed_, "coordinates");
  // The parser also counts the waypoints' coordinates: one route, three outlines and three points.
  ASSERT_EQ(coordinates.size(), 7u);
  // The first table has no leg row; the later ones have.
  const Lines cells = TextsOf(parsed_, "td");
  // Four rows of two cells make the first table 8 cells long and the later ones 10, so they begin
  // at cells 8 and 18. Cell 6 of each is the fourth label: "Point:" at the start, "Leg:" after it.
  const Lines first(cells.begin(), cells.begin() + 8);
  EXPECT_EQ(first[0], "Label:");
  EXPECT_EQ(first[1], "L");
  EXPECT_EQ(first[3], "Lasham & Co");
  EXPECT_EQ(first[6], "Point:");
  EXPECT_EQ(cells[8 + 6], "Leg:");
  EXPECT_EQ(cells[8 + 7], KmlTaskDistance(document_.task->GetLegLength(1)).GetString());
  EXPECT_EQ(cells[18 + 6], "Leg:");
  EXPECT_EQ(TextsOf(parsed_, "u"), (Lines{"Task - Start - L", "Task - TP1 - B", "Task - Finish - C"}));
  EXPECT_EQ(TextsOf(parsed_, "Snippet"), (Lines{"Start - L", "TP1 - B", "Finish - C"}));
  // TaskStyle passes -1 for both scales, so only the point style writes them.
  EXPECT_EQ(TextsOf(parsed_, "scale"), (Lines{"0.6", "0.8"}));
}

TEST_F(KmlTaskFolder, TheTaskLineWidthFollowsTheLayerStyle) {
  struct Case {
    const char* option;
    const char* width;
  };
  for (const Case& c : {Case{"((0,68,0),(255,255,128)),(4,3)", "3.0"}, Case{"((0,68,0),(255,255,128)),(4)", "1.5"}}) {
    // The width is read while WriteTask runs, so the profile must be in place before the export.
    kml_testing::UseProfile(app_, dir_.File("styles.ini"), std::string("[MAP LAYER STYLES]\nTask=") + c.option + "\n");
    FKMLFlightExport writer("flight.kml", flight_.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
    Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteTask(file, nullptr), 1); });
    EXPECT_EQ(TextsOf(parsed_, "width").at(0), c.width) << c.option;
  }
}

TEST_F(KmlTaskFolder, EventsEndAtThePositionBeyondTheAttempt) {
  UseThreePoints();
  Attempt attempt(flight_.get(), 3);
  attempt.SetPosition(0, 2);
  attempt.SetPosition(1, 5);
  attempt.SetPosition(2, 9);
  // The point has fix 9 set first, so it stands for one that was reached but lies outside the
  // attempt, unlike the gap further down that never had a fix.
  attempt.ExcludePosition(2);
  FKMLFlightExport writer("flight.kml", flight_.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  const Lines lines = Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteEvents(file, &attempt), 1); });
  // Fixes 2 and 5 are 30 seconds apart. The height in the name is in feet: 540 m / 0.3048 is
  // 1771.7, shown as 1772.
  EXPECT_EQ(TextsOf(parsed_, "name"), (Lines{"events", "10:00:10 1673'", "10:00:40 1772'"}));
  EXPECT_EQ(TextsOf(parsed_, "styleUrl"), (Lines{"#EventStyle", "#EventStyle"}));
  EXPECT_EQ(TextsOf(parsed_, "coordinates").at(1),
            FFixCursor(flight_.get(), 5).GetGeoPoint().GetKMLString(540).GetString());
  const Lines cells = TextsOf(parsed_, "td");
  // The start has four rows: time, altitude, control and name. TP1 adds leg and achievement, so
  // its 12 cells begin at 8, with the leg label at 16 and the achievement label at 18.
  ASSERT_EQ(cells.size(), 8u + 12u);
  EXPECT_EQ((Lines(cells.begin(), cells.begin() + 8)),
            (Lines{"Time:", "10:00:10", "Altitude:", "1673 ft", "Control:", "Start - L", "Name:", "Lasham & Co"}));
  EXPECT_EQ(cells[16], "Leg:");
  // The leg to TP1 at its speed over its fixes: its length over the 30 s from fix 2 to fix 5.
  EXPECT_EQ(cells[18], "Achievement:");
  // Metres over 30 s times 3.6 is kph, and times 36 is tenths of it. A leg of 25,000 m would give
  // 30,000 tenths, written as "3000.0 kph". Splitting the rounded whole number yields exactly one
  // decimal.
  const long tenths = std::lround(document_.task->GetLegLength(1) / 30 * 36);
  EXPECT_EQ(cells[19], std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " kph");
  EXPECT_EQ(TextsOf(parsed_, "u"), (Lines{"Task Analysis", "Task Analysis"}));
  EXPECT_EQ(TextsOf(parsed_, "Snippet"), (Lines{"Start - L", "TP1 - B"}));
  EXPECT_EQ(lines.at(lines.size() - 3), "</Folder>");
  // A point not reached (no fix) ends the events too: there is no fix to place it at.
  Attempt gap(flight_.get(), 3);
  gap.SetPosition(0, 2);
  // Point 2 has a fix although point 1 has none, which shows that the events stop at the gap and
  // do not skip over it.
  gap.SetPosition(2, 9);
  Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteEvents(file, &gap), 1); });
  EXPECT_EQ(TextsOf(parsed_, "name"), (Lines{"events", "10:00:10 1673'"}));
}

TEST_F(KmlTaskFolder, EventsNeedATaskOfTwoPoints) {
  // The attempt below has a valid fix, so the single task point is the only reason for the 0.
  ASSERT_TRUE(document_.task->AppendPoint(Point("L", "Lasham", 51.18, -1.03)));
  Attempt attempt(flight_.get(), 1);
  attempt.SetPosition(0, 2);
  FKMLFlightExport writer("flight.kml", flight_.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteEvents(file, &attempt), 0); });
  EXPECT_TRUE(ElementsOf(parsed_, "Folder").empty());
  // Now the task has enough points, so the null attempt alone decides the second result.
  UseThreePoints();
  Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteEvents(file, nullptr), 0); });
}

}  // namespace
