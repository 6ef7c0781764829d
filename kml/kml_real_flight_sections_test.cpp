// A real flight's air track cut into legs and its thermal placemarks, against values worked
// out here from the IGC file's own fixes and the track analysis' pieces.
// The fixture reads back through the checkout's kml_reader.py (SKORVELAN_SOURCE_DIR).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/performance.h"
#include "analysis/thermal_analysis.h"
#include "analysis/thermal_result.h"
#include "analysis/track_analysis_test_support.h"
#include "flight/fix_cursor.h"
#include "foundation/reporting.h"
#include "geo/grid_circle.h"
#include "kml/kml_flight_export.h"
#include "kml/kml_flight_texts.h"
#include "kml/kml_sample_flight.h"
#include "messages/private_messages.h"
#include "messages/test_report_sink.h"
#include "messages/work_progress.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/modal_script.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using kml_testing::Between;
using kml_testing::KmlSampleFlight;
using kml_testing::Lines;
using kml_testing::Numbers;
using kml_testing::TextsOf;

// The coordinate lines of the placemark of that name.
Lines CoordinatesOf(const Lines& lines, const std::string& name) {
  Lines inside = Between(Between(lines, "<name>" + name + "</name>", "</Placemark>"), "<coordinates>", "</coordinates>");
  if (inside.size() < 2) return {};
  return Lines(inside.begin() + 1, inside.end() - 1);
}

// Great-circle metres on a sphere of the mean earth radius.
double Haversine(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRadians = 3.14159265358979323846 / 180;
  const double a = std::pow(std::sin((lat2 - lat1) * kRadians / 2), 2) +
                   std::cos(lat1 * kRadians) * std::cos(lat2 * kRadians) * std::pow(std::sin((lon2 - lon1) * kRadians / 2), 2);
  return 2 * 6371000 * std::asin(std::sqrt(a));
}

// The main window, where each progress step reports an error of a site of its own: the errors a
// lower layer might report during a track walk.
class ErringMainWindow : public platform::testing::MainWindowStandIn {
 public:
  using MainWindowStandIn::MainWindowStandIn;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PROGRESS_STEP) ReportLogic(CString("Test:Step:") + std::to_string(++steps_).c_str(), CString());
    return MainWindowStandIn::WindowProc(message, wParam, lParam);
  }

 private:
  int steps_ = 0;
};

class KmlRealFlightSections : public KmlSampleFlight {
 protected:
  // The IGC fix of a record number (the flight's fixes are numbered from 1 in file order).
  const IgcFix& Igc(DWORD record) const { return fixes.at(record - 1); }

  // A climb's drift from its IGC fixes: the least-squares slope of their positions (metres east
  // and north on a local plane) against time, in m/s.
  std::pair<double, double> ClimbDrift(DWORD low, DWORD high) const {
    constexpr double kRadians = 3.14159265358979323846 / 180;
    const double metresPerDegree = 6371000 * kRadians;
    const double cosine = std::cos(Igc(low).latitude * kRadians);
    double st = 0, sx = 0, sy = 0, stt = 0, stx = 0, sty = 0;
    const double n = static_cast<double>(high - low + 1);
    for (DWORD fix = low; fix <= high; ++fix) {
      const double t = Igc(fix).seconds - Igc(low).seconds;
      const double x = (Igc(fix).longitude - Igc(low).longitude) * metresPerDegree * cosine;
      const double y = (Igc(fix).latitude - Igc(low).latitude) * metresPerDegree;
      st += t, sx += x, sy += y, stt += t * t, stx += t * x, sty += t * y;
    }
    const double stretch = stt - st * st / n;
    if (stretch <= 0) return {0, 0};
    return {(stx - st * sx / n) / stretch, (sty - st * sy / n) / stretch};
  }

  // The expected lines of the pieces of the fixes after first up to last: each piece's points
  // with altitudes stepped from its fix's IGC altitude towards the next fix's.
  std::vector<std::array<double, 3>> Expected(DWORD first, DWORD last) {
    const std::vector<FGridPolyline>& pieces = Pieces();
    const DWORD low = flight->GetFlightRange().GetLow();
    const DWORD final = static_cast<DWORD>(fixes.size());
    std::vector<std::array<double, 3>> lines;
    for (DWORD fix = first + 1; fix <= last; ++fix) {
      const FGridPolyline& piece = pieces.at(fix - low);
      const double a0 = Igc(fix).altitude;
      const double a1 = fix < final ? Igc(fix + 1).altitude : a0;
      for (int i = 0; i < piece.GetCount(); ++i) {
        const FGeoPoint geo = document.GridToGeo(piece.GetAt(i), 1);
        const double altitude = std::round(a0 + i * (a1 - a0) / piece.GetCount());
        lines.push_back({geo.GetLongitude(), geo.GetLatitude(), altitude});
      }
    }
    return lines;
  }

