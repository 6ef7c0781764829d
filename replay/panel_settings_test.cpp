// The instrument panel's placement in the profile.
#include "replay/panel_settings.h"

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/profile_map.h"
#include "foundation/string_option.h"
#include "graphics/application.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/window.h"

TEST(PanelSettings, WithoutAPanelOnlyThePlacementIsStored) {
  platform::testing::TemporaryFolder dir;
  // Five numbers of placement, then two totals of 9, which a save without a frame must not carry
  // over.
  std::ofstream(dir.File("profile.ini"), std::ios::binary) << "[SETTINGS]\nPanel=(40,50,300,200,6,9,9)\n";
  FApplication app;
  auto profile = std::make_shared<FProfileMap>();
  ASSERT_TRUE(profile->Load(dir.File("profile.ini").c_str(), FALSE));
  app.SetProfile(profile);

  const FPanelSettings read;
  EXPECT_EQ(read.GetName(), "Panel");
  EXPECT_EQ(read.GetLeft(), 40);
  EXPECT_EQ(read.GetChildShowCommand(), 6);

  platform::testing::RecordingWindow panel;
  MoveWindow(panel.hwnd(), 15, 25, 120, 90, FALSE);
  // The third and fourth numbers are sizes, not edges: a window at 15,25 of 120 by 90 is stored
  // with 120 and 90, not 135 and 115.
  EXPECT_TRUE(FPanelSettings().Save(panel.hwnd()));
  EXPECT_EQ(std::string(FStringOption("SETTINGS", "Panel", "").GetValue().GetString()), "(15,25,120,90,1)");
  // Without a window the stored position and size stay, and only the state becomes 0.
  EXPECT_TRUE(FPanelSettings().Save(nullptr));
  EXPECT_EQ(std::string(FStringOption("SETTINGS", "Panel", "").GetValue().GetString()), "(15,25,120,90,0)");
}
