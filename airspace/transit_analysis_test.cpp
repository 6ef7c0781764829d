// The transits of a flight through the chart's zones: windows, overlapping zones, NOTAM
// children, the zones that never take part, the flying range's ends, zones gone after the
// analysis, and a real flight against zones laid over its track.
#include "airspace/transit_analysis.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_path.h"
#include "airspace/transit_test_support.h"
#include "analysis/igc_test_fixes.h"
#include "flight/fix_cursor.h"
#include "flight/flight_list.h"
#include "ui/status_bar_progress.h"

namespace {

using Expected = std::vector<std::string>;

// The expected runs fit fix n lying at x = 100 * (n - 1). Zone A spans 1050 to 8050, so it holds
// fixes 12 to 81, and W spans 3050 to 5050, so it takes 32 to 51. A therefore appears twice, as
// two transits with the window between them.
TEST_F(TransitTest, AWindowSplitsTheTransitOfTheZoneAroundIt) {
  AddSquare("A", airspace_types::kCta, 1050, 0, 7000);
  AddSquare("W", FTransitResult::kWindowType, 3050, 0, 2000);
  Fly(Line(100, 100));
  EXPECT_EQ(Runs(Analyse()), (Expected{"A 12-31", "W 32-51", "A 52-81"}));
}

// C reaches from 3050 to 8050 and would hold fixes 32 to 81, but B stays open up to fix 51 at x =
// 5000. Only when B fails to extend at fix 52 are the candidates searched again.
TEST_F(TransitTest, AnOverlappingZoneBeginsOnlyWhenTheOpenOneIsLeft) {
  AddSquare("B", airspace_types::kCta, 1050, 0, 4000);
  AddSquare("C", airspace_types::kCta, 3050, 0, 5000);
  Fly(Line(100, 100));
  EXPECT_EQ(Runs(Analyse()), (Expected{"B 12-51", "C 52-81"}));
}

// Both zones hold fixes 12 to 51, so the first transit shows which one comes first in the
// candidate list. After x = 5050 only the notam itself is left.
TEST_F(TransitTest, ANotamsChildrenComeBeforeTheNotam) {
  FAirspaceZone* notam = AddSquare("N", airspace_types::kNotam, 1050, 0, 7000);
  ::AddSquare(*AdoptZone(*notam, "CHILD", airspace_types::kNotam, "SFC", "65,FL"), 1050, 0, 4000);
  Fly(Line(100, 100));
  EXPECT_EQ(Runs(Analyse()), (Expected{"CHILD 12-51", "N 52-81"}));
}

TEST_F(TransitTest, ZonesThatTakeNoPartYieldNoTransit) {
  // The flight is at 500 m, 1640 ft.
  struct Case {
    const char* name;
    DWORD type;
    const char* base;
    const char* top;
    DWORD flags;
    size_t transits;
  };
  // 500 m is 1640.4 ft, which rounds to 1640, so a base of 1700 or a top of 1600 excludes the
  // flight. The last case sets base and top both to 1640 and still expects a transit, since both
  // limits belong to the zone.
  const Case cases[] = {
      {"taking part", airspace_types::kCta, "SFC", "65,FL", FDrawingEntity::kFlagBuilt, 1},
      {"not taking part", airspace_types::kCta, "SFC", "65,FL", 0, 0},
      {"merged", airspace_types::kCta, "SFC", "65,FL", FDrawingEntity::kFlagBuilt | FAirspaceEntity::kFlagMerged, 0},
      {"axis", airspace_types::kAxis, "SFC", "65,FL", FDrawingEntity::kFlagBuilt, 0},
      {"base above the flight", airspace_types::kCta, "1700,ALT", "65,FL", FDrawingEntity::kFlagBuilt, 0},
      {"top below the flight", airspace_types::kCta, "SFC", "1600,ALT", FDrawingEntity::kFlagBuilt, 0},
      {"flight between its levels", airspace_types::kCta, "1640,ALT", "1640,ALT", FDrawingEntity::kFlagBuilt, 1},
  };
  for (const Case& c : cases) {
    // The cases share one chart airspace, so the zone of the previous case has to go before the
    // next is added.
    Airspace().GetEntities().RemoveAll();
    AddSquare(c.name, c.type, 1050, 0, 4000, c.base, c.top)->SetFlags(c.flags);
    Fly(Line(100, 100));
    EXPECT_EQ(Analyse().GetTransitCount(), static_cast<int>(c.transits)) << c.name;
  }
}

TEST_F(TransitTest, AnInheritedBaseStillDecidesEachFix) {
  // The path's base lies above the flight: its zone, without a base of its own, is a
  // candidate, but no fix is inside it.
  FAirspacePath* path = Add(std::make_unique<FAirspacePath>("P1", "P1", ""));
  path->SetBase(FAirspaceLevel("9000,ALT", 0));
  ::AddSquare(*AdoptZone(*path, "INNER", 0, "", ""), 1050, 0, 4000);
  Fly(Line(100, 100));
  EXPECT_EQ(Analyse().GetTransitCount(), 0);
  // Only the path changes here. The second analysis reads the inherited base afresh and finds
  // fixes 12 to 51, x = 1100 to 5000.
  path->SetBase(FAirspaceLevel("SFC", 0));
  EXPECT_EQ(Runs(Analyse()), (Expected{"INNER 12-51"}));
}

TEST_F(TransitTest, TheTakeOffFixIsNotExaminedAndTheLandingFixIsTheLast) {
  // A spans -50 to 3950 and so holds fixes 1 to 40, which means the flying range alone sets both
  // ends of the run.
  AddSquare("A", airspace_types::kCta, -50, 0, 4000);
  Fly(Line(100, 100));
  SetFlyingRange(5, 20);
  EXPECT_EQ(Runs(Analyse()), (Expected{"A 6-20"}));
  // With take-off and landing on one fix, 12 < 12 fails and the walk takes no step; with 0 and 0
  // no unsigned number is below the landing either.
  SetFlyingRange(12, 12);
  EXPECT_EQ(Analyse().GetTransitCount(), 0);
  SetFlyingRange(0, 0);
  EXPECT_EQ(Analyse().GetTransitCount(), 0);
}

TEST_F(TransitTest, TransitsStayWithTheFlightUntilTakenAlsoFromAllListedFlights) {
  AddSquare("A", airspace_types::kCta, -50, 0, 4000);
  CFlight& flight = Fly(Line(100, 100));
  EXPECT_EQ(TransitAnalysisOf(flight), nullptr);
  const FTransitAnalysis* made = &Analyse();
  EXPECT_EQ(TransitAnalysisOf(flight), made);
  // Taking hands the analysis over, so the flight reports none afterwards and a second taking
  // gives null.
  EXPECT_EQ(TakeTransitAnalysis(flight).get(), made);
  EXPECT_EQ(TransitAnalysisOf(flight), nullptr);
  EXPECT_EQ(TakeTransitAnalysis(flight), nullptr);

  FFlightList list;
  auto* a = new CFlight;
  auto* b = new CFlight;
  list.AddFlight(a);
  list.AddFlight(b);
  MakeTransitAnalysis(*a);
  MakeTransitAnalysis(*b);
  EXPECT_EQ(TakeTransitAnalyses(list).size(), 2u);
  EXPECT_EQ(TransitAnalysisOf(*a), nullptr);
  EXPECT_EQ(TransitAnalysisOf(*b), nullptr);
  EXPECT_TRUE(TakeTransitAnalyses(list).empty());
}

TEST_F(TransitTest, ATransitOutlivesItsZoneWithItsTimesAndHeights) {
  FAirspaceZone* zone = AddSquare("DANGER ONE", airspace_types::kDanger, 1050, 0, 4000, "SFC", "3000,ALT");
  CFlight& flight = Fly(Line(100, 100));
  // 500 m with the offset of 20 gives the 520 expected below; the heights are read with the offset
  // but not in feet.
  flight.SetAltitudeOffset(20);
  FTransitAnalysis& analysis = Analyse();
  ASSERT_EQ(analysis.GetTransitCount(), 1);
  FTransitResult& transit = *analysis.GetTransitAt(0);
  EXPECT_EQ(transit.GetString(FTransitResult::kZoneName), "DANGER ONE");
  EXPECT_EQ(transit.GetString(FTransitResult::kLimits), zone->GetLevelsText());
  EXPECT_EQ(transit.GetDescription(), "DANGER ONE10:00:11");
  const auto height = [&](int id) { return std::unique_ptr<FDecimal>(transit.GetDecimal(id))->GetValue(); };
  EXPECT_EQ(height(FTransitResult::kEntryHeight), 520);
  EXPECT_EQ(transit.GetTime(FTransitResult::kExitTime).GetString("24:00:00"), "10:00:50");

  // Name and limits are looked up through the zone and turn empty once it is deleted. Times and
  // heights come from the range of fixes and stay.
  Airspace().DeleteEntity(zone, nullptr);
  EXPECT_EQ(transit.GetZone(), nullptr);
  EXPECT_EQ(transit.GetString(FTransitResult::kZoneName), "");
  EXPECT_EQ(transit.GetString(FTransitResult::kLimits), "");
  EXPECT_EQ(transit.GetTime(FTransitResult::kEntryTime).GetString("24:00:00"), "10:00:11");
  EXPECT_EQ(height(FTransitResult::kExitHeight), 520);
}

// A real flight against two zones laid over its track, one of them only a band of altitude,
// checked against a plain walk of the test's own over every fix.
TEST_F(TransitTest, ARealFlightCrossesZonesLaidOverItsTrack) {
  const std::filesystem::path igc(SKORVELAN_SOURCE_DIR "/import/testdata/real/0asljd01.igc");
  if (!std::filesystem::exists(igc)) FAIL() << "no sample IGC file at " << igc;
  const std::vector<IgcFix> fixes = ReadIgcFixes(igc);
  ASSERT_GT(fixes.size(), 1000u);
  const LocalPlane plane{fixes[0].latitude, fixes[0].longitude};
  flight_ = std::make_unique<CFlight>();
  for (const IgcFix& fix : fixes) {
    auto made = std::make_unique<FFlightFix>(flight_.get(), FGeoPoint(fix.latitude, fix.longitude), fix.altitude,
                                             FTime::FromSeconds(fix.seconds));
    made->SetGridPoint(plane.ToGrid(fix.latitude, fix.longitude));
    flight_->AddFix(std::move(made));
  }
  flight_->AnalyseImport(0, StatusBarProgress());
  const FFlightRange flying = flight_->GetFlightRange();
  ASSERT_GT(flying.GetHigh(), flying.GetLow() + 1000);

  struct Box {
    std::string title;
    FGridPoint low, high;
    LONG base, top;  // feet
  };
  // Rounds halves away from zero like the cursor's whole feet, so a fix right at a level is judged
  // alike by both walks.
  const auto feet = [&](LONG number) {
    return static_cast<LONG>(std::lround(FFixCursor(flight_.get(), number).GetAltitude(3)));
  };
  // A band of 0 stands for no altitude limits; otherwise the box reaches that many feet above and
  // below the fix's own altitude.
  const auto around = [&](const char* title, DWORD at, double half, LONG band) {
    const FGridPoint centre = FFixCursor(flight_.get(), static_cast<LONG>(at)).GetGridPoint();
    const LONG altitude = feet(static_cast<LONG>(at));
    return Box{title, FGridPoint(centre.GetX() - half, centre.GetY() - half),
               FGridPoint(centre.GetX() + half, centre.GetY() + half), band ? altitude - band : -100000,
               band ? altitude + band : 100000};
  };
  const DWORD span = flying.GetHigh() - flying.GetLow();
  const std::vector<Box> boxes = {around("WIDE", flying.GetLow() + span / 3, 1500.5, 0),
                                  around("BAND", flying.GetLow() + span * 3 / 4, 2500.5, 300)};
  // The walk below keeps just one box per fix and knows nothing of the rule for overlapping zones,
  // so the boxes must not meet.
  ASSERT_FALSE(FGridRect::Intersects(FGridRect(boxes[0].low, boxes[0].high), FGridRect(boxes[1].low, boxes[1].high), TRUE));
  for (const Box& box : boxes) {
    // A negative base is written as SFC, and the walk below matches this by raising the base to at
    // least 0.
    const CString base = box.base < 0 ? CString("SFC") : CString(std::to_string(box.base).c_str()) + ",ALT";
    AddSquare(box.title.c_str(), airspace_types::kCta, box.low.GetX(), box.low.GetY(), box.high.GetX() - box.low.GetX(),
              base, CString(std::to_string(box.top).c_str()) + ",ALT");
  }

  Expected expected;
  std::string open;
  DWORD first = 0, last = 0;
  // Starts one past take-off and includes landing, as the analysis does.
  for (DWORD number = flying.GetLow() + 1; number <= flying.GetHigh(); ++number) {
    const FFixCursor fix(flight_.get(), static_cast<LONG>(number));
    const FGridPoint p = fix.GetGridPoint();
    std::string inside;
    for (const Box& box : boxes) {
      const LONG altitude = feet(static_cast<LONG>(number));
      if (p.GetX() > box.low.GetX() && p.GetX() < box.high.GetX() && p.GetY() > box.low.GetY() &&
          p.GetY() < box.high.GetY() && altitude >= std::max<LONG>(box.base, 0) && altitude <= box.top)
        inside = box.title;
    }
    if (inside == open && !open.empty()) {
      last = number;
      continue;
    }
    // A change of box ends the run, so leaving a box and coming back gives two runs. Between boxes
    // the name is empty and nothing is recorded.
    if (!open.empty()) expected.push_back(open + " " + std::to_string(first) + "-" + std::to_string(last));
    open = inside;
    first = last = number;
  }
  // A run still open at landing has no later change to end it.
  if (!open.empty()) expected.push_back(open + " " + std::to_string(first) + "-" + std::to_string(last));

  ASSERT_GE(expected.size(), 2u);
  EXPECT_EQ(Runs(Analyse()), expected);
}

}  // namespace
