// What the tours are made of: a result's share of the smooth tour, and a part of a result cut
// by a leg's end.
// The fixture reads back through the checkout's kml_reader.py (SKORVELAN_SOURCE_DIR).
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "analysis/structure_array.h"
#include "analysis/thermal_result.h"
#include "analysis/track_analysis.h"
#include "flight/fix_cursor.h"
#include "foundation/index_range.h"
#include "kml/kml_flight_test_support.h"
#include "kml/kml_leg_tour.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using kml_testing::KmlFlightContent;

class KmlTourParts : public KmlFlightContent {
 protected:
  // The fixture's flight made longer, the same way on, and analysed: the smooth tour of a long
  // straight glide keeps its fixes apart.
  void Lengthen(int count) {
    const FGridPoint origin = FixPoint(1);
    for (int i = 10; i < count; ++i) {
      auto fix = std::make_unique<FFlightFix>(flight_.get(), document_.GridToGeo(origin + FGridPoint(100.0 * i, 0), 1),
                                              500 + 10 * i, FTime::FromSeconds(36000 + 10 * i));
      fix->SetGridPoint(origin + FGridPoint(100.0 * i, 0));
      ASSERT_TRUE(flight_->AddFix(std::move(fix)).stored) << i;
    }
    flight_->ComputeBounds();
    flight_->GetSummary()->SetFlyingRange(1, count);
    auto analysis = std::make_unique<FTrackAnalysis>(FFlightRange(1, count, flight_.get()));
    analysis->Analyse(10, 35.0, 30.0, 0.25, BoxReportSink(), StatusBarProgress());
    flight_->SetTrackAnalysis(std::move(analysis));
  }
  FGridPoint FixPoint(LONG fix) const { return FFixCursor(flight_.get(), fix).GetGridPoint(); }
  FGridPoint SmoothPoint(LONG fix) const {
    return flight_->GetTrackAnalysis()->GetTour().GetGridPoint(fix - 1, kTourPoint);
  }
  LONG SmoothAltitude(LONG fix) const {
    return static_cast<LONG>(std::trunc(flight_->GetTrackAnalysis()->GetTour().GetDecimal(fix - 1, kTourAltitude)));
  }
};

TEST_F(KmlTourParts, AGlideGivesTheSmoothTourOfItsFixesAfterTheFirstWithinTheRange) {
  Lengthen(40);
  ASSERT_EQ(flight_->GetTrackAnalysis()->GetTour().GetRowCount(), 40);
  flight_->SetAltitudeOffset(7.6);
  const FThermalResult glide(flight_.get(), FIndexRange(13, 17), kResultGlide);
  FKMLPolyline tour;
  EXPECT_EQ(glide.AddToTour(tour, FIndexRange(1, 40), 0.0), 0.0);
  ASSERT_EQ(tour.GetCount(), 4);
  for (LONG fix = 14; fix <= 17; ++fix) {
    EXPECT_EQ(FGridPoint(tour.GetAt(fix - 14)), SmoothPoint(fix)) << fix;
    EXPECT_EQ(tour.GetAt(fix - 14).GetId(), SmoothAltitude(fix) + 7) << fix;
  }
  FKMLPolyline part;
  glide.AddToTour(part, FIndexRange(15, 40), 0.0);
  EXPECT_EQ(part.GetCount(), 2) << "fixes 16 and 17";
  // A range the glide does not meet adds nothing and keeps the skip distance.
  EXPECT_EQ(glide.AddToTour(part, FIndexRange(18, 40), 42.0), 42.0);
  EXPECT_EQ(part.GetCount(), 2);
  // Fixes within the skip distance of the tour's last point are left out.
  FKMLPolyline near;
  near.AddPointWithValue(FixPoint(14), 0);
  glide.AddToTour(near, FIndexRange(1, 40), 150.0);
  ASSERT_GE(near.GetCount(), 2);
  EXPECT_EQ(FGridPoint(near.GetAt(1)), SmoothPoint(16)) << "fixes 14 and 15 lie within 150 m";
  // Without a track analysis a result adds nothing.
  flight_->SetTrackAnalysis(nullptr);
  FKMLPolyline bare;
  EXPECT_EQ(glide.AddToTour(bare, FIndexRange(1, 40), 5.0), 0.0);
  EXPECT_EQ(bare.GetCount(), 0);
}

TEST_F(KmlTourParts, APartialResultTakesTheFixesAfterItsFirstOutsideTheSkipDistance) {
  flight_->SetAltitudeOffset(0.9);
  FKMLLegTour tour(flight_.get(), nullptr, 2, StatusBarProgress());
  ASSERT_EQ(tour.GetCount(), 0) << "no task: no zone part";
  tour.AddPartialResult(FIndexRange(1, 5), 0.0);
  ASSERT_EQ(tour.GetCount(), 4);
  for (LONG fix = 2; fix <= 5; ++fix) {
    EXPECT_LT(tour.GetAt(fix - 2).DistanceTo(FixPoint(fix)), 1e-6) << "a straight line averages to itself";
    EXPECT_EQ(tour.GetAt(fix - 2).GetId(), 500 + 10 * (fix - 1)) << "altitude with offset, truncated";
  }
  // From fix 5 on with 150 m to skip: fix 6 lies 100 m from the tour's end; the last always stays.
  tour.AddPartialResult(FIndexRange(5, 9), 150.0);
  ASSERT_EQ(tour.GetCount(), 7);
  EXPECT_LT(tour.GetAt(4).DistanceTo(FixPoint(7)), 1e-6);
  EXPECT_LT(tour.GetAt(6).DistanceTo(FixPoint(9)), 1e-6);
}

}  // namespace
