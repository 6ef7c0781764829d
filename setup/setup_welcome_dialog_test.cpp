// The welcome page: the product caption, the contents list shrunk to its lines with the items
// below moved up by as much, and Next and Cancel as its two ends.
#include "setup/setup_welcome_dialog.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "messages/str_build.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "setup/setup_main.h"
#include "setup/string_ids.h"
#include "setup/setup_test_support.h"

namespace {

class WelcomePage : public SetupWindowTest {
 protected:
  static RECT ItemRect(HWND page, int id) {
    RECT r{};
    HWND item = ::GetDlgItem(page, id);
    ::GetWindowRect(item, &r);
    ::MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
};

TEST_F(WelcomePage, ShowsTheProductAndTheContentsFittedToTheirLines) {
  platform::testing::WhenNextDialogStarts([](HWND page) {
    HWND list = ::GetDlgItem(page, FSetupWelcomeDialog::kContentsId);
    const LRESULT lines = ::SendMessage(list, LB_GETCOUNT, 0, 0);
    EXPECT_EQ(lines, static_cast<LRESULT>(kIdsWelcomeLastLine - kIdsWelcomeFirstLine + 1));
    RECT client{};
    ::GetClientRect(list, &client);
    EXPECT_EQ(client.bottom, lines * ::SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    // The notice starts where the list ends, as in the template; the buttons keep their row.
    const RECT listRect = ItemRect(page, FSetupWelcomeDialog::kContentsId);
    const RECT notice = ItemRect(page, 164);
    const RECT cancel = ItemRect(page, IDCANCEL);
    const RECT next = ItemRect(page, IDOK);
    EXPECT_GT(notice.top, listRect.bottom);
    EXPECT_EQ(cancel.top, next.top);
    EXPECT_GT(cancel.top, ItemRect(page, 171).bottom - 2);

    char caption[64] = {};
    ::GetWindowText(::GetDlgItem(page, FSetupWelcomeDialog::kCaptionId), caption, sizeof caption);
    EXPECT_EQ(std::string(caption), std::string(StrLoad(kIdsProductCaption).GetString()));
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(page);
    // The contents list shows on the button face.
    EXPECT_EQ(shot.At(listRect.right - 4, listRect.bottom - 3), GetSysColor(COLOR_BTNFACE));
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(page, std::string(folder) + "/setup_welcome.png");
    ::SendMessage(page, WM_COMMAND, IDOK, 0);
    return IDCANCEL;
  });
  EXPECT_EQ(FSetupWelcomeDialog(&main).DoModal(), IDOK);

  platform::testing::WhenNextDialogStarts([](HWND page) {
    ::SendMessage(page, WM_COMMAND, IDCANCEL, 0);
    return IDOK;
  });
  EXPECT_EQ(FSetupWelcomeDialog(&main).DoModal(), IDCANCEL);
}

}  // namespace
