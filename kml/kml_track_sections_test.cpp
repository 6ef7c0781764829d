// The track folder and the annotation folder, read back by an XML parser and line by line.
// The fixture reads back through the checkout's kml_reader.py (SKORVELAN_SOURCE_DIR).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/performance.h"
#include "analysis/thermal_analysis.h"
#include "analysis/thermal_result.h"
#include "flight/fix_cursor.h"
#include "kml/kml_flight_export.h"
#include "kml/kml_flight_test_support.h"
#include "geo/waypoint.h"
#include "messages/private_messages.h"
#include "platform/testing/main_window_stand_in.h"
#include "tasks/current_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using kml_testing::ElementsOf;
using kml_testing::KmlFlightContent;
using kml_testing::Lines;
using kml_testing::TaskDocument;
using kml_testing::TextsOf;

// Checks the track and annotation folders by writing them into a small document and comparing both
// the parsed elements and the raw lines. The fixture supplies a chart, two known colours and a
// task that starts without points, so each test adds just the thermals, task points or track
// analysis its case needs. What a test leaves out matters as much, since several cases check the
// result of a missing analysis, performance or leg.
class KmlTrackSections : public KmlFlightContent {
 protected:
  void SetUp() override {
    KmlFlightContent::SetUp();
    document_.chart = &chart_;
    // Colours 3 and 4 are the flight's and the ground track's; their six bytes all differ, so a
    // swapped channel or a swapped colour shows in the expected text.
    document_.SetColour(3, RGB(0x11, 0x22, 0x33));
    document_.SetColour(4, RGB(0x44, 0x55, 0x66));
    document_.task = std::make_unique<FTask>(FALSE, 1);
    app_.SetDefaultDocument(&document_);
  }
  // The application holds a bare pointer to document_, which is destroyed with this fixture, so
  // the pointer is cleared first.
  void TearDown() override { app_.SetDefaultDocument(nullptr); }
  // Climbs over fixes 2 to 5 and 7 to 9, a glide between them.
  void AddThermals() {
    // Neighbouring results share their boundary fix: the glide starts at fix 5, where the first
    // climb ends, and ends at fix 7, where the second begins.
    auto analysis = std::make_unique<FThermalAnalysis>(nullptr, nullptr, BoxReportSink(), StatusBarProgress());
    analysis->ConstructResult(FIndexRange(2, 5), kResultClimb);
    analysis->ConstructResult(FIndexRange(5, 7), kResultGlide);
    analysis->ConstructResult(FIndexRange(7, 9), kResultClimb);
    ASSERT_EQ(analysis->GetResultCount(), 3);
    // The release gives up this function's ownership as the list receives the pointer. A failed
    // ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(flight_->GetThermalAnalysesList()->Add(analysis.release()));
  }

  // A task through fixes 3, 6 and 9 and the flight's performance against it.
  void AddTask() {
    // Each point is put exactly on a fix, so the flight meets all three; three points make two
    // legs.
    for (const LONG at : {3, 6, 9}) {
      const FFixCursor fix(flight_.get(), at);
      ASSERT_TRUE(document_.task->AppendPoint(
          FWaypoint(fix.GetGeoPoint(), fix.GetGridPoint(), "P" + std::to_string(at), "Point " + std::to_string(at))));
    }
    // The points must be in the task before this call, because the performance is worked out
    // against them.
    flight_->AnalysePerformance(GetCurrentTask(), 0, StatusBarProgress());
    ASSERT_TRUE(flight_->GetPerformance());
  }

  TaskDocument document_;
};

TEST_F(KmlTrackSections, TheTrackFolderHoldsTheHiddenGroundTrackAndTheShownAirTrack) {
  Analyse();
  platform::testing::MainWindowStandIn main(&app_);
  FKMLFlightExport writer("flight.kml", flight_.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteTrackFolder(file), 1); });
  EXPECT_EQ(TextsOf(parsed_, "name"), (Lines{"flight track", "ground track", "flight track"}));
  EXPECT_EQ(TextsOf(parsed_, "visibility"), (Lines{"0", "1"}));
  // KML orders a colour as alpha, blue, green, red: RGB 11 22 33 at alpha 255 becomes FF332211,
  // and 44 55 66 at alpha 96 becomes 60665544.
  const std::string air = "FF332211";
  const std::string ground = "60665544";
  // Each style gives three colours and one width. The air style comes first and again with the
  // shown line, around the ground style, which makes nine colours and three widths.
  EXPECT_EQ(TextsOf(parsed_, "color"), (Lines{air, air, air, ground, ground, ground, air, air, air}));
  EXPECT_EQ(TextsOf(parsed_, "width"), (Lines{"2.5", "2.5", "2.5"}));
  // Only the air track names an altitude mode; the ground track is given an empty one and writes
  // no such element.
  EXPECT_EQ(TextsOf(parsed_, "altitudeMode"), (Lines{"absolute"}));
  EXPECT_EQ(ElementsOf(parsed_, "Style").at(0), "Style|id=TrackAirStyle|");
  EXPECT_EQ(writer.WriteTrackFolder(nullptr), 0);
  // Both the flight and the file are null here, while the line before tests the null file alone.
  EXPECT_EQ(FKMLFlightExport("flight.kml", nullptr, kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress()).WriteTrackFolder(nullptr), 0);
}

