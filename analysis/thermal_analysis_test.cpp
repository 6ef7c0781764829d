// The thermal analysis of a synthetic flight: a straight minute, two minutes circling up at
// 2 m/s, two minutes gliding down at 1 m/s; fixes every second.
#include <cmath>
#include <fstream>
#include <memory>

#include "analysis/thermal_analysis.h"
#include "analysis/track_analysis.h"
#include "flight/fix_cursor.h"
#include "flight/test_flights.h"
#include "geo/geometry_constants.h"
#include "storage/profile_map.h"

namespace {

using platform::testing::ShownMessageBoxes;

constexpr LONG kStraight = 60;
constexpr LONG kCircling = 120;
constexpr LONG kGlide = 120;

class ThermalAnalysisTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    Build(FIndexRange());
  }
  // With the engine loud (300, the rest 5) over the fixes of the range.
  void Build(const FIndexRange& engine) {
    flight = std::make_unique<CFlight>();
    double x = 0, y = 0, altitude = 500;
    for (LONG s = 0; s < kStraight + kCircling + kGlide; ++s) {
      if (s < kStraight) {
        x = 25.0 * s;
      } else if (s < kStraight + kCircling) {
        const double angle = kTwoPi * (s - kStraight) / 30 + kTwoPi / 4;  // clockwise from the top
        x = 25.0 * kStraight + 100 * std::cos(-angle + kTwoPi / 2);
        y = 100 * std::sin(-angle + kTwoPi / 2);
        altitude += 2;
      } else {
        x += 25;
        altitude -= 1;
      }
      auto fix = MakeFix(*flight, 36000 + s, altitude);
      fix->SetGridPoint(FGridPoint(400000 + x, 200000 + y));
      const int noise = engine.IsEmpty() ? -1 : engine.Contains(s + 1) ? 300 : 5;
      ASSERT_TRUE(flight->AddFix(std::move(fix), noise).stored);
    }
    flight->AnalyseImport(0);
  }
  void UseProfile(const std::string& text) {
    std::ofstream(programFolder.File("profile.ini"), std::ios::binary) << text;
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(programFolder.File("profile.ini").c_str(), FALSE));
    app.SetProfile(profile);
  }
  const FThermalAnalysis* Analysed() {
    flight->AnalyseThermals();
    return static_cast<const FThermalAnalysis*>(flight->GetThermalAnalysesList()->GetHeadOrNull());
  }

  std::unique_ptr<CFlight> flight;
};

TEST_F(ThermalAnalysisTest, TurningCutsTheFlightIntoLaunchClimbAndGlide) {
  const FThermalAnalysis* thermals = Analysed();
  ASSERT_TRUE(thermals);
  ASSERT_TRUE(flight->GetTrackAnalysis()->TestFlags(kTrackAnalysisComplete, FALSE));
  ASSERT_EQ(thermals->GetResultCount(), 3);
  const FIndexRange launch = thermals->GetResult(0)->GetRange();
  const FIndexRange climb = thermals->GetResult(1)->GetRange();
  const FIndexRange glide = thermals->GetResult(2)->GetRange();
  EXPECT_EQ(thermals->GetLaunchResult(), thermals->GetResult(0));
  EXPECT_TRUE(thermals->GetResult(1)->IsClimb());
  EXPECT_EQ(thermals->GetResult(2)->GetKind(), kResultGlide);
  // The circling runs from fix 61 to fix 180; a transition fix ends one result and starts the next.
  EXPECT_EQ(launch.GetLow(), static_cast<DWORD>(flight->GetFlightRange().GetLow()));
  EXPECT_EQ(launch.GetHigh(), climb.GetLow());
  EXPECT_NEAR(climb.GetLow(), 61, 3);
  EXPECT_EQ(climb.GetHigh(), glide.GetLow());
  EXPECT_NEAR(climb.GetHigh(), 181, 3);
  EXPECT_EQ(glide.GetHigh(), flight->GetFlightRange().GetHigh());
  EXPECT_EQ(thermals->FindResultAtFix(120), thermals->GetResult(1));
  EXPECT_TRUE(thermals->GetResultRangeAtFix(0).IsEmpty());
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(ThermalAnalysisTest, AnEngineRunIsAResultOfItsOwn) {
  Build(FIndexRange(200, 230));
  ASSERT_TRUE(flight->GetEngineNoise());
  const FThermalAnalysis* thermals = Analysed();
  ASSERT_TRUE(thermals);
  ASSERT_EQ(thermals->GetResultCount(), 5);
  const FThermalResultKind kinds[] = {kResultLaunch, kResultClimb, kResultGlide, kResultEngine, kResultGlide};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(thermals->GetResult(i)->GetKind(), kinds[i]) << i;
  // Met at its first fix, the run ends the glide before it.
  EXPECT_EQ(thermals->GetResult(2)->GetRange().GetHigh(), 199u);
  EXPECT_EQ(thermals->GetResult(3)->GetRange().GetLow(), 200u);
  EXPECT_EQ(thermals->GetResult(3)->GetRange().GetHigh(), 230u);
  EXPECT_EQ(thermals->GetResult(4)->GetRange().GetLow(), 230u);
}

TEST_F(ThermalAnalysisTest, ByClimbRateTheLaunchEndsIntoAGlide) {
  UseProfile("[THERMAL ANALYSIS]\r\nCriteria = 1\r\n");
  const FThermalAnalysis* thermals = Analysed();
  ASSERT_TRUE(thermals);
  EXPECT_EQ(thermals->GetCriterion(), 1);
  // Level flight and the climb stay the launch; the sink ends it.
  ASSERT_EQ(thermals->GetResultCount(), 2);
  EXPECT_TRUE(thermals->GetResult(0)->IsLaunch());
  EXPECT_EQ(thermals->GetResult(1)->GetKind(), kResultGlide);
  EXPECT_NEAR(thermals->GetResult(0)->GetRange().GetHigh(), 181, 3);
}

// Periods typed far beyond any flight are held at the longest period, as the summary holds
// its own, instead of overflowing the conversion.
TEST_F(ThermalAnalysisTest, PeriodsBeyondRangeAreHeld) {
  UseProfile("[THERMAL ANALYSIS]\r\nPeriodP3 = 1e300\r\nPeriodP4 = -1e300\r\n");
  const FThermalAnalysis* thermals = Analysed();
  ASSERT_TRUE(thermals);
  EXPECT_GE(thermals->GetResultCount(), 1);
}

TEST_F(ThermalAnalysisTest, ACriterionOutOfRangeIsReportedAndTheTurnRateUsed) {
  UseProfile("[THERMAL ANALYSIS]\r\nCriteria = 2\r\n");
  const FThermalAnalysis* thermals = Analysed();
  ASSERT_TRUE(thermals);
  EXPECT_EQ(thermals->GetCriterion(), 0);
  EXPECT_EQ(thermals->GetResultCount(), 3);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_NE(BoxText(0).find("E0509"), std::string::npos) << BoxText(0);

  FThermalAnalysis none(nullptr);
  EXPECT_EQ(none.GetResultCount(), 0);
}

}  // namespace
