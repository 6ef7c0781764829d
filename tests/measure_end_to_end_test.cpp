// The measuring tool as a pilot uses it: View > Measure in the running program, a line
// stretched on the main map with the left button held; the Measure dialog shows the distance
// and the bearing while the line is stretched and once it is released.
// The fixture stages the checkout's data/ (SKORVELAN_SOURCE_DIR).
#include <charconv>
#include <string>

#include <gtest/gtest.h>

#include "geo/geo_point.h"
#include "platform/win/pointer.h"
#include "shell/master_view.h"
#include "shell/master_window.h"
#include "shell/measure_dialog.h"
#include "shell/tool_manager.h"
#include "tests/running_program.h"

namespace {

class MeasureEndToEnd : public running_program::ClockedProgram {
 protected:
  // The dialog is placed over the main window, which must be larger than the dialog for that.
  void SetUp() override {
    mainWindow = "\n[SETTINGS]\nMainframe=(0,0,640,512,1)\n";
    ClockedProgram::SetUp();
  }
  void Pointer(UINT message, WPARAM keys, const FPoint& at) {
    ::PostMessage(map->m_hWnd, message, keys, MAKELPARAM(at.x, at.y));
    Run(100);
  }
  std::string Text(int id) const { return dialog->GetItemText(id).str(); }
  // The leading number of a text, read without the locale.
  static double Number(const std::string& text) {
    double value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }

  FMasterWindow* map = nullptr;
  FMeasureDialog* dialog = nullptr;
};

TEST_F(MeasureEndToEnd, TheDistanceAndBearingShowWhileTheLineIsStretched) {
  FSkorvelanDoc* document = StartProgram();
  ASSERT_NE(document, nullptr);
  FMasterView* view = FindView<FMasterView>(document);
  ASSERT_NE(view, nullptr);
  map = &view->GetMapWindow();
  ASSERT_NE(map->GetMapTransform(), nullptr);

  Command(kCmdMeasure);
  dialog = dynamic_cast<FMeasureDialog*>(document->GetToolManager()->GetToolWindow());
  ASSERT_NE(dialog, nullptr) << "the Measure dialog opened";
  EXPECT_TRUE(::IsWindowVisible(dialog->m_hWnd)) << "and shows";
  RECT shown{}, main{};
  ::GetWindowRect(dialog->m_hWnd, &shown);
  ::GetWindowRect(app_->m_pMainWnd->m_hWnd, &main);
  EXPECT_TRUE(shown.left >= main.left && shown.top >= main.top && shown.right <= main.right && shown.bottom <= main.bottom)
      << "over the main window";
  EXPECT_EQ(Text(FMeasureDialog::kDistanceText), "");

  // Due east: the same row of pixels, 300 pixels on.
  const FPoint from(200, 300);
  const FPoint to(500, 300);
  Pointer(WM_MOUSEMOVE, 0, from);
  Pointer(WM_LBUTTONDOWN, MK_LBUTTON, from);
  Pointer(WM_MOUSEMOVE, MK_LBUTTON, FPoint(350, 300));
  Pointer(WM_MOUSEMOVE, MK_LBUTTON, to);

  const ROroTransform& transform = *map->GetMapTransform();
  const FGeoPoint start = document->GridToGeo(transform.PixelToGrid(from), 1);
  const FGeoPoint end = document->GridToGeo(transform.PixelToGrid(to), 1);
  const double kilometres = start.DistanceTo(end) / 1000;
  ASSERT_GT(kilometres, 1.0);
  const std::string distance = Text(FMeasureDialog::kDistanceText);
  const std::string bearing = Text(FMeasureDialog::kBearingText);
  EXPECT_FALSE(distance.empty()) << "stretched: the distance shows";
  EXPECT_FALSE(bearing.empty()) << "stretched: the bearing shows";
  // The figure in the dialog's task-distance unit (kilometres by default), and a bearing near
  // east on a chart whose grid north is near true north.
  EXPECT_NEAR(Number(distance), kilometres, 0.1) << distance;
  EXPECT_NE(distance.find("km"), std::string::npos) << distance;
  const double degrees = Number(bearing);
  EXPECT_GE(degrees, 85) << bearing;
  EXPECT_LE(degrees, 95) << bearing;
  SavePng(app_->m_pMainWnd->m_hWnd, "measure_stretched.png");
  SavePng(dialog->m_hWnd, "measure_dialog_stretched.png");

  Pointer(WM_LBUTTONUP, 0, to);
  EXPECT_EQ(Text(FMeasureDialog::kDistanceText), distance) << "released: the figures stay";
  EXPECT_EQ(Text(FMeasureDialog::kBearingText), bearing);
  EXPECT_TRUE(LogLinesWith("E0501").empty());
}

}  // namespace
