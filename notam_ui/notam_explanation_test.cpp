// The briefing's explanation dialog and graphic window, driven as the pilot meets them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "notam_ui/notam_explanation_dialog.h"
#include "notam_ui/notam_graphic_window.h"
#include "notam/notam_test_support.h"
#include "notam/notam_vocabularies.h"
#include "platform/mfc/controls.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"

namespace {

// Runs the explanation dialog modally on NOTAMs of the test chart and hands back what it showed.
class NotamExplanationTest : public NotamAirspaceTest {
 protected:
  void SetUp() override {
    NotamAirspaceTest::SetUp();
    // The dialog looks its NOTAM up through the chart's airspace; with no chart in use it would
    // report and close instead of showing texts.
    UseChart();
  }
  static std::string Text(HWND window) {
    char text[4096] = {};
    ::GetWindowText(window, text, sizeof text);
    return text;
  }
  // The dialog run for the NOTAM: its caption and text as shown.
  std::pair<std::string, std::string> Run(FNotamEntity* notam, UINT captionId) {
    std::pair<std::string, std::string> shown;
    // Registered before DoModal, which blocks until the dialog has ended; the lambda fills shown
    // by reference in the meantime.
    platform::testing::WhenNextDialogStarts([&](HWND dialog) {
      std::string text = Text(::GetDlgItem(dialog, FNotamExplanationDialog::kText));
      // Edit controls break lines with CR LF; without the CR the expected texts need only \n.
      std::erase(text, '\r');
      shown = {Text(dialog), text};
      return IDOK;
    });
    FNotamExplanationDialog(notam, captionId).DoModal();
    return shown;
  }
};

TEST_F(NotamExplanationTest, ExplainListsTheReasonsAndWarnTheParseMessages) {
  FNotamEntity* notam = AddNotam("A0001/26");
  notam->SetHasQLine(TRUE);
  // The text for reason 7 quotes the NOTAM's own category, here "R - Restrictions", so one is set
  // first.
  notam->SetQCategory(GetNotamQCategories().FindIdByField("R", 0));
  notam->Hide(3);
  notam->Hide(7);
  notam->GetMessages().AddTail("Warning - zone 'A0001/26' base level not parsed - FL9999");

  const auto explained = Run(notam, 0);
  EXPECT_EQ(explained.first, "NOTAM hidden because...");
  EXPECT_EQ(explained.second, "- outside task area\n- filtered on Q-line category (R - Restrictions)");
  const auto warned = Run(notam, FNotamExplanationDialog::kAlertCaption);
  EXPECT_EQ(warned.first, "NOTAM Alert Messages");
  EXPECT_EQ(warned.second, "Warning - zone 'A0001/26' base level not parsed - FL9999");
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(NotamExplanationTest, ANotamRemovedSinceIsReportedOnceAndTheDialogCloses) {
  FNotamEntity* notam = AddNotam("A0001/26");
  notam->Hide(3);
  // From here notam is to be treated as dangling: the test only passes its address on.
  Airspace().RemoveNotams(FALSE);  // a later merge: the NOTAM is gone
  EXPECT_EQ(FNotamExplanationDialog(notam, 0).DoModal(), IDCANCEL);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("NtmExplnDlg:nIniDlg:E001"), std::string::npos) << boxes[0];
}

// The graphic window over a placeholder of a parent window, showing the list's current NOTAM.
class NotamGraphicWindowTest : public NotamExplanationTest {
 protected:
  void SetUp() override {
    NotamExplanationTest::SetUp();
    // Started before the windows that draw with it are created.
    app.StartGdiPlus();
    // The briefing lists a filtered NOTAM only while protected or in test mode: the marks show
    // in test mode.
    Airspace().SetNotamFlags(FAirspace::kNotamTestMode);
    // The placeholder spans 10 to 110 both ways, a picture of 100 by 100 pixels; the pixel
    // positions and the halves in the test rest on that size.
    ASSERT_TRUE(parent.Create("Briefing", WS_OVERLAPPED | WS_VISIBLE, FRect(0, 0, 300, 200), nullptr, 0, 0));
    ASSERT_TRUE(placeholder.Create("graphic", WS_CHILD | WS_VISIBLE, FRect(10, 10, 110, 110), &parent, 1311));
    ASSERT_TRUE(window.Create(1311, &parent, &list));
    notam = AddNotam("A0001/26");
    notam->GenerateCircle(status, FGridPoint(150000, 100000), 2000, nullptr);
  }
  void TearDown() override {
    // Taken down against the order of SetUp: the graphic window goes before its parent, and GDI+
    // stays up until both are gone.
    list.RemoveAllPlain();
    window.DestroyWindow();
    parent.DestroyWindow();
    app.ShutdownGdiPlus();
    NotamExplanationTest::TearDown();
  }
  platform::testing::WindowSnapshot Shown() {
    // The tests change the NOTAM and not the window, so the picture is redrawn before each
    // snapshot.
    window.RedrawNow();
    return platform::testing::SnapshotBackingImage(window.m_hWnd);
  }
  // What black at alpha 128 leaves of a colour: 127/255 of each channel. A channel of 200 gives
  // 99.6, rounded to 100.
  static COLORREF Darkened(COLORREF c) {
    const auto half = [](int v) { return static_cast<int>(std::lround(v * 127 / 255.0)); };
    return RGB(half(GetRValue(c)), half(GetGValue(c)), half(GetBValue(c)));
  }
  // Two steps a channel are allowed for rounding in the blending.
  static bool Near(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 2;
  }
  // Pixels of a row darker than the picture without marks: the grid crosses a row at its lines.
  static int DarkPixels(const platform::testing::WindowSnapshot& marked, const platform::testing::WindowSnapshot& plain,
                        int y, int from, int to) {
    // Counts each pixel that differs at all, lighter or darker, from the first column up to but
    // not including the last.
    int dark = 0;
    for (int x = from; x < to; ++x) dark += marked.At(x, y) != plain.At(x, y);
    return dark;
  }
  FWindow parent;
  CStatic placeholder;
  FNOTAMGraphicWindow window;
  FPointerList list;
  FNotamEntity* notam = nullptr;
};

TEST_F(NotamGraphicWindowTest, TheMarksShowWhyTheNotamIsHidden) {
  EXPECT_EQ(window.GetClientSize().x, 100);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The list has no current NOTAM yet, so the picture is plain button face.
  const auto empty = Shown();
  for (const auto& [x, y] : {std::pair{1, 1}, {50, 50}, {98, 98}}) EXPECT_EQ(empty.At(x, y), face);

  list.Add(notam);
  list.SetCurrentAt(0);
  // The baseline for all later comparisons: the NOTAM is drawn but not yet hidden.
  const auto plain = Shown();

  notam->Hide(3);  // filtered: a grid over the whole picture, no dark half
  const auto filtered = Shown();
  // Of the 50 pixels in a half row, 4 to 39 may differ: enough to prove grid lines, too few for a
  // darkened half.
  EXPECT_GT(DarkPixels(filtered, plain, 5, 0, 50), 3);
  EXPECT_GT(DarkPixels(filtered, plain, 5, 50, 100), 3);
  EXPECT_LT(DarkPixels(filtered, plain, 5, 0, 50), 40);
  bool gridIsHalfBlack = false;
  // One fully half-black pixel is enough, since a line's edge pixels may be blended more weakly.
  for (int x = 0; x < 100; ++x) gridIsHalfBlack |= filtered.At(x, 5) != plain.At(x, 5) && Near(filtered.At(x, 5), Darkened(plain.At(x, 5)));
  EXPECT_TRUE(gridIsHalfBlack);

  // Clears reason 3 first, so that the pilot's mark is seen without the grid.
  notam->Show();
  notam->Hide(9);  // by the pilot: the left half (50 of 100) darkened, the right half as it was
  const auto byPilot = Shown();
  for (int y : {5, 50, 95}) {
    EXPECT_TRUE(Near(byPilot.At(1, y), Darkened(plain.At(1, y)))) << y;
    // Column 49 is the last dark one and column 50 the first untouched, which pins the border
    // exactly.
    EXPECT_TRUE(Near(byPilot.At(49, y), Darkened(plain.At(49, y)))) << y;
    EXPECT_EQ(byPilot.At(50, y), plain.At(50, y)) << y;
    EXPECT_EQ(byPilot.At(98, y), plain.At(98, y)) << y;
  }

  notam->Hide(3);  // both marks
  const auto both = Shown();
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(parent.m_hWnd, std::string(folder) + "/notam_graphic_window.png");
  // The dark half lies over the grid: its pixel is the filtered picture darkened, not the plain
  // one.
  EXPECT_TRUE(Near(both.At(30, 50), Darkened(filtered.At(30, 50))));
  EXPECT_GT(DarkPixels(both, plain, 5, 50, 100), 3);

  // Reasons 3 and 9 are still set here; protection alone has to suppress both marks.
  notam->SetProtected(TRUE);  // protected: neither
  const auto shielded = Shown();
  for (int y : {5, 50, 95})
    for (int x : {1, 30, 49, 70, 98}) EXPECT_EQ(shielded.At(x, y), plain.At(x, y)) << x << "," << y;
}

}  // namespace
