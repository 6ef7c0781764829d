// A real flight with a task written as the flight document's sections: well-formed for two
// XML readers, with the track and task where the flight and the task are.
// The fixture reads back through the checkout's kml_reader.py (SKORVELAN_SOURCE_DIR).
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/igc_test_fixes.h"
#include "analysis/performance.h"
#include "analysis/track_analysis_test_support.h"
#include "flight/fix_cursor.h"
#include "kml/kml_flight_export.h"
#include "kml/kml_sample_flight.h"
#include "kml/kml_zone_tour.h"
#include "geo/waypoint.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/run_tool.h"
#include "tasks/task_control.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using kml_testing::ElementsOf;
using kml_testing::KmlSampleFlight;
using kml_testing::Lines;
using kml_testing::TaskDocument;
using kml_testing::TextsOf;

TEST_F(KmlSampleFlight, ARealFlightWithATaskIsWellFormedKml) {
  // A task through three fixes of the flight, with a name that needs escaping.
  AddTask({200, 500, 900});
  CFlight& flight = *this->flight;
  const FFlightRange range = flight.GetFlightRange();
  const DWORD span = range.GetHigh() - range.GetLow();

  platform::testing::MainWindowStandIn main(&app_);
  FKMLFlightExport writer("flight.kml", &flight, kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  Write([&](FTextFile* file) {
    EXPECT_EQ(writer.WriteInfoPoints(file), 1);
    EXPECT_EQ(writer.WriteTrackFolder(file), 1);
    EXPECT_EQ(writer.WriteTask(file, nullptr), 1);
    EXPECT_EQ(writer.WriteAnnotations(file), 1);
  });
  EXPECT_EQ(platform::testing::RunToolLines("xmllint --noout '" + path_ + "' 2>&1; echo $?"), (Lines{"0"}));
  EXPECT_EQ(TextsOf(parsed_, "Snippet").at(1), "Start - T" + std::to_string(range.GetLow() + span / 5));
  // The ground track: every interpolated point from the first fix's piece to the last fix, within the flight's area.
  const Lines lines = kml_testing::FileLines(path_);
  const Lines track = kml_testing::Between(lines, "<name>ground track</name>", "</coordinates>");
  size_t points = 0;
  const std::vector<FGridPolyline> pieces = InterpolationCopies(*flight.GetTrackAnalysis());
  for (const FGridPolyline& piece : pieces) points += static_cast<size_t>(piece.GetCount());
  size_t written = 0;
  for (const std::string& line : track) {
    if (line.empty() || line[0] == '<') continue;
    ++written;
    const std::vector<double> numbers = kml_testing::Numbers(line);
    ASSERT_EQ(numbers.size(), 3u) << line;
    EXPECT_NEAR(numbers[1], fixes[0].latitude, 1.5) << line;
    EXPECT_NEAR(numbers[0], fixes[0].longitude, 2.5) << line;
  }
  EXPECT_EQ(written, points);
  const Lines climbs = TextsOf(parsed_, "u");
  EXPECT_GT(std::count(climbs.begin(), climbs.end(), "Low Fix"), 3);
  // The task's three points lie on the track: each was achieved and has its event.
  const Lines styles = TextsOf(parsed_, "styleUrl");
  EXPECT_EQ(std::count(styles.begin(), styles.end(), "#EventStyle"), 3);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());

  // The zone parts of the leg tours: single fixes for take-off, start and landing; for leg 2 the
  // way from the turn point's achieving fix to the last fix in its zone.
  const std::vector<LONG> achieved = flight.GetPerformance()->GetAchievingFixes();
  ASSERT_EQ(achieved.size(), 3u);
  const auto at = [&flight](LONG fix) { return FFixCursor(&flight, fix).GetGridPoint(); };
  struct Single {
    LONG leg;
    DWORD fix;
  };
  for (const Single& single : {Single{0, range.GetLow()}, Single{1, static_cast<DWORD>(achieved[0])},
                               Single{-1, static_cast<DWORD>(achieved[2])}}) {
    const FKMLZoneTour tour(&flight, document.task.get(), single.leg);
    ASSERT_EQ(tour.GetCount(), 1) << single.leg;
    EXPECT_EQ(tour.GetZoneExitFix(), single.fix) << single.leg;
    EXPECT_EQ(FGridPoint(tour.GetAt(0)), at(static_cast<LONG>(single.fix))) << single.leg;
  }
  const FKMLZoneTour turn(&flight, document.task.get(), 2);
  EXPECT_GE(turn.GetZoneExitFix(), static_cast<DWORD>(achieved[1]));
  EXPECT_LT(turn.GetZoneExitFix(), static_cast<DWORD>(achieved[2]));
  ASSERT_GE(turn.GetCount(), 1);
  EXPECT_EQ(FGridPoint(turn.GetAt(0)), at(achieved[1]));
  const FTaskControl* zone = document.task->GetZone(1);
  ASSERT_TRUE(zone);
  EXPECT_TRUE(zone->IsAchieved(at(static_cast<LONG>(turn.GetZoneExitFix()) + 1), at(static_cast<LONG>(turn.GetZoneExitFix()))))
      << "the step after the exit fix leaves the zone";
}

