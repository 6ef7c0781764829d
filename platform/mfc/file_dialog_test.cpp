/*
 * Checks CFileDialog against scripted answers: ChooseFiles sets what the next DoModal returns,
 * CancelNextFileDialog makes it end with IDCANCEL, and ShownFileDialogs gives back the requests
 * the dialogs made.
 */
#include "platform/mfc/file_dialog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/file_dialog_script.h"
#include "platform/win/command_ids.h"

namespace {

using platform::testing::ChooseFiles;
using platform::testing::ShownFileDialogs;

// GetNextPathName moves p on and leaves it null after the last path, which ends the loop.
std::vector<std::string> Walk(const CFileDialog& dialog) {
  std::vector<std::string> paths;
  for (POSITION p = dialog.GetStartPosition(); p;) paths.push_back(dialog.GetNextPathName(p).str());
  return paths;
}

TEST(CFileDialog, TheBarFilterAndTheSingleChoice) {
  CFileDialog dialog(TRUE, nullptr, "/d/old.kml", 0x80E, "Kml (*.kml)|*.kml|All Files (*.*)|*.*||");
  dialog.m_ofn.nFilterIndex = 1;
  // The script answers with filter 2 while the dialog starts at 1, so the check below sees the
  // index written back.
  ChooseFiles({"/d/new.kml"}, 2);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName().str(), "/d/new.kml");
  EXPECT_EQ(dialog.GetFileName().str(), "new.kml");
  EXPECT_EQ(dialog.GetFileExt().str(), "kml");
  EXPECT_EQ(dialog.GetFileTitle().str(), "new");
  EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
  EXPECT_EQ(Walk(dialog), std::vector<std::string>{"/d/new.kml"});

  const platform::FileDialogRequest shown = ShownFileDialogs().at(0);
  ASSERT_EQ(shown.filters.size(), 2u);
  EXPECT_EQ(shown.filters[1].description, "All Files (*.*)");
  EXPECT_EQ(shown.fileName, "/d/old.kml");
  EXPECT_EQ(shown.flags & 0x80E, 0x80Eu);
  EXPECT_TRUE(shown.flags & OFN_EXPLORER);

  platform::testing::CancelNextFileDialog();
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(CFileDialog, AMultipleChoiceWalksInTheDialogsOrder) {
  CFileDialog dialog(TRUE, nullptr, nullptr, 0x80E | OFN_ALLOWMULTISELECT, "Igc|*.igc||");
  // The dialog gets only a pointer to this buffer, so it has to outlive both DoModal calls.
  std::vector<char> buffer(4096, '\0');
  dialog.m_ofn.lpstrFile = buffer.data();
  dialog.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ChooseFiles({"/f/b.igc", "/f/c.igc", "/g/a.igc"});
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(Walk(dialog), (std::vector<std::string>{"/f/b.igc", "/f/c.igc", "/g/a.igc"}));
  EXPECT_EQ(dialog.GetPathName().str(), "/f/b.igc");

  // The same dialog and buffer are used again with a shorter choice, so a path left from the first
  // run would show.
  ChooseFiles({"/f/only.igc"});
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(Walk(dialog), std::vector<std::string>{"/f/only.igc"});
}

}  // namespace
