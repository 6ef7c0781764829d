// The map's layers as a pilot sets them: View > Layers in the running program, another active
// layer chosen and saved (the tool bar's box then names it), and a layer's look changed in its
// presentation profile dialog, read back from the profile file and by the dialog reopened.
// The fixture stages the checkout's data/ (SKORVELAN_SOURCE_DIR).
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "app/flight_tool_bar.h"
#include "app/tool_bar_boxes.h"
#include "platform/win/menu.h"
#include "platform/win/painting.h"
#include "shell/main_frame.h"
#include "tests/running_program.h"

namespace {

class MapLayersEndToEnd : public running_program::ClockedProgram {
 protected:
  // The position of the menu bar's popup with the caption.
  static int PopupOf(HWND main, const char* caption) {
    HMENU menu = ::GetMenu(main);
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
      char text[64] = {};
      ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      std::string label(text);
      label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
      if (label == caption) return i;
    }
    return -1;
  }
  static void Press(HWND dialog, int id) { ::SendMessage(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
  static void Save(HWND dialog) { ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(10172, BN_CLICKED), 0); }
  std::string ActiveLayerBox() {
    auto* bar = dynamic_cast<FFlightToolBar*>(GetMainFrame()->GetToolBar());
    if (!bar || !bar->GetLayerBox()) return std::string();
    ::InvalidateRect(bar->GetLayerBox()->m_hWnd, nullptr, TRUE);
    ::UpdateWindow(bar->GetLayerBox()->m_hWnd);
    return bar->GetLayerBox()->GetTextCopy().GetString();
  }
  std::string ProfileText() const {
    std::ifstream file(programFolder.File("profile.ini"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
};

TEST_F(MapLayersEndToEnd, ViewLayersChangesTheActiveLayerAndAProfileChangeIsKept) {
  FSkorvelanDoc* document = StartProgram();
  ASSERT_NE(document, nullptr);
  HWND main = app_->m_pMainWnd->m_hWnd;
  const int view = PopupOf(main, "View");
  ASSERT_GE(view, 0);
  ASSERT_NE(document->GetActiveLayer(), kLayerAirspace);

  // View > Layers, the Airspace row made active, saved.
  std::string caption;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    char text[64] = {};
    ::GetWindowText(dialog, text, sizeof text);
    caption = text;
    SavePng(dialog, "map_layers_dialog.png");
    Press(dialog, 1105);
    Save(dialog);
    return IDCANCEL;
  });
  ASSERT_TRUE(platform::OpenMenuPopup(main, view));
  ASSERT_TRUE(platform::ChooseMenuItem(main, kCmdViewLayers)) << "View > Layers is greyed";
  Run(200);
  EXPECT_EQ(caption, "Map Layers");
  EXPECT_EQ(document->GetActiveLayer(), kLayerAirspace);
  EXPECT_EQ(ActiveLayerBox(), "Airspace");

  // Each profile dialog as the pilot sees it over the chart; the waypoint one changes the colour.
  const struct {
    int button;
    const char* png;
  } profiles[] = {{158, "flight_profile.png"}, {1317, "task_profile.png"}, {1314, "airspace_profile.png"},
                  {1315, "backdrop_profile.png"}, {1318, "waypoint_profile.png"}};
  std::string chosen;
  for (const auto& profile : profiles) {
    platform::testing::WhenNextDialogStarts([&](HWND dialog) {
      platform::testing::WhenNextDialogStarts([&](HWND details) {
        SavePng(details, profile.png);
        if (profile.button != 1318) return IDCANCEL;
        HWND colours = ::GetDlgItem(details, 1338);
        ::SendMessage(colours, CB_SETCURSEL, 3, 0);
        ::SendMessage(details, WM_COMMAND, MAKEWPARAM(1338, CBN_SELCHANGE), reinterpret_cast<LPARAM>(colours));
        char text[64] = {};
        ::SendMessage(colours, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text));
        chosen = text;
        Save(details);
        return IDCANCEL;
      });
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(profile.button, BN_CLICKED), 0);
      return IDCANCEL;
    });
    Command(kCmdViewLayers);
  }
  ASSERT_FALSE(chosen.empty());
  EXPECT_NE(ProfileText().find("Waypoints = (" + chosen + ")"), std::string::npos) << ProfileText();

  // Reopened, the waypoint dialog shows the saved pair.
  std::string shown;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    platform::testing::WhenNextDialogStarts([&](HWND details) {
      char text[64] = {};
      HWND colours = ::GetDlgItem(details, 1338);
      ::SendMessage(colours, CB_GETLBTEXT, ::SendMessage(colours, CB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(text));
      shown = text;
      return IDCANCEL;
    });
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1318, BN_CLICKED), 0);
    return IDCANCEL;
  });
  Command(kCmdViewLayers);
  EXPECT_EQ(shown, chosen);
  EXPECT_EQ(document->GetActiveLayer(), kLayerAirspace) << "cancelling the Map Layers dialog kept the active layer";
}

}  // namespace
