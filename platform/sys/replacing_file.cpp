#include "platform/sys/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/core/text_format.h"
#include "platform/sys/paths.h"

namespace platform {

namespace {

std::atomic<unsigned> temporaryCounter{0};

bool SetError(CFileException* error, int osError, const char* path) {
  if (error) error->SetFromOsError(osError, path);
  return false;
}

// Makes the folder's entry for the rename durable; failure here is not the caller's loss.
void SyncFolder(const CString& file) {
  CString folder = PathFolderPart(file);
  int fd = ::open(folder.IsEmpty() ? "." : folder.GetString(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}

}  // namespace

ReplacingFile::~ReplacingFile() { Abandon(); }

BOOL ReplacingFile::Open(const char* target, UINT flags, CFileException* error) {
  Abandon();
  target_ = ResolvePath(target);
  if (target_.IsEmpty()) return SetError(error, ENOENT, target_);
  struct stat st;
  bool exists = ::stat(target_, &st) == 0;
  if (exists && (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR))) return SetError(error, EACCES, target_);

  for (int attempt = 0; attempt < 100; ++attempt) {
    const bool named = !workFile_.IsEmpty();
    CString candidate =
        named ? NormalizePath(workFile_)
              : target_ + CString(FormatText(".%d-%u.tmp", static_cast<int>(getpid()), temporaryCounter++));
    int fd = ::open(candidate, O_WRONLY | O_CREAT | (named ? O_TRUNC : O_EXCL) | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST && !named) continue;
      return SetError(error, errno, named ? candidate.GetString() : target_.GetString());
    }
    if (exists) fchmod(fd, st.st_mode & 07777);
    ::close(fd);
    temporary_ = candidate;
    break;
  }
  if (temporary_.IsEmpty()) return SetError(error, EEXIST, target_);
  UINT type = flags & (typeText | typeBinary);
  if (!CStdioFile::Open(temporary_, modeCreate | modeWrite | shareExclusive | type, error)) {
    ::unlink(temporary_);
    temporary_.Empty();
    return FALSE;
  }
  return TRUE;
}

BOOL ReplacingFile::Commit(CFileException* error) {
  if (!IsOpen() || temporary_.IsEmpty()) return SetError(error, EBADF, target_);
  auto fail = [&](const CFileException& cause) {
    if (error) *error = cause;
    Abandon();
    return FALSE;
  };
  if (!Flush() || !Close()) return fail(GetLastError());
  struct stat st;
  if (::stat(target_, &st) == 0 && !(st.st_mode & S_IWUSR)) return fail(CFileException(CFileException::accessDenied, EACCES, target_));
  if (::rename(temporary_, target_) != 0) {
    int e = errno;
    CFileException cause;
    cause.SetFromOsError(e, target_);
    return fail(cause);
  }
  temporary_.Empty();
  SyncFolder(target_);
  return TRUE;
}

void ReplacingFile::Abandon() {
  Abort();
  if (!temporary_.IsEmpty()) ::unlink(temporary_);
  temporary_.Empty();
}

BOOL ReplaceFileContents(const char* path, const void* data, std::size_t size, CFileException* error) {
  ReplacingFile file;
  if (!file.Open(path, CFile::typeBinary, error)) return FALSE;
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    UINT piece = size > 0x40000000u ? 0x40000000u : static_cast<UINT>(size);
    if (!file.Write(bytes, piece)) {
      if (error) *error = file.GetLastError();
      return FALSE;
    }
    bytes += piece;
    size -= piece;
  }
  return file.Commit(error);
}

}  // namespace platform
