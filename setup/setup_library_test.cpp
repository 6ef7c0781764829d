// The setup program's library additions on real files in a temporary folder: piecewise copies
// with their progress steps, renames with a suffix, the setup's file-type and folder rules,
// file lists, the profile merge and the version test.

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/profile_map.h"
#include "graphics/application.h"
#include "messages/private_messages.h"
#include "platform/mfc/wnd.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/temporary_folder.h"
#include "setup/file_copy.h"
#include "setup/setup_file.h"
#include "setup/setup_lists.h"
#include "setup/setup_paths.h"
#include "setup/setup_strings.h"
#include "setup/setup_system.h"
#include "setup/setup_test_support.h"

namespace {

using platform::testing::ShownMessageBoxes;
using platform::testing::WriteBytes;

// Gives each test a started application, an empty temporary folder of its own and a window that
// records the progress messages sent to it. SetUp forgets the message boxes after OnInit, so the
// box counts in the tests start at zero even if the start showed one.
class SetupLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes the test framework skip the test body, so no test runs on an
    // application that did not start.
    ASSERT_TRUE(app.OnInit(""));
    platform::testing::ForgetShownMessageBoxes();
  }
  std::string File(const std::string& name) const { return dir.File(name); }
  // Returns the lParam of each recorded step in the order of arrival; it is the number of bytes
  // copied in that step. The wParam must be 0 each time.
  std::vector<LPARAM> ProgressSteps() const {
    std::vector<LPARAM> steps;
    for (const auto& m : progress.Messages(WM_PROGRESS_STEP, WM_PROGRESS_STEP)) {
      EXPECT_EQ(m.wParam, 0u);
      steps.push_back(m.lParam);
    }
    return steps;
  }

  // Declared first and so destroyed last, after the folder and the recording window.
  FApplication app;
  platform::testing::TemporaryFolder dir;
  platform::testing::RecordingWindow progress;
};

