/*
 * Exercises CFile on real files in temporary folders: reading, writing and seeking, the causes
 * reported on failure, share modes, and renaming and removing. Results are judged by the returned
 * value, by the error object and often by the bytes left on disk, so that a refused call is also
 * shown to have changed nothing. Two tests fork a child process to see how the lock behind an
 * exclusive open acts outside this process.
 */
#include "platform/sys/file.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/testing/file_bytes.h"
#include "platform/testing/temporary_folder.h"

using platform::CFile;
using platform::CFileException;
using platform::CFileStatus;
using platform::testing::ReadBytes;
using platform::testing::WriteBytes;

namespace {

// All three sets of flags are exclusive, so a test that opens the same file twice with them must
// close the first open before the second can succeed.
constexpr UINT kRead = CFile::modeRead | CFile::shareExclusive | CFile::typeBinary;
constexpr UINT kUpdate = CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary;
constexpr UINT kCreate = CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary;

}  // namespace

TEST(CFile, WritesReadsAndSeeksWith64BitPositions) {
  platform::testing::TemporaryFolder dir;
  CFile file;
  ASSERT_TRUE(file.Open(dir.File("a.bin").c_str(), kCreate));
  ASSERT_TRUE(file.Write("hello world", 11));
  EXPECT_EQ(file.GetLength(), 11);
  EXPECT_EQ(file.Seek(6, CFile::begin), 6);
  char buffer[16] = {};
  EXPECT_EQ(file.Read(buffer, 16), 5u);  // fewer only at the end
  EXPECT_EQ(std::string(buffer, 5), "world");
  // Reading at the end gives 0 bytes and leaves the cause at none: the end of the file is not an
  // error.
  EXPECT_EQ(file.Read(buffer, 16), 0u);
  EXPECT_EQ(file.GetLastError().m_cause, CFileException::none);

  // Past 4 GiB on a sparse file: lengths and positions do not wrap.
  const LONGLONG big = 5'000'000'000LL;
  // Cut to 32 bits, 5,000,000,000 would come back as 705,032,704, so these checks tell a narrowed
  // length or offset from a full one.
  ASSERT_TRUE(file.SetLength(big));
  EXPECT_EQ(file.GetLength(), big);
  EXPECT_EQ(file.SeekToEnd(), big);
  EXPECT_EQ(file.Seek(-1, CFile::current), big - 1);
  EXPECT_EQ(file.GetPosition(), big - 1);
  // The position is still near 5 GB when the file shrinks to 3 bytes; what remains is the start of
  // "hello world".
  ASSERT_TRUE(file.SetLength(3));
  EXPECT_TRUE(file.Flush());
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(ReadBytes(dir.File("a.bin")), "hel");
}

TEST(CFile, CreateEmptiesUnlessNoTruncate) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("f.txt");
  WriteBytes(path, "old contents");
  CFile file;
  // With modeNoTruncate the 12 bytes of "old contents" survive modeCreate; the second open,
  // without it, empties the same file.
  ASSERT_TRUE(file.Open(path.c_str(), kCreate | CFile::modeNoTruncate));
  EXPECT_EQ(file.GetLength(), 12);
  file.Close();
  ASSERT_TRUE(file.Open(path.c_str(), kCreate));
  EXPECT_EQ(file.GetLength(), 0);
}

TEST(CFile, FailuresKeepTheirCauseAndErrorNumber) {
  platform::testing::TemporaryFolder dir;
  WriteBytes(dir.File("read-only"), "x");
  chmod(dir.File("read-only").c_str(), 0444);
  // A missing file and a missing folder both give ENOENT yet differ in cause, so the cause of an
  // open cannot come from the error number alone.
  struct Case {
    std::string path;
    UINT flags;
    int cause;
    long osError;
  } cases[] = {
      {dir.File("missing"), kRead, CFileException::fileNotFound, ENOENT},
      {dir.File("no-folder/file"), kCreate, CFileException::badPath, ENOENT},
      {dir.Path(), kRead, CFileException::accessDenied, EISDIR},
      // Refused whoever runs the tests: the attribute counts, not the user's rights.
      {dir.File("read-only"), kUpdate, CFileException::accessDenied, EACCES},
      {dir.File("read-only"), kCreate, CFileException::accessDenied, EACCES},
      {"", kRead, CFileException::fileNotFound, ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A fresh file and error for each case, so that no cause left by an earlier one can satisfy
    // the checks.
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error));
    EXPECT_EQ(error.m_cause, c.cause);
    EXPECT_EQ(error.m_lOsError, c.osError);
    EXPECT_EQ(file.GetLastError().m_cause, c.cause);
    EXPECT_FALSE(file.IsOpen());
  }
  // The refused kCreate must fail before it truncates, or the byte would be gone.
  EXPECT_EQ(ReadBytes(dir.File("read-only")), "x");

  CFile file;
  ASSERT_TRUE(file.Open(dir.File("read-only").c_str(), kRead));
  // A seek to before the start returns -1, which no valid position can be, and the file stays open
  // for the next check.
  EXPECT_EQ(file.Seek(-1, CFile::begin), -1);
  EXPECT_EQ(file.GetLastError().m_cause, CFileException::badSeek);
  // The file is open for reading only, so the write fails with EBADF.
  EXPECT_FALSE(file.Write("y", 1));
  EXPECT_EQ(file.GetLastError().m_lOsError, EBADF);
  file.Close();
  // After Close there is no handle to ask, so the position is -1 and the cause becomes
  // invalidFile.
  EXPECT_EQ(file.GetPosition(), -1);
  EXPECT_EQ(file.GetLastError().m_cause, CFileException::invalidFile);
}

