// The framework's status bar: panes sized from their texts with the message pane stretching,
// the window text and WM_SETMESSAGESTRING in pane 0, texts drawn, and the idle update.
#include "platform/mfc/status_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/mfc/client_dc.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"

namespace {

// The handler reads enabled through this on each update, so a test changes what pane 9210 gets by
// setting the member and running the idle update again.
class PaneFrame : public CFrameWnd {
 public:
  PaneFrame() {
    OnUpdateCommandUI(9210, [this](CCmdUI* ui) {
      ui->Enable(enabled);
      ui->SetText("N52°30.500'  W1°15.000'");
    });
    Create(nullptr, "panes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 300});
  }
  ~PaneFrame() override { DestroyWindow(); }
  BOOL enabled = TRUE;
};

// What the window shows once its paint has run.
platform::testing::WindowSnapshot PaneShot(HWND hwnd) {
  ::UpdateWindow(hwnd);
  return platform::testing::SnapshotWindow(hwnd);
}

// Counts text pixels: the outermost pixel on each side is left out so that the sunken edge is not
// taken for text. Black sums to 0 and counts, a mid grey of 128 per channel sums to 384 and does
// not.
int PaneDarkPixels(const platform::testing::WindowSnapshot& shot, const RECT& r) {
  int dark = 0;
  for (LONG y = r.top + 1; y < r.bottom - 1; ++y)
    for (LONG x = r.left + 1; x < r.right - 1; ++x)
      if (GetRValue(shot.At(x, y)) + GetGValue(shot.At(x, y)) + GetBValue(shot.At(x, y)) < 200) ++dark;
  return dark;
}

TEST(StatusBars, PanesTakeTheirTextsWidthAndTheMessagePaneTheRest) {
  PaneFrame frame;
  CStatusBar bar;
  ASSERT_TRUE(bar.Create(&frame));
  const UINT ids[] = {ID_SEPARATOR, 9210};
  ASSERT_TRUE(bar.SetIndicators(ids, 2));
  // Id 4242 has no text, so the call fails as a whole and index 1 must still answer 9210.
  const UINT missing[] = {ID_SEPARATOR, 4242};
  EXPECT_FALSE(bar.SetIndicators(missing, 2));
  EXPECT_EQ(bar.GetItemID(1), 9210u) << "the panes stay";

  CClientDC dc(&bar);
  ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
  // The literal must equal the text the bar finds for id 9210, measured in the GUI font, since the
  // pane is sized from that text and not from what an update handler sets later.
  const int textWidth = dc.GetTextExtent("W180°59.999'  N90°59.999'").cx;
  RECT client, message, position;
  bar.GetClientRect(&client);
  bar.GetItemRect(0, &message);
  bar.GetItemRect(1, &position);
  EXPECT_EQ(position.right - position.left, textWidth + 6);
  // The layout is checked from the right: a margin of 2, the position pane, a gap of 2, then the
  // message pane back to x = 2.
  EXPECT_EQ(position.right, client.right - 2);
  EXPECT_EQ(message.left, 2);
  EXPECT_EQ(message.right + 2, position.left);
  EXPECT_EQ(bar.CommandToIndex(9210), 1);
  EXPECT_EQ(bar.CommandToIndex(9211), -1);

  RECT window, frameClient;
  // The window rectangle comes in screen coordinates and is mapped to the frame's client area
  // before the bottoms are compared.
  bar.GetWindowRect(&window);
  frame.GetClientRect(&frameClient);
  ::MapWindowPoints(nullptr, frame.m_hWnd, reinterpret_cast<LPPOINT>(&window), 2);
  EXPECT_EQ(window.bottom, frameClient.bottom) << "along the frame's bottom";
}

TEST(StatusBars, TheMessagePaneTakesPromptsAndTheIdleUpdateFillsThePanes) {
  PaneFrame frame;
  CStatusBar bar;
  ASSERT_TRUE(bar.Create(&frame));
  const UINT ids[] = {ID_SEPARATOR, 9210};
  ASSERT_TRUE(bar.SetIndicators(ids, 2));
  // The message goes to the frame, not the bar, so this also checks that the frame passes it on to
  // pane 0.
  frame.SendMessage(WM_SETMESSAGESTRING, 0xE001);
  EXPECT_EQ(std::string(bar.GetPaneText(0)), "For Help, press F1");
  CString text;
  bar.GetWindowText(text);
  EXPECT_EQ(std::string(text), "For Help, press F1");

  frame.OnIdleUpdateCmdUI();
  EXPECT_EQ(std::string(bar.GetPaneText(1)), "N52°30.500'  W1°15.000'");
  RECT message, position;
  bar.GetItemRect(0, &message);
  bar.GetItemRect(1, &position);
  platform::testing::WindowSnapshot shot = PaneShot(bar.m_hWnd);
  EXPECT_GT(PaneDarkPixels(shot, message), 20);
  EXPECT_GT(PaneDarkPixels(shot, position), 20);
  EXPECT_EQ(shot.At(position.left, position.top), GetSysColor(COLOR_BTNSHADOW)) << "sunken";

  frame.enabled = FALSE;
  frame.OnIdleUpdateCmdUI();
  EXPECT_EQ(bar.GetPaneStyle(1) & SBPS_DISABLED, SBPS_DISABLED);
  shot = PaneShot(bar.m_hWnd);
  // The rectangle taken before the update still fits, because disabling a pane does not change its
  // width.
  EXPECT_EQ(PaneDarkPixels(shot, position), 0) << "a disabled pane shows no text";
}

}  // namespace
