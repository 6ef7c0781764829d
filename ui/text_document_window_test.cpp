// The document preview window: shrinking to a small document, scroll bars over a large one, the
// page drawn white with the paragraphs' text, and the steps of its scroll bars.
#include "ui/text_document_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/testing/message_pump.h"
#include "platform/win/system_metrics.h"
#include "ui/maxima_paragraph.h"
#include "ui/paragraph.h"
#include "ui/text_document.h"
#include "ui/text_document_test_support.h"
#include "ui/ui_test_support.h"

namespace {

// A parent whose font the preview lays the document out in, as a dialog's would be.
class FontParent : public FWindow {
 public:
  // The font is created before the window, so WM_GETFONT has a handle to return from the first
  // message on.
  FontParent() {
    font_.CreateFont(-15, 0, 0, 0, 400, FALSE, FALSE, FALSE, 0, 0, 0, 0, 34, "Arial");
    FWindow::Create("Report", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 700, 600}, nullptr, 0, 0);
  }
  // The window is destroyed here, while this class's WindowProc and font_ still exist. Members go
  // only after the destructor's body has run.
  ~FontParent() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_GETFONT) return reinterpret_cast<LRESULT>(font_.GetSafeHandle());
    return FWindow::WindowProc(message, wParam, lParam);
  }

 private:
  CFont font_;
};

// Adds count one-line paragraphs, numbered from 0: "Turnpoint 0", "Turnpoint 1" and so on. The
// count decides whether the document fits the 300 pixel high window of these tests.
void AddLines(FTextDocument& document, int count) {
  for (int i = 0; i < count; ++i)
    document.AddParagraph(FParagraph::FParagraphFromText("Turnpoint " + CString(std::to_string(i).c_str()), 10, 10, 0));
}

// Three short lines fit both ways, so the window must shrink in width and height and keep its top
// left corner.
TEST(TextDocumentWindow, ASmallDocumentShrinksTheWindowAndShowsNoBars) {
  FontParent parent;
  FTextDocument document("Report", 1);
  AddLines(document, 3);
  // Declared last, so it is destroyed first: it keeps a plain pointer to the document and is a
  // child of the parent.
  FTextDocumentWindow window(RECT{10, 10, 410, 310}, &document, &parent);
  ASSERT_TRUE(window.IsCreated());
  EXPECT_EQ(window.GetId(), 9102);
  EXPECT_EQ(window.GetText(), "Text Document");
  const FRect content = window.GetContentRect();
  EXPECT_EQ(content.left, 0);
  EXPECT_EQ(content.top, 0);
  // The 400 by 300 window has a one pixel border on each side, which leaves a client area of 398
  // by 298. Content below both limits needs no bar.
  EXPECT_LT(content.right, 398);
  EXPECT_LT(content.bottom, 298);
  // The client area is the content, and the frame keeps its place.
  EXPECT_EQ(window.GetClientSize().x, content.right);
  EXPECT_EQ(window.GetClientSize().y, content.bottom);
  const FRect inParent = window.GetRectInParent();
  EXPECT_EQ(inParent.left, 10);
  EXPECT_EQ(inParent.top, 10);
  // The 2 is the left and right border around the shrunken client area.
  EXPECT_EQ(inParent.right - inParent.left, content.right + 2);

  platform::testing::ProcessPendingMessages();
  const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(window.GetHwnd());
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(window.GetHwnd(), std::string(folder) + "/preview_small.png");
  // White, with the first line's text 10 in from the left after half its spacing.
  EXPECT_EQ(shot.At(content.right - 3, content.bottom - 3), RGB(255, 255, 255));
  EXPECT_GT(CountDark(Region(shot, 10, 5, 60, 22)), 10);
}

