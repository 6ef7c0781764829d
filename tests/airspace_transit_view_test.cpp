// The transit view in the running program: a real flight crossing small circles laid on its
// own fixes, stepped through by buttons and page keys, rebuilt on an airspace notice and
// closed by its own hints.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "airspace/airspace_entity.h"
#include "airspace_ui/airspace_inspect_dialog.h"
#include "airspace/flight_transits.h"
#include "airspace/transit_analysis.h"
#include "airspace/transit_result.h"
#include "airspace_ui/transit_view.h"
#include "app/skorvelan_doc.h"
#include "app/skorvelan_main.h"
#include "app/string_ids.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "geo/geo_point.h"
#include "map/drawing_feature.h"
#include "platform/testing/beep_record.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/message_pump.h"
#include "platform/win/control_messages.h"
#include "platform/win/painting.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "tests/running_program.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSamples = SKORVELAN_SOURCE_DIR "/import/testdata/real";

struct HintView : CView {
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM hint, CObject* object) override {
    hints.push_back(hint);
    objects.push_back(object);
    // As a modal loop opened by a view told before the transit view would.
    if (repaint) {
      ::InvalidateRect(repaint, nullptr, TRUE);
      platform::testing::ProcessPendingMessages();
    }
  }
  std::vector<LPARAM> hints;
  std::vector<CObject*> objects;
  HWND repaint = nullptr;
};

// "dd:mm:ss N" for OpenAir, by hand.
std::string Dms(double degrees, bool latitude) {
  const char letter = latitude ? (degrees < 0 ? 'S' : 'N') : (degrees < 0 ? 'W' : 'E');
  const int seconds = static_cast<int>(std::lround(std::fabs(degrees) * 3600));
  char text[32];
  std::snprintf(text, sizeof text, latitude ? "%02d:%02d:%02d %c" : "%03d:%02d:%02d %c", seconds / 3600, seconds / 60 % 60,
                seconds % 60, letter);
  return text;
}

class TransitViewTest : public running_program::RunningProgram {
 protected:
  void SetUp() override {
    RunningProgram::SetUp();
    ASSERT_TRUE(StartProgram());
    const std::string igc = programFolder.File("0asljd01.igc");
    fs::copy_file(kSamples / "0asljd01.igc", igc);
    Import(igc);
    flight = GetSkorvelanDoc()->GetCurrentFlight();
    ASSERT_NE(flight, nullptr);
    GetSkorvelanDoc()->AddView(&views);
  }
  void TearDown() override {
    if (GetSkorvelanDoc()) GetSkorvelanDoc()->RemoveView(&views);
    RunningProgram::TearDown();
  }
  // Danger areas of 0.3 NM round the fixes of those record numbers, as the chart's airspace.
  void ImportCirclesAt(const std::vector<LONG>& records) {
    std::string text;
    int n = 0;
    for (LONG record : records) {
      const FGeoPoint at = FFixCursor(flight, record).GetGeoPoint();
      text += "AC Q\r\nAN ZONE" + std::to_string(++n) + "\r\nAL SFC\r\nAH FL100\r\nV X=" + Dms(at.GetLatitude(), true) + " " +
              Dms(at.GetLongitude(), false) + "\r\nDC 0.3\r\n";
    }
    // With no fix named, one circle away from the flight, so that the chart has an airspace.
    if (records.empty()) text = "AC Q\r\nAN FAR AWAY\r\nAL SFC\r\nAH FL100\r\nV X=50:00:00 N 004:00:00 W\r\nDC 0.3\r\n";
    const std::string path = programFolder.File("circles.txt");
    std::ofstream(path, std::ios::binary) << text;
    platform::testing::ChooseFiles({path});
    Command(kCmdImportAirspace);
    MakeTransitAnalysis(*flight);
  }
  FTransitView* Open(LPARAM transit) {
    auto* main = dynamic_cast<FSkorvelanMain*>(GetMainFrame());
    main->OpenTransits(flight, transit);
    Serve();
    return FindView<FTransitView>(GetSkorvelanDoc());
  }
  static std::string Caption(FTransitView* view) {
    char text[256] = {};
    ::GetWindowText(view->GetParentFrame()->m_hWnd, text, sizeof text);
    return text;
  }
  static bool Enabled(FTransitView* view, int id) { return ::IsWindowEnabled(::GetDlgItem(view->m_hWnd, id)); }
  static void Key(FTransitView* view, WPARAM key) {
    MSG msg{};
    msg.hwnd = view->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    view->PreTranslateMessage(&msg);
  }

  CFlight* flight = nullptr;
  HintView views;
};

