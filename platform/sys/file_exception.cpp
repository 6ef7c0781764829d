/*
 * Turns errno values into the framework's causes and keeps the number beside them, so a caller can
 * choose its message by cause and still show the system's own text.
 */
#include "platform/sys/file_exception.h"

#include <locale.h>
#include <string.h>

#include <cerrno>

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
    // Numbers without a case, such as EXDEV and EEXIST, share this cause; m_lOsError still tells
    // them apart.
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
  // -1 is the cleared state and 0 means no error, so neither has a text.
  if (m_lOsError <= 0) return CString();
  // The C locale's texts, whatever the process's locale: the program's messages are English.
  static const locale_t english = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return CString(english ? strerror_l(static_cast<int>(m_lOsError), english) : "");
}

}  // namespace platform
