// The folder prompt over a real profile, with the harness as the person and as the folder
// browser's answer.
#include "ui/folder_selection_dialog.h"

#include "platform/testing/file_dialog_script.h"
#include "platform/testing/key_press.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/virtual_keys.h"
#include "ui/prompt_test_support.h"

using platform::testing::WhenNextDialogStarts;

namespace {

class FolderPrompt : public PromptTest {};

// The low 16 bits of a button's style hold its own flags, so the mask drops window flags such as
// WS_TABSTOP before the comparison.
bool IsDefault(HWND dialog, int id) {
  return (static_cast<DWORD>(::GetWindowLong(::GetDlgItem(dialog, id), GWL_STYLE)) & 0xFFFF) == BS_DEFPUSHBUTTON;
}

TEST_F(FolderPrompt, AStoredFolderWithoutPromptsIsReturnedWithoutADialog) {
  UseProfile("[PATHS]\r\nEW = /data/ew\r\n[NO PROMPTS]\r\nEW = 1\r\n");
  // A dialog would end with Cancel (nothing scripted) and give an empty text.
  EXPECT_EQ(FFolderSelectionDialog("EW files", "EW").SelectFolder().str(), "/data/ew");
  EXPECT_TRUE(platform::testing::ShownFolderBrowsers().empty());
}

TEST_F(FolderPrompt, TheDialogOpensOnTheStoredFolderAndCancelChangesNothing) {
  // The stored 0 is what opens the dialog here; the folder alone would satisfy only half of
  // SelectFolder's condition.
  UseProfile("[PATHS]\r\nEW = /data/ew\r\n[NO PROMPTS]\r\nEW = 0\r\n");
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(prompt_testing::ItemText(dialog, 10266), "/data/ew");
    EXPECT_EQ(prompt_testing::ItemText(dialog, 10265), "Select folder for EW files");
    EXPECT_TRUE(prompt_testing::Enabled(dialog, IDOK));
    EXPECT_TRUE(IsDefault(dialog, IDOK));
    EXPECT_TRUE(prompt_testing::Enabled(dialog, 10269));
    // The box is ticked before Cancel, so the 0 found afterwards shows that SelectFolder returned
    // before writing either option.
    prompt_testing::Click(dialog, 10269);
    prompt_testing::Click(dialog, IDCANCEL);
    return 0;
  });
  EXPECT_TRUE(FFolderSelectionDialog("EW files", "EW").SelectFolder().IsEmpty());
  EXPECT_EQ(Value("PATHS", "EW"), "/data/ew");
  EXPECT_EQ(Value("NO PROMPTS", "EW"), "0");
}

TEST_F(FolderPrompt, AFolderTypedWithTheKeysEnablesOkAndEnterStoresIt) {
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_FALSE(prompt_testing::Enabled(dialog, IDOK));
    EXPECT_TRUE(IsDefault(dialog, IDCANCEL));
    EXPECT_FALSE(prompt_testing::Enabled(dialog, 10269));
    HWND edit = ::GetDlgItem(dialog, 10266);
    // Blanks are no folder.
    EXPECT_TRUE(platform::testing::TypeText(edit, "  "));
    EXPECT_FALSE(prompt_testing::Enabled(dialog, IDOK));
    // The edit now holds two blanks and "/e", and one character that is not a blank is enough to
    // leave text after the trim.
    EXPECT_TRUE(platform::testing::TypeText(edit, "/e"));
    EXPECT_TRUE(prompt_testing::Enabled(dialog, IDOK));
    EXPECT_TRUE(IsDefault(dialog, IDOK));
    EXPECT_TRUE(prompt_testing::Enabled(dialog, 10269));
    // Erased again, OK is greyed and Enter would cancel.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(platform::testing::PressKey(edit, VK_BACK));
    // Four backspaces take away the two blanks and the two characters of "/e", so the edit is
    // truly empty and not merely blank.
    EXPECT_EQ(prompt_testing::ItemText(dialog, 10266), "");
    EXPECT_FALSE(prompt_testing::Enabled(dialog, IDOK));
    EXPECT_TRUE(IsDefault(dialog, IDCANCEL));
    EXPECT_TRUE(platform::testing::TypeText(edit, "/home/Pilot/EW files"));
    // Enter presses the default button, which the typing has made OK again; with Cancel as the
    // default the result below would be empty.
    EXPECT_TRUE(platform::testing::PressKey(edit, VK_RETURN));
    return 0;
  });
  EXPECT_EQ(FFolderSelectionDialog("EW files", "EW").SelectFolder().str(), "/home/Pilot/EW files");
  EXPECT_EQ(Value("PATHS", "EW"), "/home/Pilot/EW files");
  // The box was never ticked, and OK writes that state too, as 0.
  EXPECT_EQ(Value("NO PROMPTS", "EW"), "0");
}

TEST_F(FolderPrompt, BrowseFillsTheEditAndOkStoresTheFolderAndTheTick) {
  // The answer is set up before the dialog starts, because OnBrowse asks for it inside the modal
  // loop that SelectFolder runs.
  platform::testing::ChooseFolder("/home/pilot/ew");
  WhenNextDialogStarts([](HWND dialog) {
    prompt_testing::Click(dialog, 10267);
    EXPECT_EQ(prompt_testing::ItemText(dialog, 10266), "/home/pilot/ew");
    EXPECT_TRUE(prompt_testing::Enabled(dialog, IDOK));
    EXPECT_TRUE(IsDefault(dialog, IDOK));
    EXPECT_TRUE(prompt_testing::Enabled(dialog, 10269));
    prompt_testing::Click(dialog, 10269);
    prompt_testing::Click(dialog, IDOK);
    return 0;
  });
  EXPECT_EQ(FFolderSelectionDialog("EW files", "EW").SelectFolder().str(), "/home/pilot/ew");
  EXPECT_EQ(platform::testing::ShownFolderBrowsers().size(), 1u);
  EXPECT_EQ(Value("PATHS", "EW"), "/home/pilot/ew");
  EXPECT_EQ(Value("NO PROMPTS", "EW"), "1");
}

TEST_F(FolderPrompt, ACancelledBrowseKeepsTheEditAndOkWithoutTheTickStoresZero) {
  // There is no "NO PROMPTS" entry for VL, so the dialog opens, and the 0 checked at the end must
  // have been written by SelectFolder.
  UseProfile("[PATHS]\r\nVL = /old\r\n");
  platform::testing::CancelNextFolderBrowser();
  WhenNextDialogStarts([](HWND dialog) {
    // OnBrowse receives an empty folder and leaves the edit alone, so "/old" is still there for OK
    // to store.
    prompt_testing::Click(dialog, 10267);
    EXPECT_EQ(prompt_testing::ItemText(dialog, 10266), "/old");
    prompt_testing::Click(dialog, IDOK);
    return 0;
  });
  // A named object, unlike the temporaries in the other tests, so that its getters can be asked
  // after the dialog has closed.
  FFolderSelectionDialog dialog("logger files", "VL");
  EXPECT_EQ(dialog.SelectFolder().str(), "/old");
  EXPECT_EQ(dialog.GetKey().str(), "VL");
  EXPECT_EQ(dialog.GetPurpose().str(), "logger files");
  EXPECT_EQ(Value("NO PROMPTS", "VL"), "0");
}

}  // namespace