// Sixty lines overflow the height, and each scroll code is then sent in turn. The expected
// positions build on one another, so the order of the calls matters.
TEST(TextDocumentWindow, ALongDocumentScrollsByTwentiethsAndQuarters) {
  FontParent parent;
  FTextDocument document("Report", 1);
  AddLines(document, 60);
  FTextDocumentWindow window(RECT{10, 10, 410, 310}, &document, &parent);
  const FRect content = window.GetContentRect();
  const FPoint client = window.GetClientSize();
  EXPECT_GT(content.bottom, client.y);
  // Starting from -1 makes the check for 0 fail if GetScrollRange writes nothing.
  int minimum = -1;
  int maximum = -1;
  window.GetScrollRange(SB_VERT, &minimum, &maximum);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, content.bottom - client.y);
  EXPECT_TRUE(window.HasStyle(WS_VSCROLL));
  EXPECT_EQ(window.GetScrollPos(SB_VERT), 0);

  // Sends one WM_VSCROLL with the code in the low word and the thumb position in the high word,
  // then returns where the bar stands.
  auto scroll = [&](int code, int position = 0) {
    window.SendMessage(WM_VSCROLL, MAKEWPARAM(code, position), 0);
    return window.GetScrollPos(SB_VERT);
  };
  const int range = maximum;
  // With a range of 800 the line down gives 40 and the page down 240. Thumb tracking is ignored
  // and leaves 240, and the line up takes the same 40 off again, giving 200.
  EXPECT_EQ(scroll(SB_LINEDOWN), range / 20);
  EXPECT_EQ(scroll(SB_PAGEDOWN), range / 20 + range / 4);
  EXPECT_EQ(scroll(SB_THUMBTRACK, 3), range / 20 + range / 4);
  EXPECT_EQ(scroll(SB_LINEUP), range / 4);
  // Five more quarters from the first quarter would pass the end, so this checks that the position
  // stops at the maximum.
  for (int i = 0; i < 5; ++i) scroll(SB_PAGEDOWN);
  EXPECT_EQ(window.GetScrollPos(SB_VERT), range);
  EXPECT_EQ(scroll(SB_TOP), 0);
  EXPECT_EQ(scroll(SB_PAGEUP), 0);
  EXPECT_EQ(scroll(SB_THUMBPOSITION, 7), 7);
  EXPECT_EQ(scroll(SB_BOTTOM), range);

  // At the bottom the last line shows near the window's foot.
  const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(window.GetHwnd());
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(window.GetHwnd(), std::string(folder) + "/preview_long.png");
  // Looks for dark text pixels in the lowest 20 rows of the client area, which would stay white if
  // the content had not moved with the bar.
  EXPECT_GT(CountDark(Region(shot, 10, client.y - 20, 100, client.y)), 10);
  EXPECT_EQ(shot.At(client.x - 5, 2), RGB(255, 255, 255));
}

// Forty lines overflow the height and a sample of sixty W's the width, so both bars appear and
// each one takes space from the other direction.
TEST(TextDocumentWindow, AWideDocumentGetsBothBarsAndStepsAcrossByHundredthsAndTenths) {
  FontParent parent;
  FTextDocument document("Report", 1);
  AddLines(document, 40);
  FStringList samples;
  samples.Append(CString(std::string(60, 'W').c_str()));
  document.AddParagraph(FMaximaParagraph::FMaximaParagraphWithFormat(samples, FStringList::Of("Wide"), FormatOf({0})));
  FTextDocumentWindow window(RECT{10, 10, 410, 310}, &document, &parent);
  const FRect content = window.GetContentRect();
  const FPoint client = window.GetClientSize();
  int minimum = -1;
  int maximum = -1;
  window.GetScrollRange(SB_HORZ, &minimum, &maximum);
  // The horizontal range is measured after the vertical bar took its width.
  EXPECT_EQ(maximum, content.right - client.x);
  window.GetScrollRange(SB_VERT, &minimum, &maximum);
  EXPECT_EQ(maximum, content.bottom - client.y);
  EXPECT_EQ(client.x, 398 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(client.y, 298 - GetSystemMetrics(SM_CYHSCROLL));

  // Read again because the vertical query above overwrote both variables, and the steps below need
  // the horizontal maximum.
  window.GetScrollRange(SB_HORZ, &minimum, &maximum);
  auto scroll = [&](int code) {
    window.SendMessage(WM_HSCROLL, MAKEWPARAM(code, 0), 0);
    return window.GetScrollPos(SB_HORZ);
  };
  // Repeats the window's floor of one pixel, which counts when the range is below 100: a maximum
  // of 60 gives a line of 1 and a page of 6.
  EXPECT_EQ(scroll(SB_LINEDOWN), std::max(1, maximum / 100));
  EXPECT_EQ(scroll(SB_PAGEDOWN), std::max(1, maximum / 100) + std::max(1, maximum / 10));
  // The end-of-scroll code is not among the handled ones, so the position must stay.
  EXPECT_EQ(scroll(SB_ENDSCROLL), std::max(1, maximum / 100) + std::max(1, maximum / 10));
  EXPECT_EQ(scroll(SB_BOTTOM), maximum);
  EXPECT_EQ(scroll(SB_LINEDOWN), maximum);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(window.GetHwnd(), std::string(folder) + "/preview_wide.png");
}

}  // namespace
