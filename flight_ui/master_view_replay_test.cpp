// The master view reading the flights of its document: the initial views of the flights'
// extent, the zoom about the current fix during the replay, and following the replay.
#include "shell/master_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "charts/chart.h"
#include "flight_ui/master_flights_test_support.h"
#include "shell/master_test_fixture.h"
#include "shell/tool_manager.h"

namespace master_view_replay_test {

using master_testing::Corners;
using master_testing::Log;

class MasterView : public master_testing::OpenMasterView {
 protected:
  CFlight* AddFlight(int fixes) { return master_testing::AddEastwardFlight(*this, fixes); }
};

TEST_F(MasterView, InitialViewsResetsAndLayerRedraws) {
  // Hint 2: the layers reset, then the chart's rectangle fitted to its scales.
  Hint(2);
  EXPECT_EQ(Log().Starting("build").size(), 6u);
  ASSERT_NE(Map().GetMapTransform(), nullptr);
  EXPECT_GE(Map().GetViewGridRect().Width(), 399000);
  EXPECT_GE(Map().GetViewGridRect().Height(), 299000);
  EXPECT_FALSE(Drawn().empty()) << "drawn at once";

  // Hints 31 and 48: the document's extent, notified without drawing at once.
  AddFlight(51);
  for (LPARAM hint : {31, 48}) {
    SCOPED_TRACE(hint);
    Hint(30);
    Log().Clear();
    Hint(hint);
    ASSERT_NE(Map().GetMapTransform(), nullptr);
    const FGridRect view = Map().GetViewGridRect();
    EXPECT_TRUE(view.Contains(FGridPoint(-1500, 148500)));
    EXPECT_TRUE(view.Contains(FGridPoint(51500, 151500)));
    EXPECT_LT(view.Width(), 200000) << "the flight's extent, not the chart's";
    EXPECT_EQ(Hints().size(), 6u);
    EXPECT_TRUE(Drawn().empty());
  }

  // Hint 30: the view is gone.
  Hint(30);
  EXPECT_EQ(Map().GetMapTransform(), nullptr);

  // Hint 15: the layer of the id drawn again at full quality, restoring the base snapshot.
  ShowChart();
  Hint(15, reinterpret_cast<CObject*>(INT_PTR{9349}));
  const auto drawn = Drawn();
  EXPECT_EQ(drawn.size(), 5u) << "all but the base layer";
  EXPECT_TRUE(Hints().empty());
}

TEST_F(MasterView, Hint7ZoomsBySubCodeAboutTheCentreOrDuringTheReplayAboutTheCurrentFix) {
  ShowChart();
  const double own = FChart::GetDefaultScale();
  auto scale = [&] { return Map().GetScale().GetValue(); };
  auto zoom = [&](LONG subCode) { Hint(7, reinterpret_cast<CObject*>(static_cast<INT_PTR>(subCode))); };

  zoom(4);
  EXPECT_EQ(scale(), own);
  const FGridPoint centre = Map().GetViewGridRect().GetCentre();
  EXPECT_NEAR(centre.GetX(), 200000, 1000) << "the view centre, to a pixel of the chart's view";
  EXPECT_NEAR(centre.GetY(), 150000, 1000);
  zoom(64);
  EXPECT_EQ(scale(), own / 4) << "two steps in";
  zoom(2);
  EXPECT_EQ(scale(), own / 2);
  zoom(1);
  EXPECT_EQ(scale(), own / 4);
  zoom(5);
  EXPECT_LT(scale(), own / 4) << "any other sub-code: one step in";
  EXPECT_NEAR(Map().GetViewGridRect().GetCentre().GetX(), centre.GetX(), 32) << "about the centre";
  const double in = scale();
  zoom(18);
  EXPECT_GT(scale(), in) << "out on the second list";
  zoom(32);
  EXPECT_GE(Map().GetViewGridRect().Width(), 399000);
  EXPECT_NEAR(Map().GetViewGridRect().GetCentre().GetX(), 200000, 1000);

  // The working extent: the flight (0 to 50 km east) and 2 km round it.
  AddFlight(51);
  zoom(8);
  const FGridRect extent = Map().GetViewGridRect();
  EXPECT_LT(extent.Width(), 100000);
  EXPECT_TRUE(extent.Contains(FGridPoint(-1900, 150000)));
  EXPECT_TRUE(extent.Contains(FGridPoint(51900, 150000)));

  // During the replay the current fix keeps its pixel, else the centre its place.
  SetReplayFix(10);
  const FGridPoint fix(10000, 150000);
  const FGridPoint middle = extent.GetCentre();
  zoom(1);
  EXPECT_NEAR(Map().GetViewGridRect().GetCentre().GetX(), middle.GetX(), scale()) << "not replaying";
  zoom(2);
  document_->GetProcessManager()->SetCurrentProcess(3, nullptr);
  const FPoint before = Map().GetMapTransform()->GridToPixel(fix);
  zoom(1);
  const FPoint after = Map().GetMapTransform()->GridToPixel(fix);
  EXPECT_NEAR(after.x, before.x, 1);
  EXPECT_NEAR(after.y, before.y, 1);
  EXPECT_GT(std::fabs(Map().GetViewGridRect().GetCentre().GetX() - middle.GetX()), 5000);
  document_->GetProcessManager()->SetCurrentProcess(0, nullptr);
}

TEST_F(MasterView, AReplayStepInsideTheViewNotifiesOutsideItTheViewJumpsAhead) {
  AddFlight(400);  // 0 to 399 km east
  ShowChart();
  Hint(7, reinterpret_cast<CObject*>(INT_PTR{4}));  // 32 m a pixel about (200, 150) km
  const FGridRect view = Map().GetViewGridRect();
  ASSERT_LT(view.Width(), 40000);

  SetReplayFix(200);
  Log().Clear();
  Hint(38);
  EXPECT_EQ(Log().Starting("range"), std::vector<std::string>{"range 9346"});
  EXPECT_EQ(Hints().size(), 6u);
  EXPECT_EQ(Hints().front(), "hint 9351 26 0");
  EXPECT_EQ(Corners(Map().GetViewGridRect()), Corners(view));

  // Outside: the fix and the fixes ahead up to 0.9 of the view's width, centred.
  SetReplayFix(250);
  Log().Clear();
  Hint(38);
  EXPECT_TRUE(Hints().empty());
  const FGridRect jumped = Map().GetViewGridRect();
  const double ahead = std::floor(0.9 * view.Width() / 1000) * 1000;
  // Within the half of a scroll bar, which the new view shows.
  EXPECT_NEAR(jumped.GetCentre().GetX(), 250000 + ahead / 2, 400);
  EXPECT_NEAR(jumped.GetCentre().GetY(), 150000, 400);
  EXPECT_FALSE(Drawn().empty());
  for (const std::string& line : Drawn())
    EXPECT_EQ(std::stoul(line.substr(line.rfind(' ') + 1), nullptr, 16) & 0x20, 0u) << "at full quality: " << line;

  // Backward: the fixes behind.
  SetReplayFix(100);
  Hint(39);
  EXPECT_NEAR(Map().GetViewGridRect().GetCentre().GetX(), 100000 - ahead / 2, 400);

  // No current position: nothing beyond the index range.
  const std::string before = Corners(Map().GetViewGridRect());
  SetReplayFix(1000);
  Log().Clear();
  Hint(38);
  EXPECT_EQ(Log().Lines(), std::vector<std::string>{"range 9346"});
  EXPECT_EQ(Corners(Map().GetViewGridRect()), before);
}

}  // namespace master_view_replay_test