  // The task flown, and the three fixes that achieve its points, within the flight.
  void AchieveTheTask(std::vector<LONG>& achieved) {
    ASSERT_EQ(FFixCursor(flight.get(), 1).GetAltitude(0), fixes.front().altitude);
    AddTask({200, 500, 900});
    const FFlightRange range = flight->GetFlightRange();
    FPerformance* performance = flight->GetPerformance();
    ASSERT_TRUE(performance);
    achieved = performance->GetAchievingFixes();
    ASSERT_EQ(achieved.size(), 3u);
    ASSERT_TRUE(range.GetLow() < static_cast<DWORD>(achieved[0]) && achieved[0] < achieved[1] &&
                achieved[1] < achieved[2] && static_cast<DWORD>(achieved[2]) < range.GetHigh());
  }

  // The track analysis' interpolation pieces, copied once: the tests do not change the track.
  const std::vector<FGridPolyline>& Pieces() {
    if (pieces_.empty()) pieces_ = InterpolationCopies(*flight->GetTrackAnalysis());
    return pieces_;
  }

  // Line by line, the coordinates within 1e-6 degrees, the altitudes exact; read with '.' whatever
  // the locale.
  static void ExpectSameCoordinates(const Lines& written, const std::vector<std::array<double, 3>>& expected,
                                    const std::string& leg) {
    ASSERT_EQ(written.size(), expected.size()) << leg;
    for (size_t i = 0; i < written.size(); ++i) {
      const std::vector<double> got = Numbers(written[i]);
      const std::array<double, 3>& want = expected[i];
      ASSERT_EQ(got.size(), 3u) << leg << ": " << written[i];
      EXPECT_NEAR(got[0], want[0], 1.5e-6) << leg << " " << i;
      EXPECT_NEAR(got[1], want[1], 1.5e-6) << leg << " " << i;
      EXPECT_EQ(got[2], want[2]) << leg << " " << i;
    }
  }

 private:
  std::vector<FGridPolyline> pieces_;
};

TEST_F(KmlRealFlightSections, TheAirTrackIsCutAtTheAchievingFixesAndTheLegsJoinWithoutOverlap) {
  std::vector<LONG> achieved;
  ASSERT_NO_FATAL_FAILURE(AchieveTheTask(achieved));
  const FFlightRange range = flight->GetFlightRange();
  const DWORD a0 = static_cast<DWORD>(achieved[0]), a1 = static_cast<DWORD>(achieved[1]),
              a2 = static_cast<DWORD>(achieved[2]);
  platform::testing::MainWindowStandIn main(&app_);
  FKMLFlightExport writer("flight.kml", flight.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  Lines lines = Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteTrackFolder(file), 1); });
  EXPECT_EQ(TextsOf(parsed_, "name"), (Lines{"flight track", "ground track", "takeoff", "leg 1", "leg 2", "landing"}));
  EXPECT_EQ(TextsOf(parsed_, "styleUrl"), (Lines(4, "#TrackAirStyle")));
  EXPECT_EQ(TextsOf(parsed_, "altitudeMode"), (Lines(4, "absolute")));
  ExpectSameCoordinates(CoordinatesOf(lines, "takeoff"), Expected(range.GetLow(), a0), "takeoff");
  ExpectSameCoordinates(CoordinatesOf(lines, "leg 1"), Expected(a0, a1), "leg 1");
  ExpectSameCoordinates(CoordinatesOf(lines, "leg 2"), Expected(a1, a2), "leg 2");
  ExpectSameCoordinates(CoordinatesOf(lines, "landing"), Expected(a2, range.GetHigh()), "landing");
  // Together with the take-off fix's own piece the legs are the ground track, point for point.
  const Lines ground = CoordinatesOf(lines, "ground track");
  const size_t firstPiece = static_cast<size_t>(Pieces().front().GetCount());
  Lines joined(ground.begin(), ground.begin() + static_cast<long>(firstPiece));
  for (const char* leg : {"takeoff", "leg 1", "leg 2", "landing"})
    for (const std::string& line : CoordinatesOf(lines, leg)) joined.push_back(line);
  EXPECT_EQ(joined, ground);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

