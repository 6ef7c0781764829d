// The flight's information folder, track line and fix placemarks, read back line by line and by an XML parser.
// The fixture reads back through the checkout's kml_reader.py (SKORVELAN_SOURCE_DIR).
#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "analysis/flight_summary.h"
#include "analysis/igc_test_fixes.h"
#include "analysis/track_analysis.h"
#include "analysis/track_analysis_test_support.h"
#include "app/oro_application.h"
#include "charts/chart.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/dictionary.h"
#include "foundation/profile_map.h"
#include "kml/kml_flight_export.h"
#include "kml/kml_flight_test_support.h"
#include "map/map_document.h"
#include "messages/private_messages.h"
#include "platform/testing/harness.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "tasks/current_task.h"
#include "tasks/task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using Lines = std::vector<std::string>;

using kml_testing::ChartDocument;
using kml_testing::KmlFlightContent;
using kml_testing::TaskDocument;

// The altitude (third number) of a coordinate line; -1 without one.
int AltitudeOf(const std::string& line) {
  // The altitude follows the last comma: "-1.0,51.5,100" gives 100. Parsing stops at the first
  // character that is not a digit, so decimals would be dropped.
  const size_t comma = line.rfind(',');
  if (std::count(line.begin(), line.end(), ',') < 2) return -1;
  int altitude = 0;
  std::from_chars(line.data() + comma + 1, line.data() + line.size(), altitude);
  return altitude;
}