// A piece is at most 32768 bytes, and the last one carries the rest: 70000 bytes give 32768 +
// 32768 + 4464, and 32769 give 32768 + 1. An empty file is still copied but sends no step at all.
TEST_F(SetupLibrary, CopiesInPiecesWithOneProgressStepEach) {
  CWnd window;
  window.Attach(progress.hwnd());
  const struct {
    int size;
    std::vector<LPARAM> steps;
  } cases[] = {{0, {}}, {1, {1}}, {32768, {32768}}, {32769, {32768, 1}}, {70000, {32768, 32768, 4464}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // Without this the steps of the smaller sizes before would be counted again.
    progress.Clear();
    std::string bytes(static_cast<size_t>(c.size), '\0');
    // The bytes run 3, 10, 17 and so on, wrapping within a char, so a target left full of zeros or
    // shifted by one byte would not compare equal.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    WriteBytes(File("source"), bytes);
    // From the second case on the target is left over from the case before, so the copy also has
    // to replace an existing, shorter file.
    ASSERT_TRUE(PathCopyFile(File("source").c_str(), File("target").c_str(), &window));
    EXPECT_EQ(ReadFileBytes(File("target")), bytes);
    EXPECT_EQ(ProgressSteps(), c.steps);
  }
  // The handle is only borrowed from the recorder, so it is given back before the CWnd goes out of
  // scope.
  window.Detach();
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(SetupLibrary, CopyKeepsTheModeBitsAndAFailedCopyKeepsTheOldTarget) {
  WriteBytes(File("skorvelan"), "program");
  // The execute bits make the check meaningful: a newly written file does not normally get them,
  // so the target has them only if the copy carries them over.
  std::filesystem::permissions(File("skorvelan"), static_cast<std::filesystem::perms>(0755));
  std::filesystem::create_directory(File("install"));
  // A null window is allowed; the copy then runs without progress steps.
  ASSERT_TRUE(FileCopy(File("skorvelan").c_str(), File("install/skorvelan").c_str(), nullptr));
  // The mask perms::all is 0777, so set-id and sticky bits are left out of the comparison.
  EXPECT_EQ(std::filesystem::status(File("install/skorvelan")).permissions() & std::filesystem::perms::all,
            static_cast<std::filesystem::perms>(0755));

  // A source that is missing: E0301, and the installed file stays whole.
  EXPECT_FALSE(PathCopyFile(File("absent").c_str(), File("install/skorvelan").c_str(), nullptr));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  // A search with rfind from position 0 can match only at the very start, so this tests that the
  // text begins with the code.
  EXPECT_EQ(ShownMessageBoxes()[0].text.rfind("E0301", 0), 0u);
  EXPECT_EQ(ReadFileBytes(File("install/skorvelan")), "program");
  // A folder that does not exist: E0300, nothing made.
  EXPECT_FALSE(PathCopyFile(File("skorvelan").c_str(), File("nowhere/skorvelan").c_str(), nullptr));
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[1].text.rfind("E0300", 0), 0u);
  // One entry means that neither failed copy left a partial or temporary file beside the installed
  // program.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File("install")), {}), 1);
}

TEST_F(SetupLibrary, RenamesWithASuffixAndRemoves) {
  WriteBytes(File("skorvelan.html"), "new help");
  EXPECT_EQ(PathRenameWithSuffix(File("skorvelan.html").c_str(), "old", FALSE), CString(File("skorvelan old.html").c_str()));
  EXPECT_EQ(ReadFileBytes(File("skorvelan old.html")), "new help");
  // No file: an empty result and no message.
  EXPECT_EQ(PathRenameWithSuffix(File("skorvelan.html").c_str(), "old", FALSE), CString());
  EXPECT_TRUE(ShownMessageBoxes().empty());

  // Without replace an existing file of the new name refuses the rename (E0351); with replace
  // it goes first.
  WriteBytes(File("skorvelan.html"), "newer help");
  EXPECT_EQ(PathRenameWithSuffix(File("skorvelan.html").c_str(), "old", FALSE), CString());
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text.rfind("E0351", 0), 0u);
  // The refused rename left the earlier file as it was, not overwritten.
  EXPECT_EQ(ReadFileBytes(File("skorvelan old.html")), "new help");
  EXPECT_NE(PathRenameWithSuffix(File("skorvelan.html").c_str(), "old", TRUE), CString());
  EXPECT_EQ(ReadFileBytes(File("skorvelan old.html")), "newer help");
  // The file has moved rather than been copied, so the old name is free again.
  EXPECT_FALSE(std::filesystem::exists(File("skorvelan.html")));

  // An empty title is turned down even though the file exists and replace is set.
  EXPECT_FALSE(PathRenameTitle(File("skorvelan old.html").c_str(), "", TRUE));
  WriteBytes(File("skorvelan"), "program");
  // A name without an extension is all title, so the suffix goes at its end.
  EXPECT_EQ(PathRenameWithSuffix(File("skorvelan").c_str(), "old", FALSE), CString(File("skorvelan old").c_str()));
  EXPECT_EQ(ReadFileBytes(File("skorvelan old")), "program");
  EXPECT_TRUE(FSetupFile(File("absent").c_str()).RemoveFile(FALSE));
  EXPECT_TRUE(FSetupFile(File("skorvelan old.html").c_str()).RemoveFile(FALSE));
  EXPECT_FALSE(std::filesystem::exists(File("skorvelan old.html")));
  // Still the one E0351 box from above: the empty title, the absent file and the two removals
  // added none.
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
}

TEST_F(SetupLibrary, TheSetupsFileTypeIsTheTextAfterTheLastDot) {
  // The type of "chart v2.1.wpt" comes from "wpt", not from "1.wpt", and letter case does not
  // matter. A dot in a folder name, as in "a.b", is not taken for the file's. Both a name without
  // an extension and an unknown extension give 999.
  const struct {
    const char* path;
    int id;
  } cases[] = {{"/media/chart v2.1.wpt", 10}, {"/media/readme.TXT", 23}, {"/media/a.b/skorvelan", 999},
               {"/media/notes.xyz", 999}, {"/media/setup.chd", 51}};
  for (const auto& c : cases) EXPECT_EQ(setup::PathGetFileTypeId(c.path), c.id) << c.path;
  // The opposite direction: the type id supplies the extension, here 41 for "chm".
  EXPECT_EQ(PathMakeWithType("/media", "setup", 41), CString("/media/setup.chm"));
}