TEST_F(KmlRealFlightSections, WithOnlyTwoPointsAchievedLegTwoIsEmptyAndTheLandingRunsOnFromTheSecond) {
  std::vector<LONG> achieved;
  ASSERT_NO_FATAL_FAILURE(AchieveTheTask(achieved));
  flight->GetPerformance()->SetAchievingFixes({achieved[0], achieved[1], 0});
  platform::testing::MainWindowStandIn main(&app_);
  FKMLFlightExport writer("flight.kml", flight.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  const Lines lines = Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteTrackFolder(file), 1); });
  EXPECT_EQ(TextsOf(parsed_, "name"), (Lines{"flight track", "ground track", "takeoff", "leg 1", "leg 2", "landing"}));
  EXPECT_TRUE(CoordinatesOf(lines, "leg 2").empty());
  EXPECT_EQ(Between(Between(lines, "<name>leg 2</name>", "</Placemark>"), "<coordinates>", "</Placemark>"),
            (Lines{"<coordinates>", "</coordinates>", "</LineString>", "</Placemark>"}));
  ExpectSameCoordinates(CoordinatesOf(lines, "landing"), Expected(static_cast<DWORD>(achieved[1]), flight->GetFlightRange().GetHigh()),
                        "landing after two points");
}

TEST_F(KmlRealFlightSections, ALegTrackStopsAtTheErrorThresholdWithE0550AndStillClosesItsLine) {
  AddTask({200, 500, 900});
  const FFlightRange leg = flight->GetPerformance()->GetLegRange(1);
  ASSERT_GT(leg.GetHigh(), leg.GetLow() + 40);
  ErringMainWindow main(&app_);
  FKMLFlightExport writer("flight.kml", flight.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  const Lines lines = Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteLegTrack(file, 1), 1); });
  Lines shown;
  for (const auto& box : platform::testing::ShownMessageBoxes()) shown.push_back(box.text);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "E0550  Logic error - loop terminated because error threshold reached."), 1);
  EXPECT_EQ(main.Messages(WM_PROGRESS_STEP, WM_PROGRESS_STEP).size(), 20u) << "the twentieth error ends the walk";
  ExpectSameCoordinates(CoordinatesOf(lines, "leg 1"), Expected(leg.GetLow(), leg.GetLow() + 20), "leg 1 up to E0550");
  EXPECT_EQ(Between(lines, "</coordinates>", "</Placemark>"), (Lines{"</coordinates>", "</LineString>", "</Placemark>"}));
}

TEST_F(KmlRealFlightSections, TheThresholdAndTheStepsGoToTheSinkAndProgressHandedIn) {
  // Every step reports an error, as the erring main window makes it do.
  class ErringProgress final : public FWorkProgress {
   public:
    void Begin(UINT, LPARAM) override {}
    void Step(LPARAM) override { ReportLogic(CString("Test:Step:") + std::to_string(++steps).c_str(), CString()); }
    void Set(LPARAM) override {}
    void End() override {}
    bool Cancelled() const override { return false; }
    int steps = 0;
  };
  AddTask({200, 500, 900});
  platform::testing::MainWindowStandIn main(&app_);
  messages_testing::RecordingReportSink sink;
  ErringProgress progress;
  FKMLFlightExport writer("flight.kml", flight.get(), kml_testing::ActiveSources(), sink, progress);
  Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteLegTrack(file, 1), 1); });
  EXPECT_EQ(progress.steps, 20) << "the twentieth error ends the walk";
  ASSERT_EQ(sink.ReportIds(), std::vector<UINT>{10277});
  EXPECT_EQ(sink.reports[0].Severity, FReportSeverity::kWarning);
  EXPECT_EQ(sink.reports[0].Style, kLogTextAlone);
  EXPECT_TRUE(main.Messages(WM_PROGRESS_STEP, WM_PROGRESS_STEP).empty());
  for (const auto& box : platform::testing::ShownMessageBoxes()) EXPECT_EQ(box.text.find("E0550"), std::string::npos);
}