// A task the flight did not fly as drawn: the finish only partly reached, at the landing. The
// tours are written for the legs the task has, the rest of the flight as the landing leg, and
// nothing interrupts the writing.
TEST_F(KmlSampleFlight, ATaskNotFlownAsDrawnGetsTheToursOfItsLegsWithoutABox) {
  AddTask({200, 950, 300});
  CFlight& flight = *this->flight;
  const FPerformance& performance = *flight.GetPerformance();
  ASSERT_FALSE(performance.IsComplete());
  ASSERT_EQ(performance.GetLastAchievedIndex(), 2) << "the partly reached finish counts";
  const std::vector<LONG> achieved = performance.GetAchievingFixes();
  ASSERT_EQ(achieved.size(), 3u);
  platform::testing::MainWindowStandIn main(&app_);
  platform::testing::ForgetShownMessageBoxes();
  ASSERT_EQ(FKMLFlightExport(path_.c_str(), &flight, kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress()).WriteDocument(), 1);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  const Lines lines = kml_testing::FileLines(path_);
  const Lines tours = kml_testing::Between(lines, "<name>Skorvelan tour</name>", "</Folder>");
  Lines names;
  for (const std::string& line : tours)
    if (line.rfind("<name>", 0) == 0) names.push_back(line);
  EXPECT_EQ(names, (Lines{"<name>Skorvelan tour</name>", "<name>takeoff</name>", "<name>leg 1</name>", "<name>leg 2</name>", "<name>landing</name>"}));
  for (const std::string name : {"leg 1", "leg 2"}) {
    const Lines coordinates = kml_testing::Between(kml_testing::Between(tours, "<name>" + name + "</name>", "</Placemark>"),
                                                   "<coordinates>", "</coordinates>");
    EXPECT_GT(coordinates.size(), 3u) << name;
  }

  // A leg whose end is not after the achieving fix of the point before it (the next point
  // reached at the same fix, or a leg past the task's end) has no step out of the zone: its
  // zone part is that achieving fix alone.
  const auto at = [&flight](LONG fix) { return FFixCursor(&flight, fix).GetGridPoint(); };
  const struct {
    std::vector<LONG> fixes;
    LONG leg;
  } cases[] = {{achieved, 3}, {{achieved[0], achieved[1], achieved[1]}, 2}};
  for (const auto& c : cases) {
    flight.GetPerformance()->SetAchievingFixes(c.fixes);
    const FKMLZoneTour tour(&flight, document.task.get(), c.leg);
    const DWORD g = static_cast<DWORD>(c.fixes[static_cast<size_t>(c.leg - 1)]);
    EXPECT_EQ(tour.GetZoneExitFix(), g) << c.leg;
    ASSERT_EQ(tour.GetCount(), 1) << c.leg;
    EXPECT_EQ(FGridPoint(tour.GetAt(0)), at(static_cast<LONG>(g))) << c.leg;
  }
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

}  // namespace