TEST_F(TransitViewTest, StepsThroughTheTransitsShowingEachOnTheMap) {
  ImportCirclesAt({800, 1400, 2000, 2600, 3200});
  FTransitAnalysis* analysis = TransitAnalysisOf(*flight);
  ASSERT_NE(analysis, nullptr);
  const int count = analysis->GetTransitCount();
  ASSERT_GE(count, 5) << "each circle lies on the track";
  // An open airspace inspector is closed by each showing (a null feature).
  FDrawingFeature feature(nullptr, analysis->GetTransitAt(0)->GetZone());
  FAirspaceInspectDialog* inspector = FAirspaceInspectDialog::Open(&feature, 0);
  ASSERT_NE(inspector, nullptr);
  const HWND inspectorWindow = inspector->m_hWnd;
  FTransitView* view = Open(reinterpret_cast<LPARAM>(analysis->GetTransitAt(2)));
  ASSERT_NE(view, nullptr);
  Serve();
  EXPECT_FALSE(::IsWindow(inspectorWindow));
  EXPECT_EQ(Caption(view), "airspace transit - 0asljd01.igc - 3/" + std::to_string(count));
  for (int id : {FTransitView::kTop, FTransitView::kUp, FTransitView::kDown, FTransitView::kBottom})
    EXPECT_TRUE(Enabled(view, id)) << id;
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(view->m_hWnd, FTransitView::kSelect)));
  // Each showing marks the zone (0x10018) and then zooms to the fixes (3); the map may tell of
  // its new extent after them.
  const auto marked = std::find(views.hints.rbegin(), views.hints.rend(), 0x10018);
  ASSERT_NE(marked, views.hints.rend());
  const std::size_t at = views.hints.size() - 1 - static_cast<std::size_t>(marked - views.hints.rbegin());
  EXPECT_EQ(views.objects[at], static_cast<CObject*>(analysis->GetTransitAt(2)->GetZone()));
  ASSERT_LT(at + 1, views.hints.size());
  EXPECT_EQ(views.hints[at + 1], 3);
  SavePng(view->GetParentFrame()->m_hWnd, "transit_view.png");

  Key(view, VK_END);
  EXPECT_EQ(view->GetCurrentIndex(), count - 1);
  EXPECT_FALSE(Enabled(view, FTransitView::kDown));
  const auto beeps = platform::testing::RecordedBeeps().size();
  Key(view, VK_NEXT);
  EXPECT_EQ(view->GetCurrentIndex(), count - 1) << "Page Down on the last changes nothing";
  EXPECT_EQ(platform::testing::RecordedBeeps().size(), beeps + 1);
  Key(view, VK_HOME);
  EXPECT_EQ(view->GetCurrentIndex(), 0);
  ::SendMessage(view->m_hWnd, WM_COMMAND, MAKEWPARAM(FTransitView::kDown, BN_CLICKED), 0);
  EXPECT_EQ(view->GetCurrentIndex(), 1);
  EXPECT_EQ(Caption(view), "airspace transit - 0asljd01.igc - 2/" + std::to_string(count)) << "the caption steps along";

  // An airspace notice rebuilds the analysis and starts again at the first transit; the row
  // painted before the view hears of it reads no freed transit.
  views.repaint = ::GetDlgItem(view->m_hWnd, FTransitView::kRowList);
  GetSkorvelanDoc()->UpdateAllViews(nullptr, 0x000C001D, reinterpret_cast<CObject*>(1));
  views.repaint = nullptr;
  EXPECT_EQ(view->GetCurrentIndex(), 0);
  EXPECT_NE(TransitAnalysisOf(*flight), nullptr);
  EXPECT_EQ(view->GetTransitCount(), TransitAnalysisOf(*flight)->GetTransitCount());

  // Closing tells the views to drop the marks (hint 4 with 9350).
  views.hints.clear();
  views.objects.clear();
  ::SendMessage(view->m_hWnd, WM_COMMAND, MAKEWPARAM(FFormView::kCloseButton, BN_CLICKED), 0);
  Serve();
  EXPECT_EQ(FindView<FTransitView>(GetSkorvelanDoc()), nullptr);
  bool dropped = false;
  for (std::size_t k = 0; k < views.hints.size(); ++k)
    dropped |= views.hints[k] == 4 && reinterpret_cast<INT_PTR>(views.objects[k]) == 9350;
  EXPECT_TRUE(dropped);
}

TEST_F(TransitViewTest, AFlightWithoutTransitsShowsNoneAndHintsThatDropTheFlightCloseIt) {
  ImportCirclesAt({});
  FTransitView* view = Open(0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Caption(view), "airspace transit - 0asljd01.igc");
  char row[64] = {};
  ::SendMessage(::GetDlgItem(view->m_hWnd, FTransitView::kRowList), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
  EXPECT_EQ(std::string(row), "< none >");
  for (int id : {FTransitView::kTop, FTransitView::kUp, FTransitView::kDown, FTransitView::kBottom, FTransitView::kSelect})
    EXPECT_FALSE(Enabled(view, id)) << id;
  GetSkorvelanDoc()->UpdateAllViews(nullptr, 32, nullptr);
  Serve();
  EXPECT_EQ(FindView<FTransitView>(GetSkorvelanDoc()), nullptr);
}

}  // namespace
