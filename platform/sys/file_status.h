#pragma once
// What the framework's file status holds: times in seconds since the epoch (64-bit), the
// 64-bit size, the attribute byte and the full path.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

namespace platform {

struct CFileStatus {
  LONGLONG m_ctime = 0;  // the time of the last status change: Linux keeps no creation time
  LONGLONG m_mtime = 0;
  LONGLONG m_atime = 0;
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;  // CFile::Attribute bits
  CString m_szFullName;
};

}  // namespace platform