TEST_F(KmlRealFlightSections, EachCirclingClimbHasAThermalPlacemarkOnItsMiddleTurnAtItsMiddleFixsHeight) {
  FKMLFlightExport writer("flight.kml", flight.get(), kml_testing::ActiveSources(), BoxReportSink(), StatusBarProgress());
  const Lines lines = Write([&](FTextFile* file) { EXPECT_EQ(writer.WriteAnnotations(file), 1); });
  const Lines thermals = Between(lines, "<name>thermals</name>", "</Document>");
  // Name and coordinates of each thermal placemark, in the file's order.
  std::vector<std::pair<std::string, std::vector<double>>> placemarks;
  for (const std::string& line : Lines(thermals.begin() + 1, thermals.end())) {
    if (line.rfind("<name>", 0) == 0) placemarks.push_back({line.substr(6, line.size() - 13), {}});
    if (line.rfind("<coordinates>", 0) == 0 && !placemarks.empty())
      placemarks.back().second = Numbers(line.substr(13, line.size() - 27));
  }
  const FThermalAnalysis* analysis = KmlThermalAnalysis(flight.get());
  ASSERT_TRUE(analysis);
  size_t next = 0;
  int lowsAndHighs = 0;
  LONG firstSeconds = -1;
  // The climbs' drift east and north, weighted by their seconds.
  double driftEast = 0, driftNorth = 0, driftSeconds = 0;
  for (int i = 0; i < analysis->GetResultCount(); ++i) {
    const FThermalResult* result = analysis->GetResult(i);
    if (!result->IsClimb()) continue;
    lowsAndHighs += 2;
    if (!result->GetMiddleCircle(result->GetRange()).IsDefined()) continue;
    ASSERT_LT(next, placemarks.size());
    const auto& [name, position] = placemarks[next++];
    const DWORD low = result->GetRange().GetLow(), high = result->GetRange().GetHigh();
    const IgcFix& middle = Igc((low + high) / 2);
    if (firstSeconds < 0) firstSeconds = Igc(high).seconds - Igc(low).seconds;
    const auto [east, north] = ClimbDrift(low, high);
    const double seconds = Igc(high).seconds - Igc(low).seconds;
    driftEast += seconds * east, driftNorth += seconds * north, driftSeconds += seconds;
    ASSERT_EQ(position.size(), 3u) << name;
    EXPECT_EQ(position[2], std::round(middle.altitude)) << name;
    // The middle turn's centre lies within a thermal's radius of the fix it circles about.
    EXPECT_LT(Haversine(position[1], position[0], middle.latitude, middle.longitude), 400.0) << name;
    // The climb rate in knots (the default vario unit), run together with its label.
    const double rate = (Igc(high).altitude - Igc(low).altitude) / (Igc(high).seconds - Igc(low).seconds) * 1.943844;
    ASSERT_GT(name.size(), 3u);
    EXPECT_EQ(name.substr(name.size() - 3), "kts") << name;
    EXPECT_NEAR(Numbers(name.substr(0, name.size() - 3)).at(0), rate, 0.051) << name;
  }
  EXPECT_EQ(next, placemarks.size());
  EXPECT_GE(next, 3u) << "a soaring flight circles in several climbs";
  EXPECT_EQ(static_cast<int>(TextsOf(parsed_, "u").size()), lowsAndHighs + static_cast<int>(next));

  // The balloon rows: the rate with a blank before its unit, the duration as a time.
  const Lines cells = TextsOf(parsed_, "td");
  const auto value = [&cells](const std::string& label, size_t nth) {
    for (size_t i = 0, seen = 0; i + 1 < cells.size(); ++i)
      if (cells[i] == label && seen++ == nth) return cells[i + 1];
    return std::string();
  };
  const std::string& firstName = placemarks.at(0).first;
  EXPECT_EQ(value("Rate:", 0), firstName.substr(0, firstName.size() - 3) + " kts");
  // The climb's wind: its speed in knots and the compass heading it blows from, which the
  // climbs' own drift over the ground bears out (the wind of one climb is an average of the
  // estimates about it, so within a few knots and degrees of the flight's).
  const std::string wind = value("Wind:", 0);
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(wind, parts, std::regex(R"(\s*(\d+)\.(\d)/(\d{3}))"))) << wind;
  const double knots = std::stoi(parts[1]) + std::stoi(parts[2]) / 10.0;
  const int heading = std::stoi(parts[3]);
  EXPECT_GT(knots, 0.0) << wind;
  EXPECT_LT(knots, 40.0) << wind;
  EXPECT_GE(heading, 1) << wind;
  EXPECT_LE(heading, 360) << wind;
  ASSERT_GT(driftSeconds, 0.0);
  driftEast /= driftSeconds, driftNorth /= driftSeconds;
  constexpr double kDegrees = 180 / 3.14159265358979323846;
  double driftFrom = std::atan2(-driftEast, -driftNorth) * kDegrees;
  if (driftFrom <= 0) driftFrom += 360;
  double apart = std::fabs(driftFrom - heading);
  if (apart > 180) apart = 360 - apart;
  EXPECT_LT(apart, 45.0) << wind << " against the climbs' drift from " << driftFrom;
  EXPECT_NEAR(knots, std::hypot(driftEast, driftNorth) * 1.943844, 5.0) << wind;
  char duration[16];
  std::snprintf(duration, sizeof duration, "%ld:%02ld:%02ld", static_cast<long>(firstSeconds / 3600),
                static_cast<long>(firstSeconds / 60 % 60), static_cast<long>(firstSeconds % 60));
  EXPECT_EQ(value("Duration:", 0), duration);
  // The fixes' airspeed: a figure with its unit wherever the glider circles.
  const std::string asi = value("ASI:", 0);
  ASSERT_FALSE(asi.empty());
  EXPECT_GT(Numbers(asi.substr(0, asi.find(' '))).at(0), 0.0) << asi;
}

}  // namespace
