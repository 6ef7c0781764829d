/*
 * Exercises the file class against real files in temporary folders, with a test run collecting the
 * message boxes. Each failure is checked twice, by its result and by the exact text shown, so a
 * change to a message or to the number of messages breaks these tests too. The cases go from
 * opening through reading, seeking and writing to renaming and file times. The positioned read
 * case depends on the order of its steps, since each one relies on the length the previous ones
 * left behind.
 */
#include "foundation/file.h"

#include <gtest/gtest.h>

#include <string>
#include <filesystem>

#include "foundation/test_files.h"
#include "platform/testing/temporary_folder.h"
#include "messages/message_box.h"

namespace {

using platform::testing::TemporaryFolder;

TEST(File, OpeningWithoutAPathShowsOnlyWhenThereIsADescription) {
  FTestRun run;
  // With neither path nor description there is nothing a message could name, so the failure is
  // silent; the described file below fails with a box.
  FFile nameless;
  EXPECT_FALSE(nameless.OpenForReading());
  EXPECT_TRUE(run.Boxes().empty());

  FFile described(CString(), "Waypoint");
  EXPECT_FALSE(described.Create());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"E0303  Initialisation error - no path for 'Waypoint'"});
}

TEST(File, OpenFailuresNameThePathAndTheCause) {
  FTestRun run;
  TemporaryFolder folder;
  const std::string missing = folder.File("Missing.FLI");
  FFile file(missing.c_str());
  EXPECT_FALSE(file.OpenForReading());
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.GetPath(), missing.c_str());  // case kept
  ASSERT_EQ(run.Boxes().size(), 1u);
  const auto box = run.Boxes()[0];
  EXPECT_EQ(box.text, "E0301 Unable to open file.\nPath: '" + missing + "'\nCause: 'The file was not found'");
  EXPECT_EQ(box.type, MB_ICONEXCLAMATION | MB_OK);
  EXPECT_EQ(box.helpId, 23301u);

  // A second opener of a file held exclusively is refused.
  const std::string held = WriteBytes(folder, "held.bin", "abc");
  FFile first(held.c_str());
  FFile second(held.c_str());
  ASSERT_TRUE(first.OpenForUpdate());
  EXPECT_FALSE(second.OpenForReading());
  EXPECT_EQ(BoxTexts().back(), "E0301 Unable to open file.\nPath: '" + held + "'\nCause: 'Shared region is locked'");
  first.Close();
  // The refused open left the second object usable: it opens by its stored path once the first has
  // let go.
  EXPECT_TRUE(second.OpenForReading());
}

TEST(File, ReadsAreStrict) {
  FTestRun run;
  TemporaryFolder folder;
  const std::string path = WriteBytes(folder, "six.bin", "0123456789ABCDEF");
  FFile file(path.c_str());
  ASSERT_TRUE(file.OpenForReading());
  // Six of the 16 bytes lie after position 10, so a read of 10 comes short and fails, though some
  // data was there.
  ASSERT_EQ(file.Seek(10), 10);
  char buffer[10];
  EXPECT_FALSE(file.Read(buffer, 10));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"E0322  Error reading from file.\n\nPath: '" + path +
                                                 "'\n\nInsufficient data to satisfy read"});
  EXPECT_TRUE(file.IsOpen());
  // The failed read leaves the file open, and a read that ends exactly at the end of the file
  // succeeds.
  EXPECT_TRUE(file.ReadAt(10, buffer, 6));
  EXPECT_EQ(std::string(buffer, 6), "ABCDEF");
}

