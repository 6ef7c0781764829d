// The main map's layers as the document finds them for the views that follow the map: the
// flight layer found by the string id of its name, and none without the master view's map.
#include <gtest/gtest.h>

#include "app/bar_test_fixture.h"
#include "flight_ui/flight_layer.h"
#include "replay/barograph_window.h"

namespace {

class DocumentMapLayer : public bar_testing::BarFixture {};

TEST_F(DocumentMapLayer, TheFlightLayerIsFoundThroughTheMasterViewsMap) {
  MakeReady();
  FBarographWindow barograph(FBarographWindow::kModeSelection);
  EXPECT_EQ(document_.FindMapLayer(kLayerFlight), nullptr) << "no master view";
  EXPECT_EQ(barograph.GetFlightLayer(), nullptr);

  bar_testing::MasterViewStandIn master;
  ASSERT_TRUE(master.CreateEx(0, nullptr, "", WS_CHILD, RECT{0, 0, 10, 10}, &frame_, 4242));
  EXPECT_EQ(document_.FindMapLayer(kLayerFlight), nullptr) << "a map without the layer";
  auto* layer = static_cast<FFlightLayer*>(master.map.AddLayer(new FFlightLayer(&master.map, 0)));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(document_.FindMapLayer(kLayerFlight), layer);
  EXPECT_EQ(barograph.GetFlightLayer(), layer) << "the barograph's map-track strip asks the document";
  EXPECT_EQ(document_.FindMapLayer(kLayerWaypoints), nullptr);

  FFlightLayer own(nullptr, 0);
  barograph.SetFlightLayer(&own);
  EXPECT_EQ(barograph.GetFlightLayer(), &own) << "a layer set stays the one drawn";
  master.DestroyWindow();
}

}  // namespace
