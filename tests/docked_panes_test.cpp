// The docked panes beside the map as a pilot meets them: the airspace browser at the left, the
// barograph at the bottom and the panel at the right stay beside the map after the chart changes,
// and the NOTAM viewer taking the bottom edge leaves the barograph in view. Checked by the panes'
// and the map frame's rectangles in the MDI client, and by where the chart and a fitted flight
// lie on the screen beside a pane.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/skorvelan_doc.h"
#include "app/skorvelan_main.h"
#include "app/string_ids.h"
#include "charts/chart.h"
#include "charts/select_chart_dialog.h"
#include "flight/flight.h"
#include "geo/grid_rect.h"
#include "geo/oro_transform.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/modal_script.h"
#include "platform/win/control_messages.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "shell/frame_settings.h"
#include "shell/master_view.h"
#include "shell/master_window.h"
#include "tests/running_program.h"
#include "ui/window_helpers.h"

namespace {

class DockedPanes : public running_program::RunningProgram {
 protected:
  void SetUp() override {
    mainWindow = "\n[SETTINGS]\nMainframe=(0,0,900,700,1)\n";
    RunningProgram::SetUp();
  }
  FSkorvelanMain* Main() const { return dynamic_cast<FSkorvelanMain*>(GetMainFrame()); }
  // The frame's rectangle in the MDI client; undefined when it is missing, hidden or minimised.
  FRect Shown(const CWnd* frame) const {
    if (!frame || !::IsWindowVisible(frame->m_hWnd) || ::IsIconic(frame->m_hWnd)) return FRect();
    return GetWindowRectRelativeTo(frame->m_hWnd, Main()->m_hWndMDIClient);
  }
  FRect Pane(int kind) const { return Shown(Main()->FindFrameOfKind(kind)); }
  FRect Map() { return Shown(MasterView(GetSkorvelanDoc())->GetParentFrame()); }
  static bool Overlap(const FRect& a, const FRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  }
  // Chart > Select, the chart chosen in its list.
  void SelectChart(const std::string& name) {
    platform::testing::WhenNextDialogStarts([name](HWND dialog) {
      HWND combo = ::GetDlgItem(dialog, FSelectChartDialog::kComboId);
      const LRESULT row =
          ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
      ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return 0;
    });
    Command(kCmdChartSelect);
  }
  // The map beside every pane that is shown, and not shrunk to nothing.
  void ExpectMapBesidePanes(const char* when) {
    const FRect map = Map();
    ASSERT_FALSE(map.IsUndefined()) << when;
    EXPECT_GT(map.right - map.left, 100) << when;
    EXPECT_GT(map.bottom - map.top, 100) << when;
    for (int kind : {kFrameBarograph, kFramePanel, kFrameAirspaceBrowser, kFrameNotamBriefing}) {
      const FRect pane = Pane(kind);
      if (!pane.IsUndefined()) {
        EXPECT_FALSE(Overlap(map, pane)) << when << ": pane of kind " << kind;
        // Docked in the MDI client, not a window of its own floating over the map.
        const HWND frame = Main()->FindFrameOfKind(kind)->m_hWnd;
        EXPECT_EQ(::GetParent(frame), Main()->m_hWndMDIClient) << when << ": pane of kind " << kind;
        EXPECT_TRUE(::GetWindowLong(frame, GWL_STYLE) & WS_CHILD) << when << ": pane of kind " << kind;
      }
    }
  }
  // The grid rectangle on the screen, as the main map draws it.
  FRect OnScreen(const FGridRect& grid) {
    FMasterWindow& map = MasterView(GetSkorvelanDoc())->GetMapWindow();
    const ROroTransform& transform = *map.GetMapTransform();
    POINT a = transform.GridToPixel(FGridPoint(grid.Left(), grid.Top()));
    POINT b = transform.GridToPixel(FGridPoint(grid.Right(), grid.Bottom()));
    ::ClientToScreen(map.m_hWnd, &a);
    ::ClientToScreen(map.m_hWnd, &b);
    return FRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  }
  // The main map's client area on the screen.
  FRect MapOnScreen() {
    FMasterWindow& map = MasterView(GetSkorvelanDoc())->GetMapWindow();
    RECT client{};
    ::GetClientRect(map.m_hWnd, &client);
    POINT a{client.left, client.top};
    POINT b{client.right, client.bottom};
    ::ClientToScreen(map.m_hWnd, &a);
    ::ClientToScreen(map.m_hWnd, &b);
    return FRect(a.x, a.y, b.x, b.y);
  }
  // What the pilot was shown whole (the chart, the flight) lies whole in the map, none of it
  // under the browser; and the view is the one the fit itself gives in the room the panes
  // leave (F12 fits the chart, Shift+F12 the flight).
  void ExpectWholeBesideTheBrowser(const FGridRect& shown, UINT fit, const char* when) {
    const FRect map = MapOnScreen();
    const FRect content = OnScreen(shown);
    EXPECT_GE(content.left, map.left) << when;
    EXPECT_LE(content.right, map.right) << when;
    EXPECT_GE(content.top, map.top) << when;
    EXPECT_LE(content.bottom, map.bottom) << when;
    if (CWnd* browser = Main()->FindFrameOfKind(kFrameAirspaceBrowser)) {
      RECT pane{};
      ::GetWindowRect(browser->m_hWnd, &pane);
      EXPECT_LE(pane.right, content.left) << when << ": under the browser";
    }
    const FGridRect view = MasterView(GetSkorvelanDoc())->GetMapWindow().GetViewGridRect();
    Command(fit);
    const FGridRect refitted = MasterView(GetSkorvelanDoc())->GetMapWindow().GetViewGridRect();
    EXPECT_NEAR(view.Left(), refitted.Left(), 1) << when;
    EXPECT_NEAR(view.Top(), refitted.Top(), 1) << when;
    EXPECT_NEAR(view.Right(), refitted.Right(), 1) << when;
    EXPECT_NEAR(view.Bottom(), refitted.Bottom(), 1) << when;
  }
};

// The pilot's path: another chart chosen, the browser opened beside it, then a flight that
// takes the chart back, fitted, and the browser opened beside it again. The map's frame moves
// right by the pane's width each time: the chart and the flight are fitted again into the room
// left, never held where they were with their left part under the pane.
TEST_F(DockedPanes, TheChartAndAFittedFlightStayWholeBesideTheBrowserAfterAChartChange) {
  ASSERT_TRUE(StartProgram(true));
  FSkorvelanDoc* document = GetSkorvelanDoc();
  const std::string first = document->GetCurrentChart()->GetName().str();
  const auto browse = [&](const FGridRect& shown, UINT fit, const char* when, const char* picture) {
    Command(kCmdBrowseAirspace);
    ASSERT_FALSE(Pane(kFrameAirspaceBrowser).IsUndefined()) << when << ": the browser is open";
    SavePng(Main()->m_hWnd, picture);
    ExpectMapBesidePanes(when);
    ExpectWholeBesideTheBrowser(shown, fit, when);
    Main()->FindFrameOfKind(kFrameAirspaceBrowser)->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    Serve();
  };
  SelectChart("World");
  ASSERT_EQ(document->GetCurrentChart()->GetName().str(), "World");
  browse(document->GetCurrentChart()->GetGridRect(), kCmdZoomWhole, "the chart", "docked_panes_browser_beside_chart.png");

  Import(programFolder.File("sample_flight_lasham.igc"));
  ASSERT_NE(document->GetCurrentFlight(), nullptr);
  ASSERT_EQ(document->GetCurrentChart()->GetName().str(), first) << "the flight's chart";
  const FGridRect flight = document->GetCurrentFlight()->GetBoundingGridRect();
  browse(flight, kCmdZoom8, "the flight", "docked_panes_browser_beside_flight.png");
  // Closed, the browser gave the room back and the flight is fitted into all of it.
  ExpectWholeBesideTheBrowser(flight, kCmdZoom8, "the browser closed");
}

TEST_F(DockedPanes, TheBrowserBarographAndPanelStayBesideTheMapWhenTheChartChanges) {
  ASSERT_TRUE(StartProgram(true));
  platform::testing::ChooseFiles(
      {platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/airspace_formats/testdata/real/openair.txt")});
  Command(kCmdImportAirspace);
  // The browser first: the barograph and the panel then dock beside it.
  Command(kCmdBrowseAirspace);
  Command(kCmdBarograph);
  Command(kCmdPanel);
  ASSERT_FALSE(Pane(kFrameAirspaceBrowser).IsUndefined()) << "the browser is open";
  ASSERT_FALSE(Pane(kFrameBarograph).IsUndefined()) << "the barograph is open";
  ASSERT_FALSE(Pane(kFramePanel).IsUndefined()) << "the panel is open";
  ExpectMapBesidePanes("opened");
  const std::string chart = GetSkorvelanDoc()->GetCurrentChart()->GetName().str();

  // A flight beyond the first chart: the chart changes under the open panes.
  const std::string igc = programFolder.File("18BF14K1.igc");
  std::filesystem::copy_file(SKORVELAN_SOURCE_DIR "/import/testdata/real/18BF14K1.igc", igc);
  Import(igc);
  ASSERT_NE(GetSkorvelanDoc()->GetCurrentChart()->GetName().str(), chart) << "another chart";
  SavePng(Main()->m_hWnd, "docked_panes_chart_change.png");
  EXPECT_FALSE(Pane(kFrameAirspaceBrowser).IsUndefined() && Main()->FindFrameOfKind(kFrameAirspaceBrowser))
      << "an open browser stays in view";
  ExpectMapBesidePanes("after the chart change");

  // Chart > Select back to the first chart, as a pilot changes it by hand.
  SelectChart(chart);
  ASSERT_EQ(GetSkorvelanDoc()->GetCurrentChart()->GetName().str(), chart) << "the first chart again";
  SavePng(Main()->m_hWnd, "docked_panes_chart_select.png");
  ExpectMapBesidePanes("after Chart > Select");
}

TEST_F(DockedPanes, TheBrowserAloneStaysBesideTheMapWhenTheChartIsSelected) {
  ASSERT_TRUE(StartProgram(true));
  platform::testing::ChooseFiles(
      {platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/airspace_formats/testdata/real/openair.txt")});
  Command(kCmdImportAirspace);
  Command(kCmdBrowseAirspace);
  ASSERT_FALSE(Pane(kFrameAirspaceBrowser).IsUndefined());
  ExpectMapBesidePanes("opened");
  SelectChart("World");
  ASSERT_EQ(GetSkorvelanDoc()->GetCurrentChart()->GetName().str(), "World");
  SavePng(Main()->m_hWnd, "docked_panes_browser_select.png");
  ExpectMapBesidePanes("after Chart > Select");
}

TEST_F(DockedPanes, TheNotamViewerOnTheBottomEdgeLeavesTheBarographInView) {
  ASSERT_TRUE(StartProgram(true));
  Command(kCmdBarograph);
  ASSERT_FALSE(Pane(kFrameBarograph).IsUndefined());
  Main()->OpenNotamBriefing();
  Serve();
  ASSERT_FALSE(Pane(kFrameNotamBriefing).IsUndefined()) << "the viewer is open";
  SavePng(Main()->m_hWnd, "docked_panes_notam.png");
  const FRect barograph = Pane(kFrameBarograph);
  ASSERT_FALSE(barograph.IsUndefined()) << "the barograph is still shown";
  EXPECT_FALSE(Overlap(barograph, Pane(kFrameNotamBriefing))) << "the viewer does not cover it";
  ExpectMapBesidePanes("with the viewer");

  // The main window made taller: the frames realign along the new bottom edge.
  RECT window{};
  ::GetWindowRect(Main()->m_hWnd, &window);
  Main()->MoveWindow(window.left, window.top, window.right - window.left, window.bottom - window.top + 60, TRUE);
  Main()->RecalcLayout();
  Serve();
  EXPECT_FALSE(Pane(kFrameBarograph).IsUndefined());
  EXPECT_FALSE(Overlap(Pane(kFrameBarograph), Pane(kFrameNotamBriefing))) << "after the main window grew";
  ExpectMapBesidePanes("after the main window grew");
}

// The other way round: the barograph opened under the docked viewer lifts it, and closed lets it
// down onto the bottom edge again.
TEST_F(DockedPanes, TheBarographOpenedUnderTheNotamViewerLiftsItAndClosedLetsItDown) {
  ASSERT_TRUE(StartProgram(true));
  Main()->OpenNotamBriefing();
  Serve();
  const FRect client = GetClientRectOrUndefined(Main()->m_hWndMDIClient);
  ASSERT_EQ(Pane(kFrameNotamBriefing).bottom, client.bottom) << "the viewer docks on the bottom edge";
  Command(kCmdBarograph);
  SavePng(Main()->m_hWnd, "docked_panes_barograph_under_notam.png");
  const FRect barograph = Pane(kFrameBarograph);
  ASSERT_FALSE(barograph.IsUndefined());
  ASSERT_FALSE(Pane(kFrameNotamBriefing).IsUndefined());
  EXPECT_FALSE(Overlap(barograph, Pane(kFrameNotamBriefing))) << "neither hides the other";
  ExpectMapBesidePanes("with both");

  Main()->GetTopChild(FMainFrame::kBarographChild)->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  Serve();
  EXPECT_EQ(Pane(kFrameNotamBriefing).bottom, client.bottom) << "back on the bottom edge";
  ExpectMapBesidePanes("after the barograph closed");
}

}  // namespace