TEST_F(SetupLibrary, PathTexts) {
  // The drive comes back as a capital letter without its colon; a path from the root and a server
  // path have none.
  EXPECT_EQ(PathGetDrive("c:\\skovln"), CString("C"));
  EXPECT_EQ(PathGetDrive("/home/pilot"), CString());
  EXPECT_EQ(PathGetDrive("\\\\server\\share"), CString());
  // This title ends in "_" and not in "tiles", so only the "_" goes. In the next one the suffix,
  // matched without regard to case, goes together with the "_" before it.
  EXPECT_EQ(PathRemoveTitleSuffix("/c/Alps Tiles_.wpt", "tiles", '_'), CString("/c/Alps Tiles.wpt"));
  EXPECT_EQ(PathRemoveTitleSuffix("/c/Alps_tiles.wpt", "TILES", '_'), CString("/c/Alps.wpt"));
  // Here case counts, so "X" does not match the final "x" and the text stays whole.
  EXPECT_EQ(StrRemoveSuffix("Alps_x", "X", 0, true), CString("Alps_x"));
  // "IGC" is kept as a file kind, a small "igc" is not raised to capitals, and the two spaces come
  // out as one.
  EXPECT_EQ(StrLowerWordsExcept("Import IGC  Files igc", kSetupFileKinds), CString("import IGC files igc"));
  WriteBytes(File("five"), "12345");
  EXPECT_EQ(PathGetFileSize(File("five").c_str()), 5u);
  // A missing file gives 0, the same as an empty one, so the size alone does not tell them apart.
  EXPECT_EQ(PathGetFileSize(File("absent").c_str()), 0u);
}

TEST_F(SetupLibrary, MakesFoldersFailingOnlyWhereAParentIsMissing) {
  // MakeFolders creates the missing parents too, while MakeFolder makes one level and fails below
  // when "missing" is not there.
  EXPECT_TRUE(setup::MakeFolders(File("a/b/c").c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(File("a/b/c")));
  EXPECT_TRUE(setup::MakeFolder(File("a").c_str()));  // already there
  // A file in the way is no missing parent: counted as made, found out by the copy later.
  WriteBytes(File("plain"), "x");
  EXPECT_TRUE(setup::MakeFolder(File("plain").c_str()));
  EXPECT_TRUE(ShownMessageBoxes().empty());
  EXPECT_FALSE(setup::MakeFolder(File("missing/child").c_str()));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text.rfind("E0350  File system error - Windows unable to make folder: '", 0), 0u);
  EXPECT_NE(ShownMessageBoxes()[0].text.find("Windows error code: 2"), std::string::npos);
}

TEST_F(SetupLibrary, FileListsAndTheirExistence) {
  for (const char* name : {"b.fli", "A.FLI", "logbook.lbk"}) WriteBytes(File(name), "x");
  const FFileList flights = FFileListMatching(File("*.fli").c_str());
  ASSERT_EQ(flights.GetCount(), 2);
  // The list holds bare names without the folder. The pattern matches "A.FLI" in spite of its
  // capitals, and it stands before "b.fli" although it was written later.
  EXPECT_EQ(flights.GetAt(0), CString("A.FLI"));
  FStringList names;
  for (const char* name : {"b.fli", "logbook.lbk", "gone.fli"}) names.AddTail(name);
  // Selection by type looks at the name only, so "gone.fli" counts although no such file exists.
  EXPECT_EQ(FFileListOfType(names, 7).GetCount(), 2);
  const FPathsList paths = FPathsListOfFiles(dir.Path().c_str(), names);
  EXPECT_EQ(paths.GetFolder(), CString(dir.Path().c_str()));
  EXPECT_FALSE(PathsListAllExist(paths));
  const FStringList missing = PathsListGetMissing(paths);
  ASSERT_EQ(missing.GetCount(), 1);
  EXPECT_EQ(missing.GetAt(0), CString(File("gone.fli").c_str()));
  // An empty list has nothing missing and so counts as complete.
  EXPECT_TRUE(PathsListAllExist(FPathsList()));
}

