/*
 * Creates a work file beside the resolved target, lets CStdioFile write into it, and hands it to
 * PutWorkFileInPlace on Commit. A non-empty temporary_ means the object still has a work file to
 * remove: Open sets it, Commit clears it after success, and Abandon unlinks it. Open and the
 * destructor both start with Abandon, so an object can be reused and a dropped one removes its
 * work file.
 */
#include "platform/sys/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/paths.h"
#include "platform/sys/work_files.h"

namespace platform {

namespace {

// Returns false whether or not the caller wants the details, so a failing path can report and
// return in one statement.
bool SetError(CFileException* error, int osError, const char* path) {
  if (error) error->SetFromOsError(osError, path);
  return false;
}

}  // namespace

ReplacingFile::~ReplacingFile() { Abandon(); }

BOOL ReplacingFile::Open(const char* target, UINT flags, CFileException* error) {
  Abandon();
  target_ = ResolvePath(target);
  if (target_.IsEmpty()) return SetError(error, ENOENT, target_);
  final_ = FinalTarget(target_);
  struct stat st;
  const bool exists = ::stat(final_, &st) == 0;
  if (exists && (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR))) return SetError(error, EACCES, target_);
  RemoveStaleWorkFiles(final_);

  // O_EXCL makes the creation fail if the name is taken, so a name in use by another writer leads
  // to a new candidate; any other error ends the attempt at once.
  for (int attempt = 0; attempt < 100 && temporary_.IsEmpty(); ++attempt) {
    const CString candidate = NewWorkFileName(final_);
    const int fd = ::open(candidate, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return SetError(error, errno, target_);
    }
    // Done on the descriptor because the mode given to open is cut by the umask, while the new
    // file has to carry the old one's permissions after the rename.
    if (exists) fchmod(fd, st.st_mode & 07777);
    ::close(fd);
    temporary_ = candidate;
  }
  if (temporary_.IsEmpty()) return SetError(error, EEXIST, target_);
  NameInErrors(target_);
  const UINT type = flags & (typeText | typeBinary);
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
  // Buffered text can still fail to reach the file here, so both steps must succeed before the
  // target is touched.
  if (!Flush() || !Close()) return fail(GetLastError());
  CFileException cause;
  if (!PutWorkFileInPlace(temporary_, final_, target_, &cause)) return fail(cause);
  // From here the work file is the target; clearing the name keeps Abandon from unlinking it and
  // makes a second Commit fail with EBADF.
  temporary_.Empty();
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
    // Write takes a UINT count, so larger data goes in pieces of at most 0x40000000 bytes:
    // 0x90000000 bytes become two full pieces and one of 0x10000000. A size of 0 skips the loop
    // and commits an empty file.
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