// Uses the fixture's ten fixes, which climb steadily, so a polyline paired with the wrong fix
// would show up as a wrong or falling altitude.
TEST_F(KmlFlightContent, TheTrackLineStepsAltitudesAcrossEachFixInterval) {
  Analyse();
  const std::vector<FGridPolyline> interpolations = InterpolationCopies(*flight_->GetTrackAnalysis());
  // One polyline per fix, including the last. The progress count at the end relies on this number.
  ASSERT_EQ(interpolations.size(), 10u);
  FKMLFlightExport writer("flight.kml", flight_.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  platform::testing::MainWindowStandIn main(&app_);
  const Lines lines = Write([&](FTextFile* file) {
    EXPECT_EQ(writer.WriteTrackLine(file, "Ground Track", FALSE, "GroundStyle", "60004400", 2.5, "clampedToGround"), 1);
  });
  EXPECT_EQ(kml_testing::Between(lines, "<Placemark>", "<Style id=\"GroundStyle\" >"),
            (Lines{"<Placemark>", "<name>Ground Track</name>", "<visibility>0</visibility>",
                   "<Style id=\"GroundStyle\" >"}));
  // Between returns the enclosing tag lines too. The size check makes sure both are there before
  // they are cut off, leaving only coordinate lines.
  Lines coordinates = kml_testing::Between(lines, "<coordinates>", "</coordinates>");
  ASSERT_GE(coordinates.size(), 2u);
  coordinates = Lines(coordinates.begin() + 1, coordinates.end() - 1);
  // Every fix's polyline, the last fix's a single point, each from its own fix's altitude towards the next.
  size_t expected = 0;
  for (const FGridPolyline& polyline : interpolations) expected += static_cast<size_t>(polyline.GetCount());
  ASSERT_EQ(coordinates.size(), expected);
  // The first fix is at 500 m and the tenth at 500 + 9 * 10 = 590 m, the value expected at the end
  // of the line.
  EXPECT_EQ(AltitudeOf(coordinates.front()), 500);
  // Equal neighbours are allowed, since altitudes are compared as whole metres and several points
  // may share one; only a drop fails.
  for (size_t i = 1; i < coordinates.size(); ++i)
    EXPECT_GE(AltitudeOf(coordinates[i]), AltitudeOf(coordinates[i - 1])) << i;
  EXPECT_EQ(AltitudeOf(coordinates.back()), 590);
  EXPECT_EQ(main.Messages(WM_PROGRESS_STEP, WM_PROGRESS_STEP).size(), 10u);
  // ElementsOf gives each element as name, attributes and text separated by bars; the two bars in
  // a row mean that there are no attributes.
  EXPECT_EQ(kml_testing::ElementsOf(parsed_, "width").at(0), "width||2.5");
  // A warning about too many errors would have gone through the box report sink, so no message box
  // means that the line was not cut short.
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

TEST_F(KmlFlightContent, TheTrackLineRunsFromTheFirstFixToTheLastEachAtItsOwnAltitude) {
  // Eight fixes 4 s apart climbing 10 m a fix from 500 m.
  const std::vector<IgcFix> fixes = ReadIgcFixes(SKORVELAN_SOURCE_DIR "/kml/testdata/climbing_eight_fixes.igc");
  // The ranges from 1 to 8 and the final altitude of 500 + 7 * 10 = 570 m below depend on there
  // being exactly eight fixes.
  ASSERT_EQ(fixes.size(), 8u);
  flight_ = std::make_unique<CFlight>();
  for (const IgcFix& igc : fixes) {
    const FGeoPoint position(igc.latitude, igc.longitude);
    auto fix = std::make_unique<FFlightFix>(flight_.get(), position, igc.altitude, FTime::FromSeconds(igc.seconds));
    // The grid point is worked out through the same document whose chart supplies the export's
    // projection, so that positions turned back into degrees can be compared with the file's.
    fix->SetGridPoint(document_.GeoToGrid(position));
    ASSERT_TRUE(flight_->AddFix(std::move(fix)).stored);
  }
  flight_->ComputeBounds();
  // Records count from 1, so 1 to 8 takes in every fix; the analysis below covers the same range.
  flight_->GetSummary()->SetFlyingRange(1, 8);
  auto analysis = std::make_unique<FTrackAnalysis>(FFlightRange(1, 8, flight_.get()));
  analysis->Analyse(10, 35.0, 30.0, 0.25, BoxReportSink(), StatusBarProgress());
  flight_->SetTrackAnalysis(std::move(analysis));

  FKMLFlightExport writer("flight.kml", flight_.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  const Lines lines = Write([&](FTextFile* file) {
    EXPECT_EQ(writer.WriteTrackLine(file, "Air Track", TRUE, "AirStyle", "FF0000FF", 1, "absolute"), 1);
  });
  Lines coordinates = kml_testing::Between(lines, "<coordinates>", "</coordinates>");
  // Two tag lines and at least two coordinates, so that first and last can be different points.
  ASSERT_GE(coordinates.size(), 4u);
  coordinates = Lines(coordinates.begin() + 1, coordinates.end() - 1);
  // The numbers are in KML order, longitude, latitude, altitude, so index 2 is the height.
  const std::vector<double> first = kml_testing::Numbers(coordinates.front());
  const std::vector<double> last = kml_testing::Numbers(coordinates.back());
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(last.size(), 3u);
  EXPECT_EQ(first[2], 500.0);
  EXPECT_EQ(last[2], 570.0);
  // Altitudes must match exactly, but positions pass through the grid and back, so they may differ
  // by 1e-5 degree, about a metre of latitude.
  EXPECT_NEAR(first[0], fixes.front().longitude, 1e-5);
  EXPECT_NEAR(last[0], fixes.back().longitude, 1e-5);
  EXPECT_NEAR(last[1], fixes.back().latitude, 1e-5);
}

// Analyse is deliberately not called here, so the writer has a flight but no polylines to walk.
TEST_F(KmlFlightContent, WithoutATrackAnalysisTheLineIsEmptyButClosed) {
  FKMLFlightExport writer("flight.kml", flight_.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  const Lines lines = Write([&](FTextFile* file) {
    EXPECT_EQ(writer.WriteTrackLine(file, "Air Track", TRUE, "AirStyle", "FF0000FF", 1, "absolute"), 1);
  });
  EXPECT_EQ(kml_testing::Between(lines, "<coordinates>", "</Placemark>"),
            (Lines{"<coordinates>", "</coordinates>", "</LineString>", "</Placemark>"}));
  // A null file is refused before anything is written, which is why this call needs no Write
  // around it.
  EXPECT_EQ(writer.WriteTrackLine(nullptr, "", TRUE, "", "", 1, ""), 0);
}

TEST_F(KmlFlightContent, AFixIsAPlacemarkNamedByItsTimeAndShortHeight) {
  FKMLFlightExport writer("flight.kml", flight_.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  const Lines lines = Write([&](FTextFile* file) {
    // Index 0 stands on no fix because records count from 1. The call reports success, and the
    // single placemark counted below shows that it wrote nothing.
    EXPECT_EQ(writer.WriteFix(file, FFixCursor(flight_.get(), 0), "Low Point"), 1) << "no fix: nothing";
    EXPECT_EQ(writer.WriteFix(file, FFixCursor(flight_.get(), 2), "High & Low"), 1);
  });
  EXPECT_EQ(kml_testing::ElementsOf(parsed_, "Placemark").size(), 1u);
  // 510 m in feet, the default height unit: "1673 ft", short "1673'".
  EXPECT_EQ(kml_testing::Between(lines, "<Placemark>", "</Point>"),
            (Lines{"<Placemark>", "<name>10:00:10 1673'</name>", "<visibility>1</visibility>",
                   "<styleUrl>#FixStyle</styleUrl>", "<Point>", "<altitudeMode>absolute</altitudeMode>",
                   "<coordinates>" + FFixCursor(flight_.get(), 2).GetGeoPoint().GetKMLString(510).str() + "</coordinates>",
                   "</Point>"}));
  // Four rows of label and value, so labels have even indexes and values odd ones.
  const Lines cells = kml_testing::ElementsOf(parsed_, "td");
  ASSERT_EQ(cells.size(), 8u);
  EXPECT_EQ(cells[0].substr(cells[0].rfind('|')), "|Time:");
  EXPECT_EQ(cells[1].substr(cells[1].rfind('|')), "|10:00:10");
  EXPECT_EQ(cells[2].substr(cells[2].rfind('|')), "|Altitude:");
  EXPECT_EQ(cells[3].substr(cells[3].rfind('|')), "|1673 ft");
  EXPECT_EQ(cells[4].substr(cells[4].rfind('|')), "|Coordinates:");
  EXPECT_EQ(cells[6].substr(cells[6].rfind('|')), "|ASI:");
  // The title went in with a bare ampersand and the parser gives it back unchanged, so it was
  // escaped on the way out.
  EXPECT_EQ(kml_testing::ElementsOf(parsed_, "u").at(0), "u||High & Low");
  const std::string snippet = kml_testing::ElementsOf(parsed_, "Snippet").at(0);
  // The search starts at 9, the length of "Snippet||", so only the element's text is examined.
  EXPECT_EQ(snippet.find(' ', 9), std::string::npos) << "no white space: " << snippet;
  EXPECT_EQ(writer.WriteFix(nullptr, FFixCursor(flight_.get(), 2), ""), 0);
}

TEST_F(KmlFlightContent, TheInformationFolderHoldsTheFlightsValuesAndTheProgramsLines) {
  TaskDocument document;
  document.chart = &chart_;
  // Colour 3 is the flight's colour id, which the information style uses.
  document.SetColour(3, RGB(0x11, 0x22, 0x33));
  document.task = std::make_unique<FTask>(0, 0);
  document.task->SetName("Lasham & back");
  // This must come before the writer is built, because ActiveSources reads chart, task and colours
  // from the active document at that moment.
  app_.SetDefaultDocument(&document);
  auto flight = std::make_unique<CFlight>(dir_.File("2017-07-04 LS4 & Duo.igc").c_str());
  // Glider type and number are separate header lines here and are expected as the single value
  // "LS4 - D-1234".
  flight->SetHeaderText("Pilot: Anne Smith\r\nGlider Type: LS4\r\nGlider Number: D-1234\r\n");
  flight->SetDate(FDate::FromNumbers(4, 7, 2017));
  // Three fixes 1800 s apart span 3600 s, which is the duration of 1:00:00 expected below.
  for (int i = 0; i < 3; ++i) {
    auto fix = std::make_unique<FFlightFix>(flight.get(), FGeoPoint(51.5, -1.0 + 0.01 * i), 500,
                                            FTime::FromSeconds(36000 + 1800 * i));
    fix->SetGridPoint(document.GeoToGrid(FGeoPoint(51.5, -1.0 + 0.01 * i)));
    ASSERT_TRUE(flight->AddFix(std::move(fix)).stored);
  }
  flight->GetSummary()->SetFlyingRange(1, 3);
  flight->ClearModified();  // as loaded from its file

  FKMLFlightExport writer("flight.kml", flight.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  const Lines lines = Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteInfoPoints(file), 1); });
  EXPECT_EQ(kml_testing::Between(lines, "<Folder>", "<IconStyle>"),
            (Lines{"<Folder>", "<name>Skorvelan Information</name>", "<open>1</open>", "<Style id=\"InfoStyle\" >",
                   "<IconStyle>"}));
  // KML orders colour bytes as alpha, blue, green, red, so RGB 11 22 33 with full alpha reads
  // FF332211.
  EXPECT_EQ(kml_testing::ElementsOf(parsed_, "color").at(0), "color||FF332211");
  // The fixes are at 500 m, yet the point carries 100, its fixed height above the ground.
  EXPECT_EQ(kml_testing::Between(lines, "<Placemark>", "</Point>"),
            (Lines{"<Placemark>", "<name>Flight Data</name>", "<visibility>1</visibility>",
                   "<styleUrl>#InfoStyle</styleUrl>", "<Point>", "<altitudeMode>relativeToGround</altitudeMode>",
                   "<coordinates>-1.0,51.5,100</coordinates>", "</Point>"}));
  const Lines cells = kml_testing::ElementsOf(parsed_, "td");
  const auto text = [&cells](size_t i) { return cells.at(i).substr(cells.at(i).rfind('|') + 1); };
  // Seven rows of label and value fill cells 0 to 13; the program's lines start at cell 14.
  ASSERT_GE(cells.size(), 16u);
  // The length's text is taken from the output itself, so its wording is left open. The
  // achievement is empty, as no performance was given to the flight.
  const Lines expected = {"Date:", "04/07/17", "Duration:", "1:00:00", "Glider:", "LS4 - D-1234", "Pilot:",
                          "Anne Smith", "Task:", "Lasham & back", "Length:", text(11), "Achievement:", ""};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(text(i), expected[i]) << i;
  EXPECT_EQ(kml_testing::ElementsOf(parsed_, "u").at(0), "u||Skorvelan Flight Information");
  // The program's lines: two lines from message 9489, then the link to the program's site.
  EXPECT_EQ(text(14), "This Google Earth KML was generated by Skorvelan Version 2.3.0");
  const Lines breaks = kml_testing::ElementsOf(parsed_, "br");
  // The flight was named with .igc, but its file name comes back with .fli. The ampersand also has
  // to survive the escaping of the row.
  EXPECT_NE(std::find(breaks.begin(), breaks.end(), "br||from source: 2017-07-04 LS4 & Duo.fli"), breaks.end());
  EXPECT_EQ(kml_testing::ElementsOf(parsed_, "a").at(0), "a|href=https://skorvelan.example/|");
  EXPECT_EQ(kml_testing::ElementsOf(parsed_, "strong").back(), "strong||skorvelan.example");
  EXPECT_EQ(kml_testing::ElementsOf(parsed_, "Snippet").at(0), "Snippet||Skorvelan Flight Information");
  // Two lines that close the document around the content follow the folder's end, hence the third
  // line from the end.
  EXPECT_EQ(lines.at(lines.size() - 3), "</Folder>");
  // The document is local to this test, so the application has to let go of it before it is
  // destroyed.
  app_.SetDefaultDocument(nullptr);
}

}  // namespace
