// Real flights around tasks built from their own fixes: the achieving fixes equal an
// independent zone-crossing walk over the B records, the figures follow from those fixes, and
// a motor glider's engine run splits the task with an "e".
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/performance_test_support.h"
#include "flight/fix_cursor.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using namespace performance_test;

constexpr double kStartRadius = 3000;
constexpr double kTurnRadius = 500;
constexpr double kLineHalf = 1000;

// The ENL column (bytes 39 to 41 where the I record puts it) of each valid B record, else -1.
std::vector<int> ReadIgcNoise(const std::filesystem::path& path) {
  std::vector<int> noise;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 35 || line[0] != 'B' || line[24] != 'A') continue;
    noise.push_back(line.size() >= 41 ? std::stoi(line.substr(38, 3)) : -1);
  }
  return noise;
}

double Cross(const FGridPoint& o, const FGridPoint& a, const FGridPoint& b) {
  return (a.GetX() - o.GetX()) * (b.GetY() - o.GetY()) - (a.GetY() - o.GetY()) * (b.GetX() - o.GetX());
}

// Proper crossing of two segments (no fix of these flights lies on the line).
bool Crosses(const FGridPoint& p, const FGridPoint& c, const FGridPoint& l, const FGridPoint& r) {
  return Cross(l, r, p) * Cross(l, r, c) < 0 && Cross(p, c, l) * Cross(p, c, r) < 0;
}

class PerformanceRealTest : public PerformanceTest {
 protected:
  // The flight of the file's B records on a local plane; false without the file.
  bool Load(const std::string& name, bool withNoise) {
    const std::filesystem::path file = std::filesystem::path(SKORVELAN_SOURCE_DIR "/import/testdata/real") / name;
    if (!std::filesystem::exists(file)) return false;
    fixes_ = ReadIgcFixes(file);
    grid_.clear();
    const std::vector<int> noise = ReadIgcNoise(file);
    plane_ = LocalPlane{fixes_[0].latitude, fixes_[0].longitude};
    for (size_t i = 0; i < fixes_.size(); ++i) {
      const IgcFix& fix = fixes_[i];
      auto made = MakeFix(*flight_, fix.seconds, fix.altitude, fix.latitude, fix.longitude);
      grid_.push_back(plane_.ToGrid(fix.latitude, fix.longitude));
      made->SetGridPoint(grid_.back());
      flight_->AddFix(std::move(made), withNoise ? noise[i] : -1);
    }
    flight_->AnalyseImport(1, StatusBarProgress());
    return true;
  }
  const FGridPoint& At(DWORD fix) const { return grid_[fix - 1]; }
  // A start cylinder, two turn-point cylinders and a finish line across the track.
  void MakeTask(DWORD start, DWORD turn1, DWORD turn2, DWORD finish) {
    const FGridPoint line((At(finish).GetX() + At(finish + 1).GetX()) / 2, (At(finish).GetY() + At(finish + 1).GetY()) / 2);
    centres_ = {At(start), At(turn1), At(turn2), line};
    auto task = std::make_unique<FTask>(0, 1);
    for (const FGridPoint& p : centres_) {
      const auto [latitude, longitude] = plane_.ToGeo(p.GetX(), p.GetY());
      ASSERT_TRUE(task->AppendPoint(FGeoPoint(latitude, longitude)));
    }
    for (int i = 0; i < 3; ++i)
      task->SetZoneAt(i, std::make_unique<FPieZone>(centres_[static_cast<size_t>(i)], 0, i == 0 ? kStartRadius : kTurnRadius,
                                                    2 * M_PI, kZoneCylinder));
    auto finishLine = std::make_unique<FFinishLine>(line, 0, kLineHalf, kLineHalf, kFinishTrackAlignment);
    finishLine->SetFinishOrientation(centres_[2]);
    task->SetZoneAt(3, std::move(finishLine));
    document_.task = std::move(task);
  }
  // The walk: from the take-off (the start's first fix), the last departure from the start
  // before point 1, then the first entry into each cylinder, then the first crossing of the line
  // (perpendicular to the last leg through its centre).
  std::vector<LONG> Walk(DWORD from, DWORD to) const {
    const FGridPoint& f = centres_[3];
    const double dx = f.GetX() - centres_[2].GetX(), dy = f.GetY() - centres_[2].GetY();
    const double length = std::hypot(dx, dy);
    const FGridPoint left(f.GetX() - dy / length * kLineHalf, f.GetY() + dx / length * kLineHalf);
    const FGridPoint right(f.GetX() + dy / length * kLineHalf, f.GetY() - dx / length * kLineHalf);
    const auto inside = [&](int i, const FGridPoint& p) {
      return p.DistanceTo(centres_[static_cast<size_t>(i)]) <= (i == 0 ? kStartRadius : kTurnRadius);
    };
    std::vector<LONG> reached{static_cast<LONG>(from), 0, 0, 0};
    size_t open = 1;
    for (DWORD c = from + 1; c <= to && open < 4; ++c) {
      const FGridPoint& p = At(c - 1);
      const FGridPoint& q = At(c);
      if (open == 1 && inside(0, p) && !inside(0, q)) reached[0] = static_cast<LONG>(c - 1);
      while (open < 4 && (open < 3 ? !inside(static_cast<int>(open), p) && inside(static_cast<int>(open), q)
                                   : Crosses(p, q, left, right)))
        reached[open++] = static_cast<LONG>(c);
    }
    return reached;
  }

  std::vector<IgcFix> fixes_;
  std::vector<FGridPoint> grid_;
  LocalPlane plane_{0, 0};
  std::vector<FGridPoint> centres_;
};