TEST_F(KmlTrackSections, AnnotationsMarkEachClimbsLowAndHighFix) {
  // Climbs on a straight line have no turn: their lows and highs, but no thermal placemark.
  AddThermals();
  FKMLFlightExport writer("flight.kml", flight_.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  // Fix n lies at 500 + 10(n - 1) metres and 10(n - 1) seconds after 10:00:00. Fix 2 is thus at
  // 510 m, which is 510 / 0.3048 = 1673 feet, at 10:00:10.
  const Lines lines = Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteAnnotations(file), 1); });
  // Fix 2 at 510 m and fix 7 at 560 m; fix 5 at 540 m and fix 9 at 580 m, in feet.
  EXPECT_EQ(TextsOf(parsed_, "name"), (Lines{"annotation", "lows", "10:00:10 1673'", "10:01:00 1837'", "highs",
                                             "10:00:40 1772'", "10:01:20 1903'", "thermals"}));
  const Lines titles = TextsOf(parsed_, "u");
  EXPECT_EQ(titles, (Lines{"Low Fix", "Low Fix", "High Fix", "High Fix"}));
  const Lines styles = ElementsOf(parsed_, "Style");
  EXPECT_EQ(styles, (Lines{"Style|id=FixStyle|", "Style|id=FixStyle|", "Style|id=ThermalStyle|"}));
  // Without a task of a leg the folder ends after the thermals.
  EXPECT_EQ(kml_testing::Between(lines, "<name>thermals</name>", "</Document>").back(), "</Document>");
  // The file ends with the closing tags of the document and of kml, so the third line from the end
  // closes the annotation folder and the fourth the thermals folder.
  EXPECT_EQ(lines.at(lines.size() - 3), "</Folder>");
  EXPECT_EQ(lines.at(lines.size() - 4), "</Folder>");
}

TEST_F(KmlTrackSections, AThermalAnalysisWithoutClimbsGivesThreeEmptyFolders) {
  auto analysis = std::make_unique<FThermalAnalysis>(nullptr, nullptr, BoxReportSink(), StatusBarProgress());
  // One glide over the whole flight: the analysis exists, so the folders and their styles are
  // written, but no result passes the climb test.
  analysis->ConstructResult(FIndexRange(1, 10), kResultGlide);
  ASSERT_TRUE(flight_->GetThermalAnalysesList()->Add(analysis.release()));
  FKMLFlightExport writer("flight.kml", flight_.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteAnnotations(file), 1); });
  EXPECT_EQ(TextsOf(parsed_, "name"), (Lines{"annotation", "lows", "highs", "thermals"}));
  EXPECT_EQ(ElementsOf(parsed_, "Style"), (Lines{"Style|id=FixStyle|", "Style|id=FixStyle|", "Style|id=ThermalStyle|"}));
  EXPECT_TRUE(ElementsOf(parsed_, "Placemark").empty());
}

TEST_F(KmlTrackSections, AnnotationsNeedAThermalAnalysisAndWithALegEndWithTheEvents) {
  FKMLFlightExport writer("flight.kml", flight_.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  // Without an analysis the method returns before it opens a folder, so the document stays empty
  // but well-formed.
  Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteAnnotations(file), 0); });
  EXPECT_TRUE(ElementsOf(parsed_, "Folder").empty());
  AddThermals();
  // Two points are enough for a leg, which makes the annotation folder ask for the events.
  for (const double longitude : {-1.0, -0.9})
    ASSERT_TRUE(document_.task->AppendPoint(FWaypoint(FGeoPoint(51.5, longitude),
                                                      document_.GeoToGrid(FGeoPoint(51.5, longitude)), "P", "Point")));
  // The flight has no performance: the events, and so the folder, fail after the thermals.
  kml_testing::WriteDocument(path_, [&](FTextFile* file) { EXPECT_EQ(writer.WriteAnnotations(file), 0); });
  // The lines are read directly, as the failed call leaves the annotation folder open and an XML
  // parser would reject the file. A closing folder tag right after a style shows that the thermals
  // folder held no placemark.
  const Lines lines = kml_testing::FileLines(path_);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 3], "</Folder>");
  EXPECT_EQ(lines[lines.size() - 4], "</Style>") << "the empty thermals folder is the last written";
}

TEST_F(KmlTrackSections, WithoutATrackAnalysisTheLegTracksAreEmptyAndSendNoProgress) {
  // This adds a performance but no track analysis, the one thing the leg tracks lack here.
  AddTask();
  platform::testing::MainWindowStandIn main(&app_);
  FKMLFlightExport writer("flight.kml", flight_.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  const Lines lines = Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteLegTracks(file), 1); });
  // The two legs are framed by takeoff and landing, so four tracks are written, each with an empty
  // coordinates element.
  EXPECT_EQ(TextsOf(parsed_, "name"), (Lines{"takeoff", "leg 1", "leg 2", "landing"}));
  EXPECT_EQ(TextsOf(parsed_, "coordinates"), (Lines(4, "")));
  EXPECT_TRUE(main.Messages(WM_PROGRESS_STEP, WM_PROGRESS_STEP).empty());
  // Without a performance, or without a task of a leg, there are no leg tracks.
  flight_->GetPerformanceList()->RemoveAll();
  Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteLegTrack(file, 1), 0); });
  // No point is ever appended to this task, so it has no leg. It is declared before the writer,
  // whose sources point to it, and so outlives it.
  const FTask pointOnly(FALSE, 1);
  FKMLFlightSources sources = kml_testing::ActiveSources();
  sources.task = &pointOnly;
  FKMLFlightExport withoutLeg("flight.kml", flight_.get(), sources, BoxReportSink(), StatusBarProgress());
  Write([&](FTextFile* file) { EXPECT_EQ(withoutLeg.WriteLegTracks(file), 0); });
}

}  // namespace
