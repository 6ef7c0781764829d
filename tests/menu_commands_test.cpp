// The menus of the running program: every item its update handler leaves enabled has a command
// handler the frame's routing finds, with each child frame active in turn and with a flight,
// its declared task, a waypoint file and chart airspace loaded; and each option item whose
// dialog exists opens it.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "platform/mfc/cmd_target.h"
#include "platform/mfc/mdi_frame_wnd.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/win/menu.h"
#include "platform/win/window.h"
#include "tests/running_program.h"

namespace fs = std::filesystem;

namespace {

constexpr UINT kMainMenu = kIdsFlightDocument;

struct MenuItem {
  HMENU popup;
  int position;
  UINT id;
  std::string path;  // "File > Analysis > Thermals"
};

std::string Label(HMENU menu, int position) {
  char text[256] = {};
  ::GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  std::string label(text);
  label = label.substr(0, label.find('\t'));
  std::erase(label, '&');
  return label;
}

// The popups (parents before their popups) and the command items of the menu, in menu order.
void Walk(HMENU menu, const std::string& path, std::vector<HMENU>& popups, std::vector<MenuItem>& items) {
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    const std::string label = path.empty() ? Label(menu, i) : path + " > " + Label(menu, i);
    if (HMENU sub = ::GetSubMenu(menu, i)) {
      popups.push_back(sub);
      Walk(sub, label, popups, items);
      continue;
    }
    const UINT id = ::GetMenuItemID(menu, i);
    if (id != 0 && id != static_cast<UINT>(-1)) items.push_back({menu, i, id, label});
  }
}

class MenuCommands : public running_program::RunningProgram {
 protected:
  CMDIFrameWnd* Frame() { return dynamic_cast<CMDIFrameWnd*>(app_->m_pMainWnd); }

  // The child frames of the MDI client.
  std::vector<CMDIChildWnd*> ChildFrames() {
    std::vector<CMDIChildWnd*> frames;
    for (HWND child = ::GetWindow(Frame()->m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
      if (auto* frame = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(child))) frames.push_back(frame);
    return frames;
  }

  // The menu resource's items as the frame shows them with its active child: each popup is
  // opened as the pilot opens it (its update handlers run), and every item left enabled must
  // have a command handler. The greyed items are printed.
  void ExpectEveryEnabledItemHandled(const std::string& state) {
    HMENU menu = ::LoadMenu(nullptr, MAKEINTRESOURCE(kMainMenu));
    ASSERT_NE(menu, nullptr);
    std::vector<HMENU> popups;
    std::vector<MenuItem> items;
    Walk(menu, std::string(), popups, items);
    ASSERT_GT(items.size(), 80u);
    for (HMENU popup : popups) Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    // The recent-file handler may have rebuilt its items: walk again.
    popups.clear();
    items.clear();
    Walk(menu, std::string(), popups, items);
    std::string greyed;
    for (const MenuItem& item : items) {
      const bool enabled = !(::GetMenuState(item.popup, static_cast<UINT>(item.position), MF_BYPOSITION) & MF_GRAYED);
      if (!enabled) {
        greyed += "\n  " + item.path;
        continue;
      }
      AFX_CMDHANDLERINFO info;
      EXPECT_TRUE(Frame()->OnCmdMsg(item.id, CN_COMMAND, nullptr, &info))
          << state << ": " << item.path << " (" << item.id << ") is enabled and nothing handles it";
    }
    std::cout << "[ greyed  ] " << state << ":" << greyed << "\n";
    ::DestroyMenu(menu);
  }

  // The check with each child frame active in turn.
  void ExpectEveryEnabledItemHandledInEachFrame(const std::string& state) {
    for (CMDIChildWnd* child : ChildFrames()) {
      Frame()->MDIActivate(child);
      platform::testing::ProcessPendingMessages();
      ExpectEveryEnabledItemHandled(state + ", " + child->GetRuntimeClass()->m_lpszClassName + " active");
    }
  }
};

}  // namespace

TEST_F(MenuCommands, EveryEnabledItemOfEveryFramesMenuHasAHandler) {
  ASSERT_TRUE(StartProgram(true));
  ExpectEveryEnabledItemHandledInEachFrame("started");

  const std::string igc = programFolder.File("0asljd01.igc");
  fs::copy_file(fs::path(SKORVELAN_SOURCE_DIR "/import/testdata/real/0asljd01.igc"), igc);
  Import(igc);
  ASSERT_NE(GetSkorvelanDoc()->GetCurrentFlight(), nullptr);
  platform::testing::ChooseFiles({programFolder.File("pilot.wpt")});
  Command(kCmdNewWaypointFile);
  ASSERT_NE(GetSkorvelanDoc()->GetChartWaypoints(), nullptr);
  platform::testing::ChooseFiles(
      {platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/airspace/testdata/southern_england_airspace.txt")});
  Command(kCmdImportAirspace);
  ASSERT_NE(GetSkorvelanDoc()->GetChartAirspace(), nullptr);
  Command(kCmdBarograph);
  Command(kCmdPanel);
  ASSERT_GE(ChildFrames().size(), 3u);
  ExpectEveryEnabledItemHandledInEachFrame("flight, waypoints and airspace");
}

TEST_F(MenuCommands, EachOptionItemWithADialogOpensIt) {
  ASSERT_TRUE(StartProgram());
  HWND main = app_->m_pMainWnd->m_hWnd;
  int options = -1;
  for (int i = 0; i < ::GetMenuItemCount(::GetMenu(main)); ++i)
    if (Label(::GetMenu(main), i) == "Options") options = i;
  ASSERT_GE(options, 0);
  struct Case {
    UINT id;
    const char* caption;
  };
  for (const Case& c : {Case{kCmdOptionsImport, "Import Options"}, Case{kCmdOptionsTextImport, "Text File Import Options"},
                        Case{kCmdOptionsIgcImport, "IGC Options"}, Case{kCmdOptionsUnits, "Units Selection"},
                        Case{kCmdOptionsPrint, "Print Options"}, Case{kCmdOptionsReplay, "Replay Options"},
                        Case{kCmdOptionsThermal, "Thermal Analysis Options"}, Case{kCmdOptionsTask, "Task Options"}}) {
    std::string shown;
    platform::testing::WhenNextDialogStarts([&shown](HWND dialog) {
      char text[128] = {};
      ::GetWindowText(dialog, text, sizeof text);
      shown = text;
      SavePng(dialog, (shown + " from the menu.png").c_str());
      return IDCANCEL;
    });
    ASSERT_TRUE(platform::OpenMenuPopup(main, options));
    EXPECT_TRUE(platform::ChooseMenuItem(main, c.id)) << c.caption << " is greyed";
    platform::testing::ProcessPendingMessages();
    EXPECT_EQ(shown, c.caption);
  }
}
