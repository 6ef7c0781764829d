// The Measure dialog: its toggles, the texts it shows for a measurement, the notices it takes
// and the tool it ends, driven through a real modeless dialog under the main frame.
#include "shell/measure_dialog.h"

#include <gtest/gtest.h>

#include "geo/geo_point.h"
#include "graphics/graphics_test_support.h"
#include "platform/win/command_ids.h"
#include "shell/test_measuring.h"
#include "ui/geopoint_window.h"

namespace measure_dialog_test {

using graphics_testing::ShownSites;
using measure_testing::MeasureFixture;

// The point the distance due east along the equator.
FGeoPoint EastOfOrigin(double metres) { return FGeoPoint(0.0, metres / kEarthRadiusMetres / kRadiansPerDegree); }

class MeasureDialog : public ::testing::Test {
 protected:
  MeasureDialog() {
    platform::testing::ForgetShownMessageBoxes();
    m_.StartTool();
  }
  void Click(int id) {
    HWND button = ::GetDlgItem(m_.dialog->m_hWnd, id);
    ::PostMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(5, 5));
    ::PostMessage(button, WM_LBUTTONUP, 0, MAKELONG(5, 5));
    platform::testing::ProcessPendingMessages();
  }
  FGeopointWindow* Field(int id) const {
    return dynamic_cast<FGeopointWindow*>(CWnd::FromHandlePermanent(::GetDlgItem(m_.dialog->m_hWnd, id)));
  }
  LRESULT Down(int id) const { return ::SendMessage(m_.dialog->m_hWnd, WM_QUERY_TOGGLE_BUTTON, 0, id); }
  // The dialog's texts for a measurement from the origin to the point.
  std::pair<std::string, std::string> Texts(const FGeoPoint& end) {
    Field(1224)->SetPoint(FGeoPoint(0.0, 0.0));
    Field(1225)->SetPoint(end);
    m_.dialog->ShowMeasure();
    return {m_.dialog->GetItemText(1228).str(), m_.dialog->GetItemText(290).str()};
  }
  MeasureFixture m_;
};

