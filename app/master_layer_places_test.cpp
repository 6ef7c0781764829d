// The domain's layers in the main map's places, as the program puts them there at start-up.
#include "app/master_layer_places.h"

#include <gtest/gtest.h>

#include <vector>

#include "map/backdrop_layer.h"
#include "map/test_map_window.h"
#include "shell/master_window.h"

namespace {

// Keeps the list order, so comparing the result checks the sequence of the layers as well as their
// presence. The cast relies on the window's list holding ROroLayer items.
std::vector<LONG> LayerIds(ROroWindow& window) {
  std::vector<LONG> ids;
  for (int i = 0; i < window.GetLayers().GetCount(); ++i)
    ids.push_back(static_cast<ROroLayer*>(window.GetLayers().GetItemAt(i))->GetId());
  return ids;
}

TEST(MasterWindowPlaces, ALayerNotBuiltYetLeavesItsPlaceEmpty) {
  map_testing::MapApplication app("[MAP LAYERS]\nBackground=(10,20,30)\n");
  // Has to come before the window is made, which has its layers from the places as soon as it is
  // constructed.
  InstallMasterLayerPlaces();
  FMasterWindow window;
  EXPECT_EQ(LayerIds(window), (std::vector<LONG>{9351, 9352, 9350, 9349, 9348, 9346}))
      << "the backdrop, user, airspace, waypoint, task and flight layers alone so far";
  EXPECT_NE(dynamic_cast<FBackdropLayer*>(window.FindLayerById(9351)), nullptr);
  EXPECT_EQ(window.GetBackgroundColour(), RGB(10, 20, 30));
}

}  // namespace
