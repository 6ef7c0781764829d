#pragma once
// The cause of a failed file operation, as the framework's file exception gives it, with the
// system's error number kept beside it. Nothing here is thrown: operations fill one in.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

namespace platform {

class CFileException {
 public:
  enum Cause : int {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  CFileException() = default;
  CFileException(int cause, long osError, const char* fileName = nullptr)
      : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

  // The cause for a system error number (errno).
  static int OsErrorToException(int osError);

  // The system's description of the error number ("Invalid cross-device link"); empty when
  // there is none.
  CString GetOsErrorText() const;

  // Fills in cause, error number and file name from an errno value.
  void SetFromOsError(int osError, const char* fileName);
  // Field by field: every line read clears the last error, and a fresh object costs its string.
  void Clear() {
    m_cause = none;
    m_lOsError = -1;
    m_strFileName.Empty();
  }

  int m_cause = none;
  long m_lOsError = -1;
  CString m_strFileName;
};

}  // namespace platform
