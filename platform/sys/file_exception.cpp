#include "platform/sys/file_exception.h"

#include <cerrno>
#include <cstring>

namespace platform {

int CFileException::OsErrorToException(int osError) {
  switch (osError) {
    case 0:
      return none;
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return accessDenied;
    case EBADF:
      return invalidFile;
    case ESPIPE:
      return badSeek;
    case EIO:
      return hardIO;
    case EWOULDBLOCK:
      return sharingViolation;
    case ENOSPC:
    case EDQUOT:
      return diskFull;
    default:
      return genericException;
  }
}

void CFileException::SetFromOsError(int osError, const char* fileName) {
  m_cause = OsErrorToException(osError);
  m_lOsError = osError;
  m_strFileName = fileName;
}

CString CFileException::GetOsErrorText() const {
  if (m_lOsError <= 0) return CString();
  char buffer[256];
  // The GNU form: the text may be a static one rather than the buffer.
  return CString(strerror_r(static_cast<int>(m_lOsError), buffer, sizeof buffer));
}

}  // namespace platform