TEST(File, SeeksStayWithinTheFile) {
  FTestRun run;
  TemporaryFolder folder;
  const std::string path = WriteBytes(folder, "sixteen.bin", "0123456789ABCDEF");
  FFile file(path.c_str());
  EXPECT_EQ(file.GetPosition(), -1);  // closed: nothing shown
  ASSERT_TRUE(file.OpenForReading());
  // Minus one stands for an earlier failure, already shown, so it adds no box.
  EXPECT_EQ(file.Seek(-1), -1);
  EXPECT_TRUE(run.Boxes().empty());
  // The end itself is a valid position; one byte further is outside.
  EXPECT_EQ(file.Seek(16), 16);
  EXPECT_EQ(file.Seek(17), -1);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                           "E0331  File processing error - attempted seek outside file.\nPath: '" + path + "'"});
  // Position 20 lies past the 16 bytes, so the seek inside fails with a second box, and the 0
  // returned is the failure value and not data.
  EXPECT_EQ(file.ReadInt32At(20), 0);
  EXPECT_EQ(run.Boxes().size(), 2u);
  EXPECT_EQ(file.SeekToEnd(), 16);
  EXPECT_EQ(file.SeekToBegin(), 0);
  EXPECT_EQ(file.GetPosition(), 0);
}

// Positioned reads within the length already known skip asking the size; the file's own
// writes extend it, and a file cut short by another writer still tells a read outside it from
// a short one.
TEST(File, PositionedReadsFollowTheFilesLength) {
  FTestRun run;
  TemporaryFolder folder;
  const std::string path = WriteBytes(folder, "grow.bin", "0123456789ABCDEF");
  FFile file(path.c_str());
  ASSERT_TRUE(file.OpenForUpdate());
  char buffer[8];
  // No length is known after the open, so this read takes the checked seek, which records 16 as
  // the status size.
  ASSERT_TRUE(file.ReadAt(4, buffer, 4));
  EXPECT_EQ(std::string(buffer, 4), "4567");
  EXPECT_EQ(file.GetStatusSize(), 16);

  ASSERT_EQ(file.SeekToEnd(), 16);
  // The write at 16 raises the known length to 20. The next read, from 16 to 20, then lies within
  // it, and the status size follows without a size query.
  ASSERT_TRUE(file.Write("GHIJ", 4));
  ASSERT_TRUE(file.ReadAt(16, buffer, 4));
  EXPECT_EQ(std::string(buffer, 4), "GHIJ");
  EXPECT_EQ(file.GetStatusSize(), 20);
  EXPECT_EQ(file.GetPosition(), 20);

  // The file shrinks while the object still believes in 20 bytes. A read from 8 to 12 looks
  // inside, gets only 2 bytes and is repeated on the checked path, which finds the size of 10,
  // accepts position 8 and reports the short read.
  std::filesystem::resize_file(path, 10);
  EXPECT_FALSE(file.ReadAt(8, buffer, 4));
  EXPECT_EQ(BoxTexts().back(), "E0322  Error reading from file.\n\nPath: '" + path +
                                   "'\n\nInsufficient data to satisfy read");
  // The length is now known to be 10, so position 12 is refused by the seek and the message
  // differs from the one above.
  EXPECT_FALSE(file.ReadAt(12, buffer, 4));
  EXPECT_EQ(BoxTexts().back(), "E0331  File processing error - attempted seek outside file.\nPath: '" + path + "'");
  EXPECT_EQ(file.GetStatusSize(), 10);
  // Bytes 6 to 10 end exactly at the new length, so reads work again without reopening.
  EXPECT_TRUE(file.ReadAt(6, buffer, 4));
  EXPECT_EQ(std::string(buffer, 4), "6789");
}

TEST(File, WritesRefuseNothingToWrite) {
  FTestRun run;
  TemporaryFolder folder;
  const std::string path = folder.File("out.bin");
  FFile file(path.c_str());
  ASSERT_TRUE(file.Create());
  // Both calls are refused before anything is written, each with its own message.
  EXPECT_FALSE(file.Write("x", 0));
  EXPECT_FALSE(file.Write(nullptr, 4));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"E0310  Write for zero length.\nPath: '" + path + "'",
                                                  "E0311  File error - attempted write from null pointer.\n\nPath: '" +
                                                      path + "'"}));
  // 32-bit values are stored little-endian.
  EXPECT_TRUE(file.WriteInt32(0x04030201));
  // This overwrites the first value in place, so the closed file holds just four bytes.
  EXPECT_TRUE(file.WriteInt32At(0, -2));
  EXPECT_EQ(file.ReadInt32At(0), -2);
  file.Close();
  EXPECT_EQ(ReadAll(path), std::string("\xFE\xFF\xFF\xFF", 4));
}

