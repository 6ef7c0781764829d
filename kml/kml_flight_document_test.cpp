// The flight's whole KML document: a real flight with and without a task, its sections in
// order, its tours, the tour report, and a failed write that keeps the earlier file.
// The fixture reads back through the checkout's kml_reader.py (SKORVELAN_SOURCE_DIR).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/performance.h"
#include "foundation/dword_option.h"
#include "foundation/string_option.h"
#include "kml/kml_flight_export.h"
#include "kml/kml_sample_flight.h"
#include "messages/private_messages.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/run_tool.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using kml_testing::KmlSampleFlight;
using kml_testing::Lines;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class KmlFlightDocument : public KmlSampleFlight {
 protected:
  // The document written by the writer: 1, well-formed for xmllint and the Python reader.
  void WriteWhole() {
    FKMLFlightExport writer(path_.c_str(), flight.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
    ASSERT_EQ(writer.WriteDocument(), 1);
    EXPECT_EQ(platform::testing::RunToolLines("xmllint --noout '" + path_ + "' 2>&1; echo $?"), (Lines{"0"}));
    parsed_ = kml_testing::ParsedElements(SKORVELAN_SOURCE_DIR, path_);
    lines_ = kml_testing::FileLines(path_);
    ASSERT_FALSE(parsed_.empty());
    ASSERT_NE(parsed_[0].rfind("error", 0), 0u) << parsed_[0];
    EXPECT_FALSE(std::filesystem::exists(path_ + ".~new"));
  }
  // An empty report file the program reports into, when a report is asked for.
  std::string EmptyReport() {
    const std::string reportPath = dir_.File("report.txt");
    std::ofstream(reportPath) << "";
    FStringOption("PATHS", "Report", CString()).SetValue(reportPath.c_str());
    return reportPath;
  }
  // The names of the folders or placemarks at the depth, in document order.
  Lines NamesAt(const std::string& depth, const std::string& tag) const {
    Lines names;
    const std::string opening = depth + "|" + tag + "|";
    for (size_t i = 0; i + 1 < parsed_.size(); ++i)
      if (parsed_[i].rfind(opening, 0) == 0) names.push_back(parsed_[i + 1].substr(parsed_[i + 1].rfind('|') + 1));
    return names;
  }
  // The coordinate lines of the placemark named so, as the file holds them.
  std::vector<std::vector<double>> Coordinates(const std::string& name) const {
    std::vector<std::vector<double>> points;
    for (const std::string& line : kml_testing::Between(lines_, "<name>" + name + "</name>", "</coordinates>"))
      if (!line.empty() && line[0] != '<') points.push_back(kml_testing::Numbers(line));
    return points;
  }
  // Every point of the line within the flight's area and heights.
  void ExpectOnTheFlight(const std::vector<std::vector<double>>& points) const {
    const auto [low, high] = std::minmax_element(fixes.begin(), fixes.end(),
                                                 [](const IgcFix& a, const IgcFix& b) { return a.altitude < b.altitude; });
    const double offset = flight->GetAltitudeOffset();
    for (const std::vector<double>& point : points) {
      ASSERT_EQ(point.size(), 3u);
      EXPECT_NEAR(point[1], fixes[0].latitude, 1.5);
      EXPECT_NEAR(point[0], fixes[0].longitude, 2.5);
      EXPECT_GE(point[2], low->altitude + offset - 1);
      EXPECT_LE(point[2], high->altitude + offset + 1);
    }
  }

  // The written file's lines, read once for every look at them.
  Lines lines_;
};

TEST_F(KmlFlightDocument, ATaskFlightGivesTheSectionsInOrderWithOneTourPerLeg) {
  AddTask({200, 500, 900});
  ASSERT_TRUE(flight->GetPerformance()->IsComplete());
  platform::testing::MainWindowStandIn main(&app_);
  WriteWhole();
  EXPECT_EQ(lines_.at(0), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
  EXPECT_EQ(parsed_[0], "0|kml||");
  EXPECT_EQ(NamesAt("2", "Folder"), (Lines{"Skorvelan Information", "Skorvelan tour", "flight track", "task", "annotation"}));
  // Hidden leg tours from the take-off to the landing, each along the flight.
  const Lines placemarks = NamesAt("3", "Placemark");
  ASSERT_GE(placemarks.size(), 6u);
  EXPECT_EQ(Lines(placemarks.begin(), placemarks.begin() + 6),
            (Lines{"Flight Data", "takeoff", "leg 1", "leg 2", "landing", "ground track"}));
  for (const char* leg : {"leg 1", "leg 2", "landing"}) {
    const auto points = Coordinates(leg);
    EXPECT_GT(points.size(), 2u) << leg;
    ExpectOnTheFlight(points);
  }
  const Lines visibility = kml_testing::TextsOf(parsed_, "visibility");
  EXPECT_EQ(std::count(visibility.begin(), visibility.end(), "0"), 5) << "four tours and the ground track";
  // One progress display, three steps a fix, ended.
  const auto begun = main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_BEGIN);
  ASSERT_FALSE(begun.empty());
  EXPECT_EQ(begun[0].wParam, 10234u);
  const FFlightRange range = flight->GetFlightRange();
  EXPECT_EQ(begun[0].lParam, static_cast<LPARAM>(3 * (range.GetHigh() - range.GetLow() + 1)));
  EXPECT_EQ(main.Messages(WM_PROGRESS_END, WM_PROGRESS_END).size(), begun.size());
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

TEST_F(KmlFlightDocument, WithoutATaskOneFlightTourAndNoReportUnasked) {
  const std::string reportPath = EmptyReport();
  WriteWhole();
  EXPECT_EQ(NamesAt("3", "Placemark"), (Lines{"Flight Data", "flight tour", "ground track", "flight track"}));
  const auto tour = Coordinates("flight tour");
  EXPECT_GT(tour.size(), 20u);
  ExpectOnTheFlight(tour);
  EXPECT_EQ(Contents(reportPath), "") << "the report option is off";
}

TEST_F(KmlFlightDocument, WithoutATaskTheReportWhenAskedFor) {
  const std::string reportPath = EmptyReport();
  FFlagOption("REPORTS,KML,0,tour").Set(TRUE);
  WriteWhole();
  const std::string report = Contents(reportPath);
  const size_t heading = report.find("KML Generation -");
  ASSERT_NE(heading, std::string::npos) << report;
  EXPECT_NE(report.find(path_, heading), std::string::npos);
  EXPECT_NE(report.find("Points:", heading), std::string::npos);
  EXPECT_NE(report.find("End of KML Generation Report", heading), std::string::npos);
  // The coordinate lines come before their heading.
  EXPECT_LT(report.find(") "), heading);
}

TEST_F(KmlFlightDocument, AFailedWriteKeepsTheEarlierFileAndSaysSo) {
  AddTask({200, 500, 900});
  std::ofstream(path_, std::ios::binary) << "kept\r\n";
  platform::testing::MainWindowStandIn main(&app_);
  {
    const platform::testing::FileSizeLimit full(20000);
    EXPECT_EQ(FKMLFlightExport(path_.c_str(), flight.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress()).WriteDocument(), 0);
  }
  EXPECT_EQ(Contents(path_), "kept\r\n");
  EXPECT_FALSE(std::filesystem::exists(path_ + ".~new"));
  EXPECT_FALSE(platform::testing::ShownMessageBoxes().empty());
  EXPECT_EQ(main.Messages(WM_PROGRESS_END, WM_PROGRESS_END).size(), main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_BEGIN).size());
  // Nothing to write from or to: nothing made.
  EXPECT_EQ(FKMLFlightExport(CString(), flight.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress()).WriteDocument(), 0);
  EXPECT_EQ(FKMLFlightExport(dir_.File("none.kml").c_str(), nullptr, kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress()).WriteDocument(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("none.kml")));
}

}  // namespace
