// The zone part of a leg tour: the doglegs of a stretch of track.
// The fixture reads back through the checkout's kml_reader.py (SKORVELAN_SOURCE_DIR).
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/thermal_analysis.h"
#include "analysis/thermal_result.h"
#include "foundation/dword_list.h"
#include "foundation/index_range.h"
#include "kml/kml_flight_test_support.h"
#include "kml/kml_zone_tour.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using kml_testing::KmlFlightContent;

class KmlZoneTour : public KmlFlightContent {
 protected:
  // Eleven fixes 100 m apart: five east, then north (the corner at fix 6), fix 3 pushed `kink`
  // metres south; a thermal analysis holding a glide over the result's fixes.
  std::unique_ptr<CFlight> Bent(double kink, const FIndexRange& result) {
    auto flight = std::make_unique<CFlight>();
    const FGridPoint origin = document_.GeoToGrid(FGeoPoint(51.5, -1.0));
    for (int i = 0; i < 11; ++i) {
      FGridPoint offset = i <= 5 ? FGridPoint(100.0 * i, 0) : FGridPoint(500, 100.0 * (i - 5));
      if (i == 2) offset = FGridPoint(200, -kink);
      auto fix = std::make_unique<FFlightFix>(flight.get(), document_.GridToGeo(origin + offset, 1), 500,
                                              FTime::FromSeconds(36000 + 10 * i));
      fix->SetGridPoint(origin + offset);
      EXPECT_TRUE(flight->AddFix(std::move(fix)).stored);
    }
    auto analysis = std::make_unique<FThermalAnalysis>(nullptr, nullptr, BoxReportSink(), StatusBarProgress());
    if (!result.IsEmpty()) analysis->ConstructResult(result, kResultGlide);
    EXPECT_TRUE(flight->GetThermalAnalysesList()->Add(analysis.release()));
    return flight;
  }
  std::vector<DWORD> Doglegs(CFlight* flight, const FIndexRange& range) {
    FKMLZoneTour tour(flight, nullptr, 2);
    FDWORDList list;
    list.InsertSortedUnique(range.GetLow());
    list.InsertSortedUnique(range.GetHigh());
    tour.FindDoglegs(list, range);
    std::vector<DWORD> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetValueAt(i));
    return out;
  }
};

TEST_F(KmlZoneTour, TheCornerOfABentTrackIsItsDogleg) {
  const auto bent = Bent(0, FIndexRange());
  EXPECT_EQ(Doglegs(bent.get(), FIndexRange(1, 11)), (std::vector<DWORD>{1, 6, 11}));
  // Two fixes, or a straight stretch, are never split.
  EXPECT_EQ(Doglegs(bent.get(), FIndexRange(2, 3)), (std::vector<DWORD>{2, 3}));
  EXPECT_EQ(Doglegs(bent.get(), FIndexRange(1, 5)), (std::vector<DWORD>{1, 5}));
  // Within 75 m of the chord: no dogleg.
  EXPECT_EQ(Doglegs(bent.get(), FIndexRange(5, 7)), (std::vector<DWORD>{5, 7}));
}

TEST_F(KmlZoneTour, TheSearchGoesOnEitherSideButNotInTheResultAroundADogleg) {
  EXPECT_EQ(Doglegs(Bent(100, FIndexRange()).get(), FIndexRange(1, 11)), (std::vector<DWORD>{1, 3, 6, 11}));
  EXPECT_EQ(Doglegs(Bent(50, FIndexRange()).get(), FIndexRange(1, 11)), (std::vector<DWORD>{1, 6, 11}));
  // The glide over fixes 2 to 6 holds the corner: the left side shrinks to fixes 1 and 2.
  EXPECT_EQ(Doglegs(Bent(100, FIndexRange(2, 6)).get(), FIndexRange(1, 11)), (std::vector<DWORD>{1, 6, 11}));
  // Without a thermal analysis nothing is searched.
  const auto bare = Bent(100, FIndexRange());
  bare->GetThermalAnalysesList()->RemoveAll();
  EXPECT_EQ(Doglegs(bare.get(), FIndexRange(1, 11)), (std::vector<DWORD>{1, 11}));
}

TEST_F(KmlZoneTour, WithoutAPerformanceTheZonePartIsEmpty) {
  FKMLZoneTour tour(flight_.get(), nullptr, 0);
  EXPECT_EQ(tour.GetCount(), 0);
  EXPECT_EQ(tour.GetZoneExitFix(), 0u);
}

}  // namespace
