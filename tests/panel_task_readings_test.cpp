// The instrument panel's task readings over the staged sample flight and a task around four of
// its own positions, checked against distances worked out apart from the program's.
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/performance.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "tasks_ui/active_task.h"
#include "tasks/task.h"
#include "tests/panel_test_support.h"
#include "ui/status_bar_progress.h"

namespace {

const std::filesystem::path kLasham = SKORVELAN_SOURCE_DIR "/data/sample_flight_lasham.igc";

// Great-circle metres on a sphere of the mean earth radius, written apart from the program's.
double Metres(const Record& a, const Record& b) {
  const double r = std::numbers::pi / 180;
  const double dLat = (b.latitude - a.latitude) * r;
  const double dLon = (b.longitude - a.longitude) * r;
  const double h = std::pow(std::sin(dLat / 2), 2) +
                   std::cos(a.latitude * r) * std::cos(b.latitude * r) * std::pow(std::sin(dLon / 2), 2);
  return 2 * 6371000 * std::asin(std::sqrt(h));
}

TEST_F(Panel, TheTaskReadingsAreTheDistanceAndSpeedAlongTheTaskFlownByTheReplayTime) {
  if (!std::filesystem::exists(kLasham)) FAIL() << "no staged sample flight";
  const std::map<LONG, Record> records = ReadRecords(kLasham);
  CFlight* flight = Import(kLasham);
  ASSERT_NE(flight, nullptr);
  // A task around four of the flight's own positions, reached at those times.
  const std::vector<LONG> times{11 * 3600, 12 * 3600, 13 * 3600, 14 * 3600};
  auto* task = new FTask(0, 1);
  for (const LONG t : times) ASSERT_TRUE(task->AppendPoint(FGeoPoint(records.at(t).latitude, records.at(t).longitude)));
  document.SetCurrentTask(task, nullptr);
  flight->AnalysePerformance(GetCurrentTask(), 1, StatusBarProgress());
  FPerformance* performance = flight->GetPerformance();
  ASSERT_NE(performance, nullptr);
  std::vector<LONG> fixes;
  for (const LONG t : times) fixes.push_back(FFixCursor(flight, At(t)).GetRecordNumber());
  performance->SetAchievingFixes(fixes);
  performance->CalculateAchievement(task);
  ASSERT_TRUE(performance->IsComplete());
  OpenPanel();
  FPanelReadingWnd& distance = Clam().GetPerformance().GetTaskDistance();
  FPanelReadingWnd& speed = Clam().GetPerformance().GetTaskSpeed();
  const auto leg = [&](int i) { return Metres(records.at(times[i - 1]), records.at(times[i])); };
  const double whole = leg(1) + leg(2) + leg(3);
  // Before the start, on the second leg (the first whole and the progress towards point 2), at
  // and after the finish.
  const LONG onLeg2 = 12 * 3600 + 1800;
  const double alongLeg2 = leg(1) + leg(2) - Metres(records.at(onLeg2), records.at(times[2]));
  const struct {
    LONG t;
    double metres;
    LONG seconds;
  } cases[] = {{10 * 3600 + 1800, 0, 0}, {onLeg2, alongLeg2, onLeg2 - times[0]}, {times[3], whole, 3 * 3600},
               {times[3] + 600, whole, 3 * 3600}};
  for (const auto& c : cases) {
    ReplayTo(c.t);
    EXPECT_NEAR(distance.GetValue(), c.metres, 0.005 * c.metres + 1) << c.t;
    EXPECT_NEAR(speed.GetValue(), c.seconds ? c.metres / static_cast<double>(c.seconds) : 0, 0.005 * (c.metres / 3600) + 0.01) << c.t;
  }
}

}  // namespace
