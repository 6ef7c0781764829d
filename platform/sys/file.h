#pragma once
// CFile: a file reached through its handle, with the framework's open flags. Nothing throws:
// a failed operation returns FALSE (or -1 for positions) and leaves its cause in
// GetLastError(), so callers map causes to their own messages.
//
// Sharing follows the framework's share flags within the process; across processes an
// advisory lock (flock) keeps a second copy of the program out of a file opened exclusively
// (exclusive, with an advisory lock). Paths take '\\' as '/' and are found without regard to case.
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/sys/file_exception.h"
#include "platform/sys/file_status.h"

namespace platform {

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0,
    modeWrite = 0x1,
    modeReadWrite = 0x2,
    shareCompat = 0x0,  // as exclusive
    shareExclusive = 0x10,
    shareDenyWrite = 0x20,
    shareDenyRead = 0x30,
    shareDenyNone = 0x40,
    modeNoInherit = 0x80,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  enum Attribute : BYTE {
    normal = 0x00,
    readOnly = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume = 0x08,
    directory = 0x10,
    archive = 0x20,
  };

  CFile() = default;
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens path with the flags; the cause of a failure also goes to *error when given. A
  // create empties the file only once the sharing check has passed. A file without write
  // permission is refused for writing (accessDenied), whoever runs the program.
  virtual BOOL Open(const char* path, UINT flags, CFileException* error = nullptr);

  // Reads up to count bytes; fewer only at the end of the file. 0 also on failure (see
  // GetLastError).
  virtual UINT Read(void* buffer, UINT count);
  virtual BOOL Write(const void* buffer, UINT count);

  // The new position, or -1.
  virtual LONGLONG Seek(LONGLONG offset, UINT from);
  LONGLONG SeekToBegin() { return Seek(0, begin); }
  LONGLONG SeekToEnd() { return Seek(0, end); }
  virtual LONGLONG GetPosition();
  virtual LONGLONG GetLength();
  // The length found by the open's own status query (0 for what is not a regular file), so an
  // open file need not be asked again.
  LONGLONG GetLengthAtOpen() const { return lengthAtOpen_; }
  virtual BOOL SetLength(LONGLONG length);
  // Writes what the system holds for the file through to the disk.
  virtual BOOL Flush();
  virtual BOOL Close();
  // Closes without reporting anything.
  void Abort();

  BOOL IsOpen() const { return fd_ >= 0; }
  // The path as opened (as found on disk), and its name part.
  const CString& GetFilePath() const { return path_; }
  CString GetFileName() const;
  const CFileException& GetLastError() const { return lastError_; }

  BOOL GetStatus(CFileStatus& status);
  static BOOL GetStatus(const char* path, CFileStatus& status);

  // Rename replaces an existing target in one step (POSIX rename); a target that differs
  // only in case is the one replaced. Remove deletes a file. As on Windows, a read-only file
  // is neither replaced nor removed (accessDenied), nor is a file this process holds open
  // (sharingViolation).
  static BOOL Rename(const char* from, const char* to, CFileException* error = nullptr);
  static BOOL Remove(const char* path, CFileException* error = nullptr);

 protected:
  // Called before every handle-level operation; a buffered reader gives back its read-ahead.
  virtual void BeforeHandleAccess() {}
  BOOL Fail(int osError);
  LONGLONG FailPosition(int osError);
  void ClearError() { lastError_.Clear(); }
  // Every failure sets an OS error code (never -1), so that code alone tells a cleared state.
  bool IsErrorClear() const { return lastError_.m_lOsError == -1; }
  int Handle() const { return fd_; }
  UINT Flags() const { return flags_; }
  // The path the causes of failures name from now on, where it is not the path opened (a
  // work file written for the file the pilot chose).
  void NameInErrors(const CString& path) { shownPath_ = path; }

 private:
  int fd_ = -1;
  UINT flags_ = 0;
  LONGLONG lengthAtOpen_ = 0;
  CString path_;
  CString shownPath_;
  CFileException lastError_;
};

}  // namespace platform