TEST_F(PerformanceRealTest, TheAchievingFixesAreThoseOfAZoneCrossingWalkAndTheFiguresFollowFromThem) {
  for (const char* name : {"0asljd01.igc", "apf-bug554.igc"}) {
    SetUp();
    if (!Load(name, false)) FAIL() << "no sample IGC file " << name;
    const DWORD takeOff = static_cast<DWORD>(flight_->GetSummary()->GetTakeOffFix());
    const DWORD landing = static_cast<DWORD>(flight_->GetSummary()->GetLandingFix());
    ASSERT_GT(landing, takeOff + 300) << name;
    const DWORD span = landing - takeOff;
    MakeTask(takeOff + 20, takeOff + span / 3, takeOff + 2 * span / 3, landing - 30);
    const FPerformance& result = Analyse();
    const std::vector<LONG> walked = Walk(takeOff, landing);
    EXPECT_EQ(result.GetAchievingFixes(), walked) << name;
    ASSERT_TRUE(result.IsComplete()) << name;
    const LONG seconds = fixes_[static_cast<size_t>(walked[3] - 1)].seconds - fixes_[static_cast<size_t>(walked[0] - 1)].seconds;
    EXPECT_EQ(result.GetElapsedTime().GetSeconds(), seconds) << name;
    EXPECT_NEAR(result.GetAchievedDistance(), document_.task->GetDistance(), 1e-9) << name;
    EXPECT_NEAR(result.GetSpeed(), document_.task->GetDistance() / seconds, 1e-9) << name;
    std::printf("%s: start %ld, points %ld %ld %ld; %.1f km in %ld s\n", name, static_cast<long>(walked[0]),
                static_cast<long>(walked[1]), static_cast<long>(walked[2]), static_cast<long>(walked[3]),
                result.GetAchievedDistance() / 1000, static_cast<long>(seconds));
    TearDown();
  }
}

TEST_F(PerformanceRealTest, AMotorGlidersEngineRunEndsTheTaskWithAnEThatTheFileKeeps) {
  if (!Load("0asljd01.igc", true)) FAIL() << "no sample IGC file 0asljd01.igc";
  const FEngineNoise* noise = flight_->GetEngineNoise();
  ASSERT_NE(noise, nullptr);
  const DWORD takeOff = static_cast<DWORD>(flight_->GetSummary()->GetTakeOffFix());
  const DWORD landing = static_cast<DWORD>(flight_->GetSummary()->GetLandingFix());
  // The run soon after the start (the ENL column reads 990 from 01:24:31 to 01:24:51).
  ASSERT_FALSE(noise->GetRuns().empty());
  const FIndexRange run = noise->GetRuns().front();
  ASSERT_GT(run.GetLow(), takeOff + 120);
  ASSERT_LT(run.GetHigh(), landing);
  MakeTask(takeOff + 20, takeOff + 100, takeOff + 2600, landing - 30);

  flight_->AnalysePerformance(GetCurrentTask(), 0, StatusBarProgress());
  FPerformance* performance = flight_->GetPerformance();
  ASSERT_NE(performance, nullptr);
  EXPECT_FALSE(performance->IsSplitAtEngineRuns());
  EXPECT_NE(performance->GetPositionFlags(2) & kPositionEndsAtEngineRun, kPositionEndsAtEngineRun);
  // Split at the engine runs: the leg to point 2 ends before the engine started, at the fix
  // nearest point 2 from point 1 on.
  performance->Analyse(GetCurrentTask(), 0, 1, StatusBarProgress());
  const std::vector<LONG> walked = Walk(takeOff, run.GetLow());
  EXPECT_EQ(performance->GetAchievedFix(0), static_cast<DWORD>(walked[0]));
  EXPECT_EQ(performance->GetAchievedFix(1), static_cast<DWORD>(walked[1]));
  DWORD nearest = run.GetLow();
  double least = document_.task->GetLegLength(2);
  for (DWORD fix = static_cast<DWORD>(walked[1]); fix <= run.GetLow(); ++fix) {
    const double distance =
        FFixCursor(flight_.get(), static_cast<LONG>(fix)).GetGeoPoint().DistanceTo(document_.task->GetGeoPoint(2));
    if (distance < least) least = distance, nearest = fix;
  }
  EXPECT_EQ(performance->GetAchievedFix(2), nearest);
  EXPECT_LT(nearest, run.GetLow());
  EXPECT_EQ(performance->GetPositionFlags(2), kPositionPartial | kPositionEndsAtEngineRun);
  EXPECT_STREQ(performance->GetPosition(2)->GetMark(), "e");
  EXPECT_TRUE(performance->IsExcluded(3));
  FStringList line;
  performance->GetPosition(2)->Report(&line, document_.task.get());
  EXPECT_NE(std::string(line.GetHead()).find(std::to_string(nearest) + "e"), std::string::npos) << line.GetHead();

  // Saved and opened again, the flag and the mark stay, and the next analysis splits again.
  ASSERT_TRUE(flight_->SaveAs(programFolder.File("Motor.fli").c_str(), GetCurrentTask(), BoxReportSink()));
  CFlight loaded(programFolder.File("Motor.fli").c_str());
  ASSERT_TRUE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  ASSERT_NE(loaded.GetPerformance(), nullptr);
  EXPECT_TRUE(loaded.GetPerformance()->IsSplitAtEngineRuns());
  EXPECT_STREQ(loaded.GetPerformance()->GetPosition(2)->GetMark(), "e");
  loaded.AnalysePerformance(GetCurrentTask(), 0, StatusBarProgress());
  EXPECT_EQ(loaded.GetPerformance()->GetAchievingFixes(), performance->GetAchievingFixes());
  EXPECT_STREQ(loaded.GetPerformance()->GetPosition(2)->GetMark(), "e");
}

}  // namespace
