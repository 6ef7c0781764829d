/*
 * Runs the folder and copy operations on real files in a temporary folder and checks the results
 * mostly through stat or a byte read, independent of the code under test. Names are often given in
 * another case than on disk, so the look-up without regard to case is tested along the way.
 */
#include "platform/sys/file_operations.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/sys/paths.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/temporary_folder.h"

using platform::CFileException;
using platform::testing::ReadBytes;

namespace {

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TEST(Folders, CreateEveryComponentWithItsFullName) {
  platform::testing::TemporaryFolder dir;
  ASSERT_TRUE(platform::CreateFolders(dir.File("Charts/alps.v2").c_str()));
  EXPECT_TRUE(IsFolder(dir.File("Charts/alps.v2")));
  EXPECT_TRUE(platform::CreateFolder(dir.File("charts").c_str()));  // present: success
  // CHARTS/Alps.V2 must be found as the Charts/alps.v2 made above, so only Tiles is new; the next
  // check looks under the first spelling to prove it.
  ASSERT_TRUE(platform::CreateFolders(dir.File("CHARTS/Alps.V2/Tiles").c_str()));
  EXPECT_TRUE(IsFolder(dir.File("Charts/alps.v2/Tiles")));

  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  CString before = platform::GetCurrentFolder();
  ASSERT_TRUE(platform::SetCurrentFolder(dir.Path().c_str()));
  EXPECT_TRUE(platform::CreateFolders("rel/one"));
  ASSERT_TRUE(platform::SetCurrentFolder(before));
  EXPECT_TRUE(IsFolder(dir.File("rel/one")));

  std::ofstream(dir.File("file")) << "x";
  int osError = 0;
  EXPECT_FALSE(platform::CreateFolder(dir.File("file").c_str(), &osError));
  EXPECT_EQ(osError, EEXIST);
  // Reset, so that the EEXIST expected next cannot be left over from the call before.
  osError = 0;
  EXPECT_FALSE(platform::CreateFolders(dir.File("file/below").c_str(), &osError));
  EXPECT_EQ(osError, EEXIST);  // a file stands where the folder would go
  // Charts still holds alps.v2, and only an empty folder can be removed.
  EXPECT_FALSE(platform::RemoveFolder(dir.File("Charts").c_str(), &osError));
  EXPECT_EQ(osError, ENOTEMPTY);
  EXPECT_TRUE(platform::RemoveFolder(dir.File("rel/ONE").c_str()));
}

TEST(CopyFile, CopiesBytesAndRespectsFailIfExists) {
  platform::testing::TemporaryFolder dir;
  // The explicit length keeps the zero byte, where a C string would end; with the "\r\n" it shows
  // that bytes are neither cut off nor translated.
  std::ofstream(dir.File("src.bin"), std::ios::binary) << std::string("a\0b\r\n", 5);
  ASSERT_TRUE(platform::CopyFile(dir.File("SRC.bin").c_str(), dir.File("dst.bin").c_str(), FALSE));
  EXPECT_EQ(ReadBytes(dir.File("dst.bin")), std::string("a\0b\r\n", 5));
  EXPECT_TRUE(platform::PathIsPresent(dir.File("DST.BIN").c_str()));

  std::ofstream(dir.File("dst.bin")) << "other";
  CFileException error;
  EXPECT_FALSE(platform::CopyFile(dir.File("src.bin").c_str(), dir.File("dst.bin").c_str(), TRUE, &error));
  EXPECT_EQ(ReadBytes(dir.File("dst.bin")), "other");
  EXPECT_FALSE(platform::CopyFile(dir.File("absent").c_str(), dir.File("x").c_str(), FALSE, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  // CopyFile opens the source before the target, so a missing source leaves no target behind.
  EXPECT_FALSE(platform::PathIsPresent(dir.File("x").c_str()));
}

TEST(CopyExecutableMode, TheTargetGetsANewFilesModeExecutableOrNotAndNothingElse) {
  platform::testing::TemporaryFolder dir;
  // A fixed umask makes the expected modes exact: 0777 without 027 is 0750, and 0666 without 027
  // is 0640. It is process-wide too, hence the saved value.
  const mode_t saved = umask(027);
  const struct {
    mode_t source;
    mode_t copy;
  } cases[] = {{0777, 0750}, {04755, 0750}, {06777, 0750}, {0751, 0750}, {0100, 0750},
               {0666, 0640}, {04644, 0640}, {01666, 0640}, {0400, 0640}};
  for (const auto& c : cases) {
    std::ofstream(dir.File("medium")) << "#!";
    std::ofstream(dir.File("copy")) << "#!";
    chmod(dir.File("medium").c_str(), c.source);
    chmod(dir.File("copy").c_str(), 06777);  // an earlier copy's bits do not stay either
    ASSERT_TRUE(platform::CopyExecutableMode(dir.File("medium").c_str(), dir.File("copy").c_str()));
    struct stat st;
    ASSERT_EQ(stat(dir.File("copy").c_str(), &st), 0);
    // The mask 07777 keeps the set-id and sticky bits in the comparison, so one carried over from
    // 04755 or 01666 would show.
    EXPECT_EQ(st.st_mode & 07777, c.copy) << std::oct << c.source;
  }
  umask(saved);
  EXPECT_FALSE(platform::CopyExecutableMode(dir.File("absent").c_str(), dir.File("copy").c_str()));
}
