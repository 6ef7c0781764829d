// The name-conflict dialog on real files: the question names the file's kind and name, OK
// renames the file and its companion to the new title, and a companion that cannot follow
// takes the file back to its old name.
#include "setup/name_conflict_dialog.h"


#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/dialog.h"
#include "platform/win/window.h"
#include "setup/setup_test_support.h"

namespace {

using platform::testing::ShownMessageBoxes;
using NameConflict = SetupWindowTest;

TEST_F(NameConflict, RenamesTheFileAndItsCompanion) {
  platform::testing::TemporaryFolder folder;
  // Each temporary stream closes at the end of its statement, so both files are complete on disk
  // before the dialog looks for them.
  std::ofstream(folder.File("alps.wpt")) << "waypoints";
  std::ofstream(folder.File("alps.tsk")) << "tasks";
  FNameConflictDialog dialog(&main, 10, folder.File("alps.wpt").c_str(), "tsk");
  platform::testing::WhenNextDialogStarts([](HWND page) {
    char question[256] = {};
    ::GetDlgItemText(page, FNameConflictDialog::kQuestionId, question, sizeof question);
    // Type 10 must come out as "waypoint file" here, so the text checks GetKindText together with
    // the file name cut from its folder.
    EXPECT_STREQ(question, "You have an existing waypoint file called: 'alps.wpt'");
    ::SetDlgItemText(page, FNameConflictDialog::kTitleId, "  ");
    ::SendMessage(::GetDlgItem(page, IDOK), BM_CLICK, 0, 0);  // W0221, the dialog stays
    ::SetDlgItemText(page, FNameConflictDialog::kTitleId, " alps 2025 ");
    ::SendMessage(::GetDlgItem(page, IDOK), BM_CLICK, 0, 0);
    // The second click has already ended the dialog with IDOK, so DoModal returns that. This
    // IDCANCEL does not become the result, as it does in the next test.
    return IDCANCEL;
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The typed title has a space at each end and the names on disk have none.
  EXPECT_TRUE(std::filesystem::exists(folder.File("alps 2025.wpt")));
  EXPECT_TRUE(std::filesystem::exists(folder.File("alps 2025.tsk")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("alps.wpt")));
  // One box in all: the title of two spaces is refused, and the accepted one raises no message.
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text.rfind("W0221", 0), 0u);
}

TEST_F(NameConflict, ACompanionThatCannotFollowUndoesTheRename) {
  platform::testing::TemporaryFolder folder;
  std::ofstream(folder.File("alps.wpt")) << "waypoints";
  std::ofstream(folder.File("alps.tsk")) << "tasks";
  std::ofstream(folder.File("old.tsk")) << "kept";
  // A read-only old.tsk holds the name the companion needs, so the first rename, to old.wpt, can
  // succeed and the second cannot.
  std::filesystem::permissions(folder.File("old.tsk"), static_cast<std::filesystem::perms>(0444));
  FNameConflictDialog dialog(&main, 10, folder.File("alps.wpt").c_str(), "tsk");
  platform::testing::WhenNextDialogStarts([](HWND page) {
    ::SetDlgItemText(page, FNameConflictDialog::kTitleId, "old");
    ::SendMessage(::GetDlgItem(page, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(::IsWindow(page)) << "the dialog stays";
    return IDCANCEL;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(std::filesystem::exists(folder.File("alps.wpt")));
  EXPECT_TRUE(std::filesystem::exists(folder.File("alps.tsk")));
  // No old.wpt is left, because OnOK gave the file its former name back before returning.
  EXPECT_FALSE(std::filesystem::exists(folder.File("old.wpt")));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text.rfind("E0351", 0), 0u);
}

TEST_F(NameConflict, TheKindKeepsItsCapitalisedFileKinds) {
  EXPECT_EQ(FNameConflictDialog::GetKindText(4), CString("IGC trace"));
  EXPECT_EQ(FNameConflictDialog::GetKindText(1), CString("EW trace"));
}

// A plain TEST has no SetupWindowTest fixture behind it, so GetFileDefinitions finds no table and
// the fallback word is used.
TEST(NameConflictKind, WithoutAFileTypeTableTheKindIsUnknown) {
  EXPECT_EQ(FNameConflictDialog::GetKindText(10), CString("unknown"));
}

}  // namespace
