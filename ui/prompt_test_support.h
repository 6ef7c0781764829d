#pragma once
// The fixture of the prompt dialog tests: the started application with a real profile file
// written by the test, the main frame stand-in the dialogs place themselves on, and error
// boxes answered apart from the dialogs' scripts.
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/profile_map.h"
#include "foundation/test_block_files.h"
#include "messages/test_log.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/window.h"
#include "ui/dialog_test_support.h"

// The person's clicks and choices, and what the items show.
namespace prompt_testing {
inline void Click(HWND dialog, int id) { SendMessage(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
inline void Choose(HWND dialog, int id, int index) {
  HWND combo = GetDlgItem(dialog, id);
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}
inline bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }
inline std::string ItemText(HWND dialog, int id) {
  char text[256] = {};
  GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
  return text;
}
}  // namespace prompt_testing

class PromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    started_.app.StartGdiPlus();
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
    UseProfile("");
  }
  void UseProfile(const std::string& text) {
    std::ofstream(Path(), std::ios::binary | std::ios::trunc) << text;
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(Path().c_str(), FALSE));
    started_.app.SetProfile(profile);
  }
  std::string Path() const { return dir_.File("profile.ini"); }
  std::string Value(const char* section, const char* key) const {
    const FProfileMap* profile = started_.app.GetProfile();
    return profile->HasKey(section, key) ? profile->GetString(section, key, CString()).str() : "<absent>";
  }

  StartedApplication started_;
  platform::testing::TemporaryFolder dir_;
  std::unique_ptr<FrameStandIn> frame_ = std::make_unique<FrameStandIn>();
};
