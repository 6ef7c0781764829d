/*
 * Checks the shortening of texts against widths measured in a real font rather than fixed pixel
 * numbers. The fixture selects the font into the display's device context, and its width helper
 * measures there, so limits and results share one scale. The cases cover cutting at the end,
 * cutting in the middle, and a window that supplies its own font and width.
 */
#include "graphics/text_fit.h"

#include <gtest/gtest.h>

#include "graphics/text_extent.h"
#include "platform/gdi/cdc.h"
#include "platform/mfc/wnd.h"
#include "platform/testing/recording_window.h"
#include "platform/win/control_styles.h"
#include "platform/win/painting.h"
#include "platform/win/window_messages.h"

namespace {

// The display's DC with a 10-point Arial selected.
class FitTest : public ::testing::Test {
 protected:
  // The context must be attached before the font is selected, and the previous font is kept for
  // TearDown.
  void SetUp() override {
    ASSERT_TRUE(font.CreatePointFont(100, "Arial"));
    dc.Attach(::GetDC(nullptr));
    old = dc.SelectObject(&font);
  }
  void TearDown() override {
    // The borrowed context gets its first font back before it is released.
    dc.SelectObject(old);
    ::ReleaseDC(nullptr, dc.Detach());
  }
  int Width(const CString& text) { return GetDCTextExtent(&dc, text).cx; }

  CFont font;
  CDC dc;
  CFont* old = nullptr;
};

}  // namespace

TEST_F(FitTest, ShortenedAtTheEndUntilItFits) {
  const CString whole = "Competition task of the day";
  CString text = whole;
  const int width = Width("Competition t");
  // The second operand is bound by reference and read after the call, so this compares the
  // returned text with the one changed in place.
  EXPECT_EQ(StrFitToDC(text, &dc, width), text);
  EXPECT_LT(Width(text), width);
  ASSERT_TRUE(text.Right(3) == "...");
  const CString kept = text.Left(text.GetLength() - 3);
  EXPECT_TRUE(whole.Left(kept.GetLength()) == kept);
  // The longest such text: one more character would not fit.
  EXPECT_GE(Width(whole.Left(kept.GetLength() + 1) + "..."), width);

  CString fits = "Task";
  // One pixel more than the text, because a text exactly as wide as the limit does not count as
  // fitting.
  EXPECT_EQ(StrFitToDC(fits, &dc, Width("Task") + 1), "Task");
  CString empty;
  EXPECT_EQ(StrFitToDC(empty, &dc, 0), "");
  CString nothing = "Task";
  EXPECT_EQ(StrFitToDC(nothing, &dc, 0), "...");  // nothing is narrower than no pixels
  CString noDc = "Task";
  // Without a device context the text comes back whole, although 5 pixels would be too few for it.
  EXPECT_EQ(StrFitToDC(noDc, nullptr, 5), "Task");
}

TEST_F(FitTest, ShortenedInTheMiddleKeepingBothEnds) {
  const CString path = "/data/Charts/Alps/Tiles";
  CString text = path;
  StrFitToDCMiddle(text, &dc, Width(path) + 1);
  EXPECT_EQ(text, path);  // fits as it is

  StrFitToDCMiddle(text, &dc, Width("/data/...Tiles"));
  EXPECT_LT(Width(text), Width("/data/...Tiles"));
  const int dots = text.Find("...");
  ASSERT_GT(dots, 0);
  EXPECT_TRUE(path.Left(dots) == text.Left(dots));
  EXPECT_TRUE(path.Right(text.GetLength() - dots - 3) == text.Mid(dots + 3));
  EXPECT_NEAR(dots, text.GetLength() - dots - 3, 1);  // both ends lose alike
  text = path;
  EXPECT_EQ(StrFitToDCMiddle(text, &dc, 1), "...");
}

TEST_F(FitTest, AWindowMeasuresInItsOwnFontAndItsClientWidth) {
  platform::testing::RecordingWindow parent;
  HWND field = CreateWindowEx(0, WC_STATIC, "", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, parent.hwnd(), nullptr, nullptr,
                              nullptr);
  ::SendMessage(field, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), 0);
  CWnd window;
  window.Attach(field);
  CString text = "Competition task of the day";
  StrFitToWindow(text, &window, 0);
  EXPECT_TRUE(text.Right(3) == "...");
  // The limit of 60 is the control's client width, used because the width passed was 0.
  EXPECT_LT(Width(text), 60);
  EXPECT_EQ(GetWindowTextExtent(&window, text).cx, Width(text));
  CString wider = "Competition task of the day";
  StrFitToWindow(wider, &window, 120);
  EXPECT_GT(wider.GetLength(), text.GetLength());
  // The handle was only attached, so it is given up before the CWnd goes out of scope.
  window.Detach();
}