// Positions are stored as signed 32-bit numbers: a file must not grow past them.
TEST(File, AnAppendPastTwoGigabytesIsRefused) {
  FTestRun run;
  TemporaryFolder folder;
  const std::string path = folder.File("large.bin");
  // The file is grown to 16 bytes below 2 GB without writing data, which keeps the test quick.
  std::filesystem::resize_file(WriteBytes(folder, "large.bin", ""), 0x7FFFFFF0);  // sparse
  FFile file(path.c_str());
  ASSERT_TRUE(file.OpenForUpdate());
  EXPECT_EQ(file.SeekToEnd(), 0x7FFFFFF0);
  const char block[32] = {};
  // 0x7FFFFFF0 plus 15 is 0x7FFFFFFF, exactly the limit, so this write passes and the next single
  // byte does not.
  EXPECT_TRUE(file.Write(block, 15));
  EXPECT_FALSE(file.Write(block, 1));
  // The unspecified cause comes from the length check itself, since the system was never asked to
  // write.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"E0312  Error writing to file.\n\nPath: '" + path +
                                                 "'\n\nCause: 'An unspecified error occurred'"});
  EXPECT_EQ(file.GetLength(), 0x7FFFFFFF);
}

TEST(File, CauseTexts) {
  FTestRun run;
  EXPECT_EQ(FFile::GetCauseText(0), "No error occurred");
  EXPECT_EQ(FFile::GetCauseText(11), "Shared region is locked");
  EXPECT_EQ(FFile::GetCauseText(14), "The end of file was reached");
  // The table has 15 texts, so 14 is the last valid code; 15 and -1 test the two sides of the
  // range.
  EXPECT_EQ(FFile::GetCauseText(15), "Unknown exception cause code");
  EXPECT_EQ(FFile::GetCauseText(-1), "Unknown exception cause code");
}

TEST(File, RenameReplacesTheTargetUnlessItIsReadOnly) {
  FTestRun run;
  TemporaryFolder folder;
  const std::string source = WriteBytes(folder, "profile.in0", "new");
  const std::string target = WriteBytes(folder, "profile.ini", "old");
  // All three write bits are removed, since the refusal depends on the target counting as
  // read-only.
  std::filesystem::permissions(target, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                          std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  EXPECT_FALSE(RenameFile(source.c_str(), target.c_str()));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"E0351  Rename error - unable to rename '" + source + "' to '" +
                                                 target + "'.\n\nCheck for an existing read-only file of that name."});
  EXPECT_EQ(run.Boxes()[0].helpId, 10185u);
  // A refused rename must leave both files as they were.
  EXPECT_EQ(ReadAll(source), "new");
  EXPECT_EQ(ReadAll(target), "old");

  std::filesystem::permissions(target, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_TRUE(RenameFile(source.c_str(), target.c_str()));
  EXPECT_EQ(ReadAll(target), "new");
  // Here no target exists, so there is no status to find and the rename simply moves the file.
  const std::string moved = folder.File("moved.ini");
  EXPECT_TRUE(RenameFile(target.c_str(), moved.c_str()));
  EXPECT_EQ(ReadAll(moved), "new");
  // Still the one box from the refusal: successful renames show nothing.
  EXPECT_EQ(run.Boxes().size(), 1u);
}

TEST(File, TimesOfTheFileAtThePath) {
  FTestRun run;
  TemporaryFolder folder;
  const std::string path = WriteBytes(folder, "t.txt", "x");
  FFile file(path.c_str());
  EXPECT_GT(file.GetModifiedTime(), 0);
  EXPECT_GT(file.GetAccessTime(), 0);
  FFile missing(folder.File("none.txt").c_str());
  EXPECT_EQ(missing.GetModifiedTime(), 0);
  // The name alone has 300 characters, over the 260 of the status buffer, so the result is 0 as
  // for a missing file.
  FFile tooLong((folder.Path() + "/" + std::string(300, 'a')).c_str());
  EXPECT_EQ(tooLong.GetModifiedTime(), 0);
}

}  // namespace
