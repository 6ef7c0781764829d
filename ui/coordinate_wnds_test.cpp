/*
 * Runs position fields inside a dialog and checks what their elements show, what value they read
 * back and how out-of-range typing is corrected. The dialog comes from a text template, the fields
 * take over its buttons in the first callback, and the checks run in a second one. Beeps add up
 * through a test, so later counts include earlier ones. The last test looks at drawn pixels.
 */
#include "ui/coordinate_wnds.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "geo/geo_point.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "ui/compound_test_support.h"
#include "ui/date_wnd.h"
#include "ui/ui_test_support.h"

namespace {

// Tabs separate the parts of a line, with the control id in third place. The caption doubles as
// the layout of the decimal part, so 59 and 0 bound the minutes.
const char* const kPositionTemplate =
    "dialog\t914\t0\t0\t240\t110\tWS_POPUP|WS_CAPTION\tPosition\n"
    "control\tButton\t30\t10\t10\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%D,(ArcMinutes,TA),00.000,59,0\n"
    "control\tButton\t31\t10\t25\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%D,(ArcMinutes,TA),00.000,59,0\n"
    "control\tButton\t32\t10\t40\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%D,(TaskDistance,W),999990.000,-1,-1\n"
    "control\tButton\t33\t10\t55\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%D,(TaskDistance,W),999990.000,-1,-1\n"
    "control\tButton\t34\t10\t70\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t\n"
    "control\tButton\t35\t10\t85\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%D,(Vario,W),990.0,99,-99\n"
    "control\tButton\t1\t150\t90\t50\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tOK\n";

class CoordinateWnds : public CompoundFieldTest {
 protected:
  // "N 51° 30 . 000 '"
  static std::string Shown(CCoordinateWnd& field) {
    return field.GetHemisphereElement().GetText().str() + " " + field.GetDegreesElement().GetText().str() + " " +
           field.GetIntegerElement().GetText().str() + "." + field.GetFractionElement().GetText().str();
  }
  CLatitudeWnd latitude_;
  CLongitudeWnd longitude_;
};

TEST_F(CoordinateWnds, PartsOfLatitudesAndLongitudes) {
  FieldHost host(kPositionTemplate, [&](FieldHost& dialog) {
    EXPECT_EQ(latitude_.SubclassItem(30, &dialog, 51.5), 1);
    // The minutes come to 59.999994, which rounds to 60.000 and carries into the degrees: 180
    // 00.000 rather than 179 60.000.
    EXPECT_EQ(longitude_.SubclassItem(31, &dialog, 179.9999999), 1);
  });
  host.Run([&](HWND) {
    EXPECT_EQ(Shown(latitude_), "N 51 30.000");
    EXPECT_EQ(Shown(longitude_), "E 180 00.000");
    // Below one degree the minus sign shows in the letter alone, as S 0.
    latitude_.SetLatitude(-0.5);
    EXPECT_EQ(Shown(latitude_), "S 0 30.000");
    EXPECT_DOUBLE_EQ(latitude_.GetLatitude(), -0.5);
    // Latitude comes first, so the longitude field takes -3.75: W, 3 degrees and 0.75 * 60 = 45
    // minutes.
    const FGeoPoint point(10.25, -3.75);
    longitude_.SetPoint(&point);
    EXPECT_EQ(Shown(longitude_), "W 3 45.000");
    EXPECT_DOUBLE_EQ(longitude_.GetLongitude(), -3.75);
    // Degrees empty, minutes present: minutes / 60.
    latitude_.SetLatitude(0.5);
    latitude_.GetDegreesElement().SetNull();
    // One filled part is enough for a real value; with degrees and minutes both empty it would
    // read as undefined.
    EXPECT_DOUBLE_EQ(latitude_.GetLatitude(), 0.5);
  });
}

TEST_F(CoordinateWnds, ValuesBeyondTheLimitsAreHeldWithABeep) {
  FieldHost host(kPositionTemplate, [&](FieldHost& dialog) { latitude_.SubclassItem(30, &dialog, 51.5); });
  host.Run([&](HWND dialog) {
    const HWND degrees = latitude_.GetDegreesElement().m_hWnd;
    SetFocus(degrees);
    // With the 30 minutes this is 95.5, above 90, so the coordinate is set to exactly 90 and the
    // minutes go to 0.
    TypeInto(degrees, "95");
    EXPECT_EQ(Shown(latitude_), "N 90 00.000");
    EXPECT_EQ(GetFocus(), degrees);
    EXPECT_EQ(Beeps(), 1u);
    // The start values differ from the expected 0 and 2, so a message that goes unanswered fails
    // the test.
    DWORD start = 1;
    DWORD end = 0;
    SendMessage(degrees, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 2u);
    // The minutes hold their own range.
    latitude_.SetLatitude(51.0);
    const HWND minutes = latitude_.GetIntegerElement().m_hWnd;
    SetFocus(minutes);
    // 51 degrees and 60 minutes make 52, well inside the axis limit, so it is the caption's
    // maximum of 59 that holds the minutes.
    TypeInto(minutes, "60");
    EXPECT_EQ(latitude_.GetIntegerElement().GetText().str(), "59");
    EXPECT_EQ(Beeps(), 2u);
    // Down in the hemisphere: S, and the value negative; the dialog hears of it.
    const size_t clicks = host.FieldClicks(30).size();
    latitude_.SetLatitude(51.5);
    SetFocus(latitude_.GetHemisphereElement().m_hWnd);
    PressKey(latitude_.GetHemisphereElement().m_hWnd, VK_DOWN);
    EXPECT_EQ(latitude_.GetHemisphereElement().GetText().str(), "S");
    EXPECT_DOUBLE_EQ(latitude_.GetLatitude(), -51.5);
    EXPECT_GT(host.FieldClicks(30).size(), clicks);
    // Emptied, the field is set to the lower limit (as built: the undefined value is below it).
    latitude_.GetDegreesElement().SetNull();
    latitude_.SetNull();
    latitude_.OnElementChanged(CCoordinateWnd::kDegreesElement);
    EXPECT_EQ(Shown(latitude_), "S 90 00.000");
    EXPECT_EQ(Beeps(), 3u);
    (void)dialog;
  });
}

// The fields as a dialog shows them (SKORVELAN_SAVE_PNG names a folder to keep the picture in).
TEST_F(CoordinateWnds, RenderedFieldsShowTheirPartsOnWhite) {
  // Declared before the host, so that these fields are destroyed after the dialog they are
  // attached to.
  CDateWnd date;
  CDecimalWnd vario;
  const FDate day = FDate::FromNumbers(29, 5, 2016);
  FieldHost host(kPositionTemplate, [&](FieldHost& dialog) {
    latitude_.SubclassItem(30, &dialog, 51.5);
    longitude_.SubclassItem(31, &dialog, -0.75);
    date.SubclassItem(34, &dialog, &day);
    vario.SubclassItemWithValue(35, &dialog, 1.0295591234);
  });
  host.Run([&](HWND dialog) {
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(dialog);
    // Without the variable no picture is written; the checks below run either way.
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(dialog, std::string(folder) + "/compound_fields.png");
    for (CWnd* element : {static_cast<CWnd*>(&latitude_.GetDegreesElement()),
                          static_cast<CWnd*>(&longitude_.GetHemisphereElement()),
                          static_cast<CWnd*>(&date.GetMonthElement()), static_cast<CWnd*>(&vario.GetIntegerElement())}) {
      const RECT r = RectInParent(element->m_hWnd);
      const std::vector<COLORREF> pixels = Region(shot, r.left, r.top, r.right, r.bottom);
      // More than 5 dark pixels mean that text was drawn, and over a third in pure white means a
      // white background.
      EXPECT_GT(CountDark(pixels), 5);
      EXPECT_GT(Count(pixels, RGB(255, 255, 255)), static_cast<int>(pixels.size()) / 3);
    }
  });
}

}  // namespace