TEST_F(MeasureDialog, OpensAsTheToolsWindowWithBothTogglesDown) {
  char caption[32] = {};
  ::GetWindowText(m_.dialog->m_hWnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "Measure");
  EXPECT_EQ(m_.document.tools.GetToolWindow(), m_.dialog);
  EXPECT_EQ(Down(10311), 1);
  EXPECT_EQ(Down(1215), 1);
  EXPECT_EQ(Down(3), 0);
  EXPECT_FALSE(Field(1224)->GetGeoPoint().IsDefined());
  // The client area ends at Cancel's right and bottom edges.
  const FRect cancel = m_.dialog->GetItemRect(IDCANCEL);
  const FRect client = m_.dialog->GetClientRect();
  EXPECT_EQ(client.right, cancel.right);
  EXPECT_EQ(client.bottom, cancel.bottom);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(MeasureDialog, LineAndCircleAreNeverBothUp) {
  Click(10311);
  EXPECT_EQ(Down(10311), 0);
  EXPECT_EQ(Down(1215), 1);
  Click(1215);
  EXPECT_EQ(Down(1215), 0) << "Circle up";
  EXPECT_EQ(Down(10311), 1) << "presses Line";
  Click(10311);
  EXPECT_EQ(Down(10311), 0) << "Line up";
  EXPECT_EQ(Down(1215), 1) << "presses Circle";
  // Each change tells the views the modes.
  const std::vector<std::pair<WPARAM, LPARAM>> expected{{0x2001A, 0x20000}, {0x2001A, 0x10000}, {0x2001A, 0x20000}};
  EXPECT_EQ(m_.frame->posted, expected);
}

TEST_F(MeasureDialog, ShowsMetresBelowAKilometreAndTheTaskDistanceUnitFromThere) {
  EXPECT_EQ(Texts(EastOfOrigin(999.9)), (std::pair<std::string, std::string>{"90°", "1000 m"}));
  EXPECT_EQ(Texts(EastOfOrigin(999.4)), (std::pair<std::string, std::string>{"90°", "999 m"}));
  EXPECT_EQ(Texts(EastOfOrigin(1000.01)), (std::pair<std::string, std::string>{"90°", "1.0 km"}));
  EXPECT_EQ(Texts(EastOfOrigin(123456)).second, "123.5 km") << "no locale's decimal comma";
  EXPECT_EQ(Texts(FGeoPoint(-0.5, 0.0)).first, "180°");
  // An undefined point leaves the texts as they were.
  Field(1225)->Clear();
  m_.dialog->ShowMeasure();
  EXPECT_EQ(m_.dialog->GetItemText(1228).str(), "180°");
}

TEST_F(MeasureDialog, TakesNoticesOfTheUserLayerOnlyAndOfDrawingsThatStillExist) {
  auto* drawing = new FMeasureDrawing(m_.layer, m_.Grid(FPoint(100, 150)), 4 | 0x30000);
  drawing->SetEndPoint(m_.Grid(FPoint(300, 150)));
  ::SendMessage(m_.dialog->m_hWnd, WM_MAP_FEATURE_MOVED, 9350, reinterpret_cast<LPARAM>(drawing));
  EXPECT_FALSE(Field(1224)->GetGeoPoint().IsDefined()) << "another layer";
  ::SendMessage(m_.dialog->m_hWnd, WM_MAP_FEATURE_MOVED, 9352, reinterpret_cast<LPARAM>(drawing));
  EXPECT_EQ(Field(1224)->GetGeoPoint(), m_.document.GridToGeo(drawing->GetPosition(), 1));
  EXPECT_EQ(Field(1225)->GetGeoPoint(), m_.document.GridToGeo(drawing->GetStretchPoint(), 1));
  EXPECT_EQ(m_.dialog->GetItemText(1228).str(), "90°");
  EXPECT_FALSE(m_.dialog->GetItemText(290).IsEmpty());

  // A notice still queued when its drawing goes is not read.
  const FGeoPoint shown = Field(1225)->GetGeoPoint();
  drawing->SetEndPoint(m_.Grid(FPoint(300, 250)));
  ::PostMessage(m_.dialog->m_hWnd, WM_MAP_FEATURE_STRETCHED, 9352, reinterpret_cast<LPARAM>(drawing));
  delete drawing;
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(Field(1225)->GetGeoPoint(), shown);

  // No drawing: 0x8029 clears the end and the texts, 0x802A both points.
  ::SendMessage(m_.dialog->m_hWnd, WM_MAP_FEATURE_STRETCHED, 9352, 0);
  EXPECT_TRUE(Field(1224)->GetGeoPoint().IsDefined());
  EXPECT_FALSE(Field(1225)->GetGeoPoint().IsDefined());
  EXPECT_TRUE(m_.dialog->GetItemText(290).IsEmpty());
  ::SendMessage(m_.dialog->m_hWnd, WM_MAP_FEATURE_PICKED, 9352, 0);
  EXPECT_FALSE(Field(1224)->GetGeoPoint().IsDefined());
  EXPECT_TRUE(m_.dialog->GetItemText(1228).IsEmpty());
}

TEST_F(MeasureDialog, ShowsTheMeasurementMadeOnTheMap) {
  m_.Measure(FPoint(100, 150), FPoint(300, 60));
  m_.Serve();
  EXPECT_EQ(Field(1225)->GetGeoPoint(), m_.document.GridToGeo(m_.Grid(FPoint(300, 60)), 1));
  EXPECT_FALSE(m_.dialog->GetItemText(290).IsEmpty());
  m_.SavePicture(m_.dialog->m_hWnd, "measure_dialog.png");
  m_.SavePicture(m_.window->m_hWnd, "measure_map.png");
  // Reset clears the dialog and, through the views, the map (the pointer left it for the button).
  m_.window->MouseLost(0);
  Click(3);
  m_.Serve();
  EXPECT_FALSE(Field(1224)->GetGeoPoint().IsDefined());
  EXPECT_EQ(m_.layer->GetFeatureCount(), 0);
  EXPECT_EQ(m_.frame->posted.back(), (std::pair<WPARAM, LPARAM>{0x2001A, 0}));
}

TEST_F(MeasureDialog, CancelEndsTheToolAndDestroysTheDialog) {
  m_.Measure(FPoint(100, 150), FPoint(300, 60));
  const HWND hwnd = m_.dialog->m_hWnd;
  Click(IDCANCEL);
  m_.dialog = nullptr;
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(m_.document.tools.GetToolKind(), 0);
  EXPECT_EQ(m_.document.tools.GetToolWindow(), nullptr);
  m_.Serve();
  EXPECT_EQ(m_.frame->posted.back(), (std::pair<WPARAM, LPARAM>{0x2001A, 0}));
  EXPECT_EQ(m_.layer->GetFeatureCount(), 0);
  EXPECT_EQ(m_.State(), 0u);
}

}  // namespace measure_dialog_test
