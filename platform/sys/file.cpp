/*
 * Wraps a POSIX descriptor in the framework's file operations and keeps the cause of a failure in
 * lastError_. Open resolves the path, opens it, checks type and permission, takes the share and
 * only then empties the file; fd_ is set after all of these, so a refused open leaves the object
 * closed. Reads, writes, seeks and length changes clear the last error, require an open descriptor
 * and call BeforeHandleAccess before touching it. Rename and Remove work by path and refuse files
 * that are held open.
 */
#include "platform/sys/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/sys/fault_points.h"
#include "platform/sys/file_sharing.h"
#include "platform/sys/paths.h"

namespace platform {

namespace {

// Looks at the owner's write bit alone and not at who runs the program, so a file of mode 0444
// counts as read-only for root too.
bool WritePermitted(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

CString AbsolutePath(const CString& path) {
  if (path.IsEmpty() || path[0] == '/') return path;
  return GetCurrentFolder() + "/" + path;
}

void FillStatus(const struct stat& st, const CString& resolved, CFileStatus& status) {
  status.m_ctime = st.st_ctim.tv_sec;
  status.m_mtime = st.st_mtim.tv_sec;
  status.m_atime = st.st_atim.tv_sec;
  // A folder reports 0, whatever size the file system gives its entry.
  status.m_size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
  BYTE attribute = CFile::normal;
  if (!WritePermitted(st)) attribute |= CFile::readOnly;
  if (S_ISDIR(st.st_mode)) attribute |= CFile::directory;
  CString name = PathNamePart(resolved);
  // A leading dot hides a name, as in ".profile"; the length test leaves out "." and the
  // comparison leaves out "..".
  if (name.GetLength() > 1 && name[0] == '.' && name != "..") attribute |= CFile::hidden;
  status.m_attribute = attribute;
  status.m_szFullName = AbsolutePath(resolved);
}

}  // namespace

// The derived part is already gone when this runs, so Abort fits: it calls no virtual hook and
// reports nothing.
CFile::~CFile() { Abort(); }

BOOL CFile::Fail(int osError) {
  lastError_.SetFromOsError(osError, shownPath_.IsEmpty() ? path_ : shownPath_);
  return FALSE;
}

LONGLONG CFile::FailPosition(int osError) {
  Fail(osError);
  return -1;
}

BOOL CFile::Open(const char* path, UINT flags, CFileException* error) {
  // Reusing an object drops the file it still holds, share included, before the new path is looked
  // at.
  if (IsOpen()) Abort();
  ClearError();
  UINT access = flags & 0x3;
  // A file only read is opened by its path as given, and the path resolved ignoring case only
  // when that fails: an exact name wins anyway, and resolving first costs a look-up per open.
  const bool onlyRead = access == modeRead && !(flags & modeCreate);
  path_ = onlyRead ? NormalizePath(path) : ResolvePath(path);
  flags_ = flags;
  auto fail = [&](int osError) {
    Fail(osError);
    if (error) *error = lastError_;
    return FALSE;
  };
  if (path_.IsEmpty()) return fail(ENOENT);

  int oflags = O_CLOEXEC | (access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY);
  if (flags & modeCreate) oflags |= O_CREAT;
  int fd = ::open(path_, oflags, 0666);
  if (fd < 0 && errno == ENOENT && onlyRead) {
    path_ = ResolvePath(path);
    fd = ::open(path_, oflags, 0666);
  }
  if (fd < 0) {
    // As on Windows, a missing folder is a bad path and only a missing file is not found.
    int e = errno;
    CString folder = PathFolderPart(path_);
    struct stat parent;
    // For "/a/b/f" with no folder "/a/b" the cause becomes badPath; when "/a/b" exists it stays
    // fileNotFound. The error number is ENOENT in both cases.
    bool missingFolder = e == ENOENT && !folder.IsEmpty() && ::stat(folder, &parent) != 0;
    Fail(e);
    if (missingFolder) lastError_.m_cause = CFileException::badPath;
    if (error) *error = lastError_;
    return FALSE;
  }

  struct stat st;
  if (fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    return fail(e);
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return fail(EISDIR);
  }
  // The system lets a privileged user open a file past its mode bits, so the bit is tested here as
  // well.
  if (access != modeRead && !WritePermitted(st)) {
    ::close(fd);
    return fail(EACCES);
  }
  // Once the share is taken, a failing path must release it as well as close fd, as the emptying
  // below does.
  if (int e = AcquireFileShare(fd, st.st_dev, st.st_ino, flags, this); e != 0) {
    ::close(fd);
    return fail(e);
  }
  // Emptying waits for the sharing check, so a refused create leaves the file alone.
  if ((flags & modeCreate) && !(flags & modeNoTruncate) && st.st_size != 0) {
    int e = fault_points::Pass(fault_points::truncate, path_);
    if (e == 0 && ftruncate(fd, 0) != 0) e = errno;
    if (e != 0) {
      ReleaseFileShare(this);
      ::close(fd);
      return fail(e);
    }
  }
  fd_ = fd;
  const bool emptied = (flags & modeCreate) && !(flags & modeNoTruncate);
  // st was filled before the emptying, so its size would be stale for a file just cut to 0.
  lengthAtOpen_ = S_ISREG(st.st_mode) && !emptied ? st.st_size : 0;
  return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
  ClearError();
  if (!IsOpen()) return Fail(EBADF);
  BeforeHandleAccess();
  UINT done = 0;
  char* out = static_cast<char*>(buffer);
  // One system read may give less than asked, so it is repeated: asked for 16 bytes of a 10-byte
  // file, it gets 10, then 0, and Read returns 10.
  while (done < count) {
    ssize_t n = ::read(fd_, out + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
      // A result of 0 means the end of the file or a failure, and only lastError_ tells which;
      // callers must look at it.
      return 0;
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

BOOL CFile::Write(const void* buffer, UINT count) {
  ClearError();
  if (!IsOpen()) return Fail(EBADF);
  BeforeHandleAccess();
  if (int e = fault_points::Pass(fault_points::write, path_)) return Fail(e);
  const char* in = static_cast<const char*>(buffer);
  UINT done = 0;
  // A short write goes on from where it stopped. When a later round fails, the earlier bytes are
  // already in the file.
  while (done < count) {
    ssize_t n = ::write(fd_, in + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    done += static_cast<UINT>(n);
  }
  return TRUE;
}

LONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  ClearError();
  if (!IsOpen()) return FailPosition(EBADF);
  BeforeHandleAccess();
  // A value of from other than current or end counts as begin.
  int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
  off_t result = ::lseek(fd_, static_cast<off_t>(offset), whence);
  if (result < 0) {
    // A position before the start is a bad seek, as the framework reports it.
    int e = errno;
    FailPosition(e);
    if (e == EINVAL) lastError_.m_cause = CFileException::badSeek;
    return -1;
  }
  return result;
}

LONGLONG CFile::GetPosition() {
  ClearError();
  if (!IsOpen()) return FailPosition(EBADF);
  BeforeHandleAccess();
  off_t result = ::lseek(fd_, 0, SEEK_CUR);
  if (result < 0) return FailPosition(errno);
  return result;
}

LONGLONG CFile::GetLength() {
  ClearError();
  if (!IsOpen()) return FailPosition(EBADF);
  // The length does not depend on the position, so BeforeHandleAccess is not called and a buffered
  // reader can keep its read-ahead.
  struct stat st;
  if (fstat(fd_, &st) != 0) return FailPosition(errno);
  return st.st_size;
}

BOOL CFile::SetLength(LONGLONG length) {
  ClearError();
  if (!IsOpen()) return Fail(EBADF);
  BeforeHandleAccess();
  if (length < 0) return Fail(EINVAL);
  if (int e = fault_points::Pass(fault_points::truncate, path_)) return Fail(e);
  if (ftruncate(fd_, static_cast<off_t>(length)) != 0) return Fail(errno);
  return TRUE;
}

BOOL CFile::Flush() {
  ClearError();
  if (!IsOpen()) return Fail(EBADF);
  BeforeHandleAccess();
  if (int e = fault_points::Pass(fault_points::flush, path_)) return Fail(e);
  // EINVAL and EROFS say that this kind of file cannot be synchronized, not that data was lost, so
  // they count as success.
  if (fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) return Fail(errno);
  return TRUE;
}

BOOL CFile::Close() {
  ClearError();
  if (!IsOpen()) return TRUE;
  BeforeHandleAccess();
  ReleaseFileShare(this);
  int fd = fd_;
  // Cleared before the close, so the object is closed even when the system reports an error, and
  // the descriptor number, which may be reused at once, is not closed twice.
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) return Fail(errno);
  return TRUE;
}

void CFile::Abort() {
  if (!IsOpen()) return;
  ReleaseFileShare(this);
  ::close(fd_);
  fd_ = -1;
}

CString CFile::GetFileName() const { return PathNamePart(path_); }

BOOL CFile::GetStatus(CFileStatus& status) {
  ClearError();
  if (!IsOpen()) return Fail(EBADF);
  // The open file itself, by its handle: its path was resolved when it was opened.
  struct stat st;
  if (fstat(fd_, &st) != 0) return Fail(errno);
  FillStatus(st, path_, status);
  return TRUE;
}

BOOL CFile::GetStatus(const char* path, CFileStatus& status) {
  CString resolved = ResolvePath(path);
  struct stat st;
  if (resolved.IsEmpty() || stat(resolved, &st) != 0) {
    // stat was not called for an empty path, so errno is set by hand and the caller finds a reason
    // there in either case.
    if (resolved.IsEmpty()) errno = ENOENT;
    return FALSE;
  }
  FillStatus(st, resolved, status);
  return TRUE;
}

namespace {

// Windows keeps a read-only file, and one held open, from being deleted or replaced: 0 when
// the file may go (or does not exist), else the error number.
int RefusalToReplace(const CString& path) {
  struct stat st;
  // lstat, because unlink and rename act on a link itself and not on the file it points to.
  // Folders are left to the system call to accept or refuse.
  if (::lstat(path, &st) != 0 || S_ISDIR(st.st_mode)) return 0;
  if (!WritePermitted(st)) return EACCES;
  if (IsFileHeld(st.st_dev, st.st_ino)) return EWOULDBLOCK;
  return 0;
}

BOOL Refuse(CFileException* error, int osError, const CString& path) {
  if (error) error->SetFromOsError(osError, path);
  return FALSE;
}

}  // namespace

BOOL CFile::Rename(const char* from, const char* to, CFileException* error) {
  CString source = ResolvePath(from);
  CString target = ResolvePath(to);
  struct stat st;
  if (::lstat(source, &st) == 0 && !S_ISDIR(st.st_mode) && IsFileHeld(st.st_dev, st.st_ino))
    return Refuse(error, EWOULDBLOCK, source);
  // When both names resolve to one path nothing else is replaced, so a read-only file is not
  // refused here.
  if (source != target) {
    if (int refusal = RefusalToReplace(target)) return Refuse(error, refusal, target);
  }
  // The fault point is matched against the target's path, while the error names the source.
  if (int e = fault_points::Pass(fault_points::rename, target)) return Refuse(error, e, source);
  if (::rename(source, target) == 0) return TRUE;
  return Refuse(error, errno, source);
}

BOOL CFile::Remove(const char* path, CFileException* error) {
  CString resolved = ResolvePath(path);
  if (int refusal = RefusalToReplace(resolved)) return Refuse(error, refusal, resolved);
  if (::unlink(resolved) == 0) return TRUE;
  return Refuse(error, errno, resolved);
}

}  // namespace platform