TEST(CFile, OsErrorsMapToTheFrameworkCauses) {
  struct {
    int osError, cause;
  } cases[] = {
      {0, CFileException::none},           {ENOENT, CFileException::fileNotFound},
      {ENOTDIR, CFileException::badPath},  {ENAMETOOLONG, CFileException::badPath},
      {EMFILE, CFileException::tooManyOpenFiles}, {EROFS, CFileException::accessDenied},
      {EBADF, CFileException::invalidFile}, {ESPIPE, CFileException::badSeek},
      {EIO, CFileException::hardIO},       {EWOULDBLOCK, CFileException::sharingViolation},
      {ENOSPC, CFileException::diskFull},  {EDQUOT, CFileException::diskFull},
      {EXDEV, CFileException::genericException},
  };
  // Only the number is mapped here, so ENOENT is always fileNotFound, although opening a file in a
  // missing folder reports badPath. EXDEV shows the fallback for a number without a cause of its
  // own.
  for (auto c : cases) EXPECT_EQ(CFileException::OsErrorToException(c.osError), c.cause) << c.osError;
}

TEST(CFile, ShareModesWithinTheProcess) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("shared.bin");
  WriteBytes(path, "data");
  // Either open can refuse the other: a reader that denies writing conflicts with a writer that
  // denies nothing, whichever comes first. Two writers that both deny reading get along, since
  // neither reads.
  struct Case {
    UINT first, second;
    bool allowed;
  } cases[] = {
      {kRead, kRead, false},  // exclusive shares with nothing
      {kUpdate, CFile::modeRead | CFile::shareDenyNone, false},
      {CFile::modeRead, CFile::modeRead | CFile::shareDenyNone, false},  // compatibility is exclusive
      {CFile::modeRead | CFile::shareDenyNone, CFile::modeReadWrite | CFile::shareDenyNone, true},
      {CFile::modeRead | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyWrite, true},
      {CFile::modeRead | CFile::shareDenyWrite, CFile::modeWrite | CFile::shareDenyNone, false},
      {CFile::modeWrite | CFile::shareDenyNone, CFile::modeRead | CFile::shareDenyWrite, false},
      {CFile::modeWrite | CFile::shareDenyRead, CFile::modeWrite | CFile::shareDenyRead, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.first << " then " << c.second);
    // Both files close at the end of each round, so no case inherits a holder from the one before.
    CFile a, b;
    ASSERT_TRUE(a.Open(path.c_str(), c.first));
    CFileException error;
    EXPECT_EQ(b.Open(path.c_str(), c.second, &error), c.allowed ? TRUE : FALSE);
    if (!c.allowed) {
      EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    }
  }
  // Every holder above was closed: the file opens exclusively again.
  CFile again;
  EXPECT_TRUE(again.Open(path.c_str(), kUpdate));
}

TEST(CFile, RefusedCreateLeavesTheHeldFileAlone) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("held.bin");
  WriteBytes(path, "keep me");
  CFile holder, second;
  ASSERT_TRUE(holder.Open(path.c_str(), kRead));
  // kCreate would empty the file, so the share check has to come before the truncation; truncating
  // as part of the open would destroy the contents even though the open is refused.
  EXPECT_FALSE(second.Open(path.c_str(), kCreate));
  EXPECT_EQ(ReadBytes(path), "keep me");
}

TEST(CFile, ExclusiveOpenKeepsAnotherProcessOut) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("locked.bin");
  WriteBytes(path, "x");
  auto otherProcessCanLock = [&] {
    pid_t child = fork();
    if (child == 0) {
      // The child opens the file anew because a flock belongs to the open file description: a
      // descriptor inherited from the parent would share the parent's lock and never conflict with
      // it.
      int fd = ::open(path.c_str(), O_RDWR);
      // _exit skips the parent's exit handlers and destructors, so the child cannot delete the
      // temporary folder or flush the test's output a second time.
      _exit(fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  {
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kUpdate));
    EXPECT_FALSE(otherProcessCanLock());
  }
  // Nothing called Close above: the CFile's destructor alone has to give up the lock.
  EXPECT_TRUE(otherProcessCanLock());
}

