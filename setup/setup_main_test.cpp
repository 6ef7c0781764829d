// The setup's main window: the shaded rings of its background, its page stack and the logic
// errors of a wrong pop, progress as the wait cursor, help through the page in front.
#include "setup/setup_main.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "graphics/application_palette.h"
#include "messages/private_messages.h"
#include "platform/mfc/framework_ids.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/focus.h"
#include "platform/win/window.h"
#include "setup/setup_messages.h"
#include "setup/setup_test_support.h"
#include "setup/setup_welcome_dialog.h"

namespace {

// Checks the main window by sending it messages and reading back its state, the counters of the
// test application and the pixels it painted. SetClientHeight measures the frame around the client
// area before it resizes, because the ring count depends on the client height and not on the
// window's. The help test registers its dialog script before the modal call that runs it, since
// that call returns only when the page has closed.
class SetupMainWindow : public SetupWindowTest {
 protected:
  // Sizes the window so that its client area is this high.
  void SetClientHeight(int height) {
    RECT window{};
    RECT client{};
    main.GetWindowRect(&window);
    main.GetClientRect(&client);
    // The client rectangle starts at 0, so its bottom is its height; the rest of the window's
    // height is caption and borders.
    const int frame = (window.bottom - window.top) - client.bottom;
    main.MoveWindow(0, 0, 1200, height + frame, TRUE);
    main.GetClientRect(&client);
    ASSERT_EQ(client.bottom, height);
  }
};

TEST_F(SetupMainWindow, TheBackgroundIsHalfTheHeightInRingsAtMost128) {
  const struct {
    int height;
    int rings;
  } cases[] = {{200, 100}, {1000, 128}, {300, 128}, {1, 0}};
  // The cases lie on both sides of the limit: 200 gives 100, 300 would give 150 and is cut to 128,
  // and 1 rounds down to none.
  for (const auto& c : cases) EXPECT_EQ(FSetupMain::GetRingCount(c.height), c.rings);
  EXPECT_EQ(FSetupMain::GetShade(0), RGB(108, 74, 0));
  EXPECT_EQ(FSetupMain::GetShade(127), RGB(187, 201, 105));
  // The application's palette holds the 128 shades.
  ASSERT_NE(app.GetPalette(), nullptr);
  ASSERT_EQ(app.GetPalette()->GetEntryCount(), 128);
  PALETTEENTRY entry{};
  // Reading one entry from the middle back shows that the palette was filled from GetShade.
  app.GetPalette()->GetPaletteEntries(64, 1, &entry);
  EXPECT_EQ(RGB(entry.peRed, entry.peGreen, entry.peBlue), FSetupMain::GetShade(64));
  EXPECT_EQ(entry.peFlags, PC_NOCOLLAPSE);

  // The first case paints fewer rings than the limit; the second reaches it, so its last ring
  // fills a tall middle.
  for (const auto& c : {cases[0], cases[1]}) {
    SCOPED_TRACE(c.height);
    SetClientHeight(c.height);
    // The resize leaves a repaint waiting, which must run before the picture is taken.
    platform::testing::ProcessPendingMessages();
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(main.m_hWnd);
    const int x = shot.width / 2;
    // Ring i is the i-th row from the top and the bottom, and the i-th column from the left.
    for (int i : {0, 1, 64, c.rings - 1}) {
      // At height 200 and i = 99 the two rows are 99 and 100, both within the last ring.
      EXPECT_EQ(shot.At(x, i), FSetupMain::GetShade(i)) << i;
      EXPECT_EQ(shot.At(x, c.height - 1 - i), FSetupMain::GetShade(i)) << i;
      EXPECT_EQ(shot.At(i, c.height / 2), FSetupMain::GetShade(i)) << i;
    }
    // The last ring fills the middle.
    EXPECT_EQ(shot.At(x, c.height / 2), FSetupMain::GetShade(c.rings - 1));
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(main.m_hWnd, std::string(folder) + "/setup_main_" + std::to_string(c.height) + ".png");
  }
}

TEST_F(SetupMainWindow, PagesStackNewestFirstAndAWrongPopIsALogicError) {
  // The values 4 and 8 stand in for page handles: the stack only stores and compares them, so no
  // window is needed.
  const auto page = [](int n) { return static_cast<WPARAM>(n * 4); };
  EXPECT_EQ(main.SendMessage(WM_GET_TOP_DIALOG, 0, 0), 0);
  main.SendMessage(WM_POP_MODAL_DIALOG, page(1), 0);
  EXPECT_EQ(app.GetLogicErrors(), 1);
  main.SendMessage(WM_PUSH_MODAL_DIALOG, page(1), 0);
  main.SendMessage(WM_PUSH_MODAL_DIALOG, page(2), 0);
  EXPECT_EQ(main.SendMessage(WM_GET_TOP_DIALOG, 0, 0), static_cast<LRESULT>(page(2)));
  main.SendMessage(WM_POP_MODAL_DIALOG, page(1), 0);  // not the head: nothing changes
  EXPECT_EQ(app.GetLogicErrors(), 2);
  EXPECT_EQ(main.GetPageCount(), 2);
  main.SendMessage(WM_POP_MODAL_DIALOG, page(2), 0);
  // Popping 8 and then 4 matches the pushes in reverse, so the stack empties and the error count
  // stays at 2.
  main.SendMessage(WM_POP_MODAL_DIALOG, page(1), 0);
  EXPECT_EQ(main.GetPageCount(), 0);
  EXPECT_EQ(app.GetLogicErrors(), 2);
  const auto boxes = platform::testing::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].text.find("FSetupMain:nPopMdlDlg:E001"), std::string::npos);
  EXPECT_NE(boxes[1].text.find("FSetupMain:nPopMdlDlg:E002"), std::string::npos);
}

TEST_F(SetupMainWindow, ProgressShowsTheWaitCursor) {
  // Counting from the value before keeps the test independent of wait cursors already begun.
  const int before = app.GetWaitCursorCount();
  main.SendMessage(WM_PROGRESS_BEGIN, 0, 10);
  EXPECT_EQ(app.GetWaitCursorCount(), before + 1);
  main.SendMessage(WM_PROGRESS_END, 0, 0);
  EXPECT_EQ(app.GetWaitCursorCount(), before);
}

TEST_F(SetupMainWindow, HelpIsThatOfThePageInFrontAndAnIdlePageHearsOfIt) {
  platform::testing::WhenNextDialogStarts([this](HWND page) {
    // Goes the whole way from WM_COMMAND through OnCmdMsg to OnHelp. A dialog given the focus may
    // hand it on to one of its controls, so either is accepted.
    main.SendMessage(WM_COMMAND, ID_HELP, 0);
    EXPECT_TRUE(::GetFocus() == page || ::IsChild(page, ::GetFocus()));
    // Makes the window post WM_DIALOG_IDLE to the page; nothing is asserted about what the page
    // does with it.
    main.SendMessage(WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(page));
    return IDCANCEL;
  });
  // Blocks until the script's IDCANCEL closes the page, so the topic is read afterwards.
  FSetupWelcomeDialog(&main).DoModal();
  EXPECT_EQ(app.GetLastHelpTopic(), 0x20000u + FSetupWelcomeDialog::kTemplateId);
}

}  // namespace
