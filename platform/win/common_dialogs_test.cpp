/*
 * Checks the Windows-style dialog functions, first against a script that answers in the person's
 * place and last against the real Qt dialog. A scripted test queues its answer, calls the
 * function, then looks at the structure, the extended error and the recorded requests. A call with
 * no answer queued counts as cancelled, so no scripted test can hang. The last test takes the
 * hooks out and has to put them back for the tests that follow.
 */
#include "platform/win/common_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/file_dialog_script.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/file_dialog.h"
#include "platform/win/modal_loop.h"

namespace {

using platform::testing::ChooseFiles;
using platform::testing::ShownFileDialogs;

// The literal's own NUL is the second one that ends the list.
constexpr char kFilter[] = "Flight (*.fli)\0*.fli\0All Files (*.*)\0*.*\0";

// The structure points into this object's own arrays, so an Open must stay where it was made; a
// copy would still write to the first one's buffers.
struct Open {
  char file[260] = "/data/start.fli";
  char title[64] = {};
  OPENFILENAME ofn;
  Open() {
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 2;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrTitle = "Select Flight to Open";
    // The OFN_ALLOWMULTISELECT bit is not in this value; the test for several files adds it.
    ofn.Flags = 0x80E;
  }
  // Gives the bytes with their inner NULs, where a C string comparison would stop at the first.
  std::string Buffer(std::size_t n) const { return std::string(file, n); }
};

TEST(FileDialogs, TheDialogIsAskedAsTheCallerDescribedItAndGivesTheChoice) {
  Open open;
  ChooseFiles({"/flights/day one.fli"}, 1);
  ASSERT_TRUE(GetOpenFileName(&open.ofn));
  EXPECT_STREQ(open.file, "/flights/day one.fli");
  // "/flights/" is 9 characters long, and "day one." takes 8 more, so the extension starts at 17.
  EXPECT_EQ(open.ofn.nFileOffset, 9);
  EXPECT_EQ(open.ofn.nFileExtension, 17);
  EXPECT_STREQ(open.title, "day one.fli");
  EXPECT_EQ(open.ofn.nFilterIndex, 1u);

  ASSERT_EQ(ShownFileDialogs().size(), 1u);
  const platform::FileDialogRequest shown = ShownFileDialogs()[0];
  EXPECT_FALSE(shown.save);
  EXPECT_FALSE(shown.multiple);
  EXPECT_EQ(shown.title, "Select Flight to Open");
  ASSERT_EQ(shown.filters.size(), 2u);
  EXPECT_EQ(shown.filters[0].description, "Flight (*.fli)");
  EXPECT_EQ(shown.filters[1].patterns, "*.*");
  EXPECT_EQ(shown.filterIndex, 2);
  EXPECT_EQ(shown.fileName, "/data/start.fli");
  EXPECT_EQ(shown.flags, 0x80Eu);

  ChooseFiles({"/flights/b"});  // the entry stays as it was
  ASSERT_TRUE(GetSaveFileName(&open.ofn));
  EXPECT_TRUE(ShownFileDialogs()[1].save);
  EXPECT_EQ(open.ofn.nFilterIndex, 1u);
  EXPECT_EQ(open.ofn.nFileExtension, 10);  // no extension: the NUL
}

TEST(FileDialogs, SeveralFilesComeAsTheFolderAndTheNamesInTheDialogsOrder) {
  Open open;
  open.ofn.Flags |= OFN_ALLOWMULTISELECT;
  ChooseFiles({"/f/c.igc", "/f/a.igc", "/g/b.igc"});
  ASSERT_TRUE(GetOpenFileName(&open.ofn));
  EXPECT_TRUE(ShownFileDialogs()[0].multiple);
  // The literal's own NUL, counted by sizeof, stands for the one that closes the list. The third
  // file lies in another folder than the first and so keeps its full path.
  const char expected[] = "/f\0c.igc\0a.igc\0/g/b.igc\0";
  EXPECT_EQ(open.Buffer(sizeof expected), std::string(expected, sizeof expected));
  EXPECT_EQ(open.ofn.nFileOffset, 3);

  ChooseFiles({"/f/one.igc"});  // one file: its path alone
  ASSERT_TRUE(GetOpenFileName(&open.ofn));
  EXPECT_STREQ(open.file, "/f/one.igc");
}

TEST(FileDialogs, CancelFailureAndATooSmallBufferAreToldApart) {
  Open open;
  platform::testing::CancelNextFileDialog();
  EXPECT_FALSE(GetOpenFileName(&open.ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);

  platform::testing::FailNextFileDialog(CDERR_DIALOGFAILURE);
  EXPECT_FALSE(GetOpenFileName(&open.ofn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_DIALOGFAILURE);

  char small[8] = "x";
  open.ofn.lpstrFile = small;
  open.ofn.nMaxFile = sizeof small;
  ChooseFiles({"/a/long-name.fli"});
  EXPECT_FALSE(GetOpenFileName(&open.ofn));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  WORD needed = 0;
  std::memcpy(&needed, small, sizeof needed);
  // The path has 16 characters and one NUL.
  EXPECT_EQ(needed, 17);

  EXPECT_FALSE(GetOpenFileName(&open.ofn));  // nothing scripted: cancelled, never waiting
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  // The four are the cancelled, the failed, the too long and the unscripted one: a dialog is
  // recorded whatever its outcome.
  EXPECT_EQ(ShownFileDialogs().size(), 4u);
}

TEST(FileDialogs, TheFolderBrowserGivesTheChosenFolderOrNothing) {
  char name[260] = {};
  BROWSEINFO info;
  info.pszDisplayName = name;
  info.lpszTitle = "Select the installation folder";
  platform::testing::ChooseFolder("/home/pilot/Skorvelan");
  PIDLIST_ABSOLUTE item = SHBrowseForFolder(&info);
  ASSERT_NE(item, nullptr);
  char path[260];
  EXPECT_TRUE(SHGetPathFromIDList(item, path));
  EXPECT_STREQ(path, "/home/pilot/Skorvelan");
  EXPECT_STREQ(name, "Skorvelan");
  CoTaskMemFree(item);

  platform::testing::CancelNextFolderBrowser();
  EXPECT_EQ(SHBrowseForFolder(&info), nullptr);
  EXPECT_EQ(SHBrowseForFolder(&info), nullptr);  // unscripted: cancelled
  ASSERT_EQ(platform::testing::ShownFolderBrowsers().size(), 3u);
  EXPECT_EQ(platform::testing::ShownFolderBrowsers()[0].title, "Select the installation folder");
}

// Without the script, the real dialog runs in a modal loop; here a timer plays the person.
TEST(FileDialogs, TheRealDialogRunsModallyAndReportsTheChosenFileAndFilter) {
  platform::testing::TemporaryFolder folder;
  std::string chosen = folder.File("task.fli");
  platform::SetFileDialogHook(nullptr);
  platform::SetModalLoopStartHook(nullptr);
  // The timer is set before the call because GetOpenFileName blocks. It fires once the dialog's
  // modal loop handles events, when the dialog can be found among the top-level widgets.
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Select Flight to Open");
        // The caller's index 2 must arrive as the second filter. Choosing the first one next is
        // what makes the index come back as 1.
        EXPECT_EQ(dialog->selectedNameFilter().toStdString(), "All Files (*.*)");
        dialog->selectNameFilter("Flight (*.fli)");
        dialog->selectFile(QString::fromStdString(chosen));
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
      }
    }
  });
  Open open;
  open.ofn.lpstrInitialDir = folder.Path().c_str();
  BOOL ok = GetOpenFileName(&open.ofn);
  // The hooks go back in before the assertion, since a failed ASSERT_TRUE leaves the test at once
  // and later tests would open real dialogs.
  platform::testing::InstallFileDialogScript();
  platform::testing::InstallModalScript();
  ASSERT_TRUE(ok);
  EXPECT_EQ(std::string(open.file), chosen);
  EXPECT_EQ(open.ofn.nFilterIndex, 1u);
}

}  // namespace