// A child being started carries copies of the parent's open files until it runs its program:
// the lock of an open already closed here must not refuse the next open meanwhile.
TEST(CFile, AClosedOpenThatAStartingChildStillCarriesDoesNotRefuseTheNext) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("carried.bin");
  WriteBytes(path, "x");
  int release[2];
  ASSERT_EQ(pipe(release), 0);
  pid_t child = -1;
  {
    CFile first;
    ASSERT_TRUE(first.Open(path.c_str(), kUpdate));
    // The fork happens while the file is open, so the child's copy keeps the lock alive after
    // first is closed in the parent.
    child = fork();
    if (child == 0) {
      // The read below ends only when every copy of the write end is closed; if the child kept its
      // own, it would wait for itself for ever.
      close(release[1]);
      char done = 0;
      (void)!read(release[0], &done, 1);
      _exit(0);
    }
  }
  close(release[0]);
  // The child lets go after about 50 ms, well inside the one second for which AcquireFileShare
  // keeps trying. The next open therefore starts while the lock is still carried and must outlast
  // it.
  std::thread starts([&release] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    close(release[1]);
  });
  CFile next;
  EXPECT_TRUE(next.Open(path.c_str(), kUpdate));
  starts.join();
  int status = 0;
  waitpid(child, &status, 0);
}

TEST(CFile, RenameRemoveAndStatus) {
  platform::testing::TemporaryFolder dir;
  WriteBytes(dir.File("Source.txt"), "new");
  WriteBytes(dir.File("Target.txt"), "old!");

  CFileStatus status;
  // The path differs from the name on disk in case only; the status must still find the file and
  // report the name as it is stored.
  ASSERT_TRUE(CFile::GetStatus(dir.File("source.TXT").c_str(), status));
  EXPECT_EQ(status.m_size, 3u);
  EXPECT_EQ(status.m_attribute, CFile::normal);
  EXPECT_EQ(status.m_szFullName, CString(dir.File("Source.txt")));
  EXPECT_GT(status.m_mtime, 1'500'000'000);
  ASSERT_TRUE(CFile::GetStatus(dir.Path().c_str(), status));
  EXPECT_EQ(status.m_attribute, CFile::directory);
  chmod(dir.File("Target.txt").c_str(), 0444);
  ASSERT_TRUE(CFile::GetStatus(dir.File("Target.txt").c_str(), status));
  EXPECT_EQ(status.m_attribute, CFile::readOnly);
  // Made writable again, since a read-only target would refuse the rename below.
  chmod(dir.File("Target.txt").c_str(), 0644);
  EXPECT_FALSE(CFile::GetStatus(dir.File("absent").c_str(), status));

  // The target that differs only in case is the one replaced: no second file appears.
  ASSERT_TRUE(CFile::Rename(dir.File("source.txt").c_str(), dir.File("TARGET.txt").c_str()));
  EXPECT_EQ(ReadBytes(dir.File("Target.txt")), "new");
  EXPECT_FALSE(CFile::GetStatus(dir.File("Source.txt").c_str(), status));
  struct stat st;
  // Plain stat respects case, where GetStatus would find Target.txt under this name too, so only
  // stat can show that no TARGET.txt was made.
  EXPECT_NE(stat(dir.File("TARGET.txt").c_str(), &st), 0);

  // Read-only and held files stay, as on Windows: the caller can tell the user why.
  CFileException error;
  WriteBytes(dir.File("other.txt"), "other");
  chmod(dir.File("Target.txt").c_str(), 0444);
  EXPECT_FALSE(CFile::Rename(dir.File("other.txt").c_str(), dir.File("Target.txt").c_str(), &error));
  EXPECT_EQ(error.m_cause, CFileException::accessDenied);
  EXPECT_FALSE(CFile::Remove(dir.File("Target.txt").c_str(), &error));
  EXPECT_EQ(error.m_cause, CFileException::accessDenied);
  chmod(dir.File("Target.txt").c_str(), 0644);
  {
    CFile held;
    // Even an open for reading blocks removal and renaming, and a rename is refused whether the
    // held file is its target or its source.
    ASSERT_TRUE(held.Open(dir.File("Target.txt").c_str(), kRead));
    EXPECT_FALSE(CFile::Remove(dir.File("Target.txt").c_str(), &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    EXPECT_FALSE(CFile::Rename(dir.File("other.txt").c_str(), dir.File("Target.txt").c_str(), &error));
    EXPECT_FALSE(CFile::Rename(dir.File("Target.txt").c_str(), dir.File("moved.txt").c_str(), &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
  }
  // None of the refused calls above may have replaced, moved or removed the file.
  EXPECT_EQ(ReadBytes(dir.File("Target.txt")), "new");

  EXPECT_FALSE(CFile::Rename(dir.File("absent").c_str(), dir.File("x").c_str(), &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_TRUE(CFile::Remove(dir.File("target.txt").c_str()));
  // The second removal fails, which proves that the first one, given the name in another case,
  // took the real file away.
  EXPECT_FALSE(CFile::Remove(dir.File("target.txt").c_str(), &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}