TEST_F(SetupLibrary, MergeKeepsInstalledValuesAndAddsShippedKeys) {
  WriteBytes(File("installed.ini"), "[PATHS]\nFlight=/home/pilot/flights\n[MINE]\nKept=1\n");
  // "Flight" clashes with the installed value and must lose, "flight" differs in case and so is a
  // key of its own, and [MAP] is a whole section the installed file lacks.
  WriteBytes(File("shipped.ini"), "[PATHS]\nFlight=/shipped\nflight=case\nImport=/import\n[MAP]\nScale=5\n");
  FProfileMap installed;
  FProfileMap shipped;
  ASSERT_TRUE(installed.Load(File("installed.ini").c_str(), FALSE));
  ASSERT_TRUE(shipped.Load(File("shipped.ini").c_str(), FALSE));
  // Without a second profile the merge reports FALSE.
  EXPECT_FALSE(ProfileMergeFrom(installed, nullptr));
  ASSERT_TRUE(ProfileMergeFrom(installed, &shipped));
  // What is on disk, read afresh.
  FProfileMap reread;
  ASSERT_TRUE(reread.Load(File("installed.ini").c_str(), FALSE));
  EXPECT_EQ(reread.GetString("PATHS", "Flight", ""), CString("/home/pilot/flights"));
  EXPECT_EQ(reread.GetString("PATHS", "flight", ""), CString("case"));
  EXPECT_EQ(reread.GetString("PATHS", "Import", ""), CString("/import"));
  EXPECT_EQ(reread.GetString("MAP", "Scale", ""), CString("5"));
  EXPECT_EQ(reread.GetString("MINE", "Kept", ""), CString("1"));
  const FStringList keys = ProfileGetSectionKeys(reread, "PATHS");
  ASSERT_EQ(keys.GetCount(), 3);
  EXPECT_EQ(keys.GetAt(2), CString("Import"));
  // A section that does not exist gives an empty list, not a failure.
  EXPECT_EQ(ProfileGetSectionKeys(reread, "NONE").GetCount(), 0);

  // "Flight" already has a value, so the call succeeds without changing it; "Logbook" has none and
  // is written.
  EXPECT_TRUE(ProfileWriteStringIfEmpty(reread, "PATHS", "Flight", "/other"));
  EXPECT_TRUE(ProfileWriteStringIfEmpty(reread, "PATHS", "Logbook", "/l.lbk"));
  EXPECT_EQ(reread.GetString("PATHS", "Flight", ""), CString("/home/pilot/flights"));
  EXPECT_EQ(reread.GetString("PATHS", "Logbook", ""), CString("/l.lbk"));
}

// Only platform 2 passes, from version 5.1 on. The pair 4.90 shows that a high minor number does
// not make up for a low major one, and 6.0 that a higher major needs no minor of 1. Platforms 1
// and 0 fail whatever their version.
TEST(SetupSystem, WindowsXpOrLater) {
  const struct {
    DWORD platform, major, minor;
    BOOL xp;
  } cases[] = {{2, 5, 0, FALSE}, {2, 5, 1, TRUE}, {2, 6, 0, TRUE}, {2, 4, 90, FALSE}, {1, 5, 1, FALSE}, {0, 6, 1, FALSE}};
  for (const auto& c : cases) {
    platform::OSVERSIONINFOA info;
    info.dwPlatformId = c.platform;
    info.dwMajorVersion = c.major;
    info.dwMinorVersion = c.minor;
    EXPECT_EQ(FSetupSystem(info).IsWindowsXPOrLater(), c.xp) << c.platform << " " << c.major << "." << c.minor;
  }
  EXPECT_TRUE(FSetupSystem(1).IsWindowsXPOrLater());
}

}  // namespace
