#pragma once
// Test support for the task performance: a document holding the current task, a task of four
// points on a local plane, flights along corners, and a fixture that flies and analyses them.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/engine_noise.h"
#include "analysis/flight_summary.h"
#include "analysis/igc_test_fixes.h"
#include "analysis/performance.h"
#include "flight/test_flights.h"
#include "foundation/profile_map.h"
#include "geo/geometry_constants.h"
#include "platform/mfc/document.h"
#include "platform/testing/main_window_stand_in.h"
#include "tasks/current_task.h"
#include "tasks_ui/active_task.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "ui/status_bar_progress.h"

namespace performance_test {

class TaskDocument : public CDocument, public FTaskHolder {
 public:
  FTask* GetCurrentTask() const override { return task.get(); }
  std::unique_ptr<FTask> task;
};

inline const LocalPlane kPlane{52, -1};

// Start S, turn points A and B, finish F: three legs of 20 km, east, north, west.
inline const FGridPoint kS(0, 0), kA(20000, 0), kB(20000, 20000), kF(0, 20000);

// Zones as the task's defaults lay them out: a track start sector (3000 m, 90°) opening west
// of S, track sectors (5000 m, 90°) outside each turn, a finish line across the last leg.
inline std::unique_ptr<FTask> MakeTask(const LocalPlane& plane, const std::vector<FGridPoint>& points,
                                DWORD turnShape = kZoneTrackSector) {
  auto task = std::make_unique<FTask>(0, 1);
  for (const FGridPoint& p : points) {
    const auto [latitude, longitude] = plane.ToGeo(p.GetX(), p.GetY());
    if (!task->AppendPoint(FGeoPoint(latitude, longitude))) return nullptr;
  }
  const int n = static_cast<int>(points.size());
  for (int i = 0; i < n; ++i) {
    const size_t at = static_cast<size_t>(i);
    std::unique_ptr<FTaskControl> zone;
    if (i == n - 1) {
      zone = std::make_unique<FFinishLine>(points[at], 0, 1000, 1000, kFinishTrackAlignment);
      if (i > 0) zone->SetFinishOrientation(points[at - 1]);
    } else if (i == 0) {
      zone = std::make_unique<FPieZone>(points[at], 0, 3000, kHalfPi, kZoneTrackSector);
      if (n > 1) zone->SetStartOrientation(points[1]);
    } else {
      zone = std::make_unique<FPieZone>(points[at], 0, 5000, kHalfPi, turnShape);
      zone->SetTurnPointOrientation(points[at - 1], points[at + 1]);
    }
    task->SetZoneAt(i, std::move(zone));
  }
  return task;
}

// A flight along the corners, one fix every 10 s and at most 300 m apart, from 10:00:00.
struct Track {
  std::vector<FGridPoint> points;
  LONG Seconds(DWORD fix) const { return 36000 + 10 * static_cast<LONG>(fix - 1); }
  // The first fix after the given one where the test holds.
  DWORD FirstAfter(DWORD after, const std::function<bool(const FGridPoint&)>& test) const {
    for (size_t i = after; i < points.size(); ++i)
      if (test(points[i])) return static_cast<DWORD>(i + 1);
    return 0;
  }
};

inline Track MakeTrack(const std::vector<FGridPoint>& corners) {
  Track track{{corners.front()}};
  for (size_t i = 1; i < corners.size(); ++i) {
    const FGridPoint& a = corners[i - 1];
    const FGridPoint& b = corners[i];
    const int steps = std::max(1, static_cast<int>(std::ceil(a.DistanceTo(b) / 300)));
    for (int s = 1; s <= steps; ++s)
      track.points.emplace_back(a.GetX() + (b.GetX() - a.GetX()) * s / steps, a.GetY() + (b.GetY() - a.GetY()) * s / steps);
  }
  return track;
}

inline bool InPie(const FGridPoint& p, const FGridPoint& centre, double from, double to, double radius) {
  const double f = std::atan2(p.GetY() - centre.GetY(), p.GetX() - centre.GetX());
  return p.DistanceTo(centre) <= radius && f >= from && f <= to;
}
// A's pie lies south-east of it, B's north-east.
inline bool InA(const FGridPoint& p) { return InPie(p, kA, -kHalfPi, 0, 5000); }
inline bool InB(const FGridPoint& p) { return InPie(p, kB, 0, kHalfPi, 5000); }
inline bool InStart(const FGridPoint& p) {
  return p.DistanceTo(kS) <= 3000 && p.GetX() < 0 && std::fabs(p.GetY()) <= -p.GetX();
}

// The fix before the track first leaves the start sector.
inline LONG Departure(const Track& track) {
  return static_cast<LONG>(track.FirstAfter(0, [](const FGridPoint& p) { return !InStart(p); })) - 1;
}

class PerformanceTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    std::ofstream(programFolder.File("profile.ini"), std::ios::trunc);
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(programFolder.File("profile.ini").c_str(), FALSE));
    app.SetProfile(profile);
    app.SetDefaultDocument(&document_);
    flight_ = std::make_unique<CFlight>();
    performance_ = std::make_unique<FPerformance>(flight_.get());
  }
  void TearDown() override { app.SetDefaultDocument(nullptr); }

  // The flight of the track, flying from its first fix to its last.
  void Fly(const Track& track, const std::function<int(DWORD)>& noise = nullptr) {
    for (size_t i = 0; i < track.points.size(); ++i) {
      const FGridPoint& p = track.points[i];
      const auto [latitude, longitude] = kPlane.ToGeo(p.GetX(), p.GetY());
      auto fix = MakeFix(*flight_, track.Seconds(static_cast<DWORD>(i + 1)), 1000, latitude, longitude);
      fix->SetGridPoint(p);
      const DWORD number = static_cast<DWORD>(i + 1);
      ASSERT_TRUE(flight_->AddFix(std::move(fix), noise ? noise(number) : -1).stored);
    }
    flight_->GetSummary()->SetFlyingRange(1, static_cast<LONG>(track.points.size()));
  }
  FPerformance& Analyse(int split = 0) {
    performance_->Analyse(GetCurrentTask(), 0, split, StatusBarProgress());
    return *performance_;
  }
  static bool Shown(const std::string& site) {
    for (const auto& box : platform::testing::ShownMessageBoxes())
      if (box.text.find(site) != std::string::npos) return true;
    return false;
  }

  TaskDocument document_;
  // Made once the application is up.
  std::unique_ptr<CFlight> flight_;
  std::unique_ptr<FPerformance> performance_;
};

}  // namespace performance_test
