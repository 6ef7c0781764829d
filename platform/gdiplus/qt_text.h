#pragma once
// CString to and from QString, for the platform's own use of Qt (never included outside
// platform/). Every byte is kept, embedded NULs too; invalid UTF-8 becomes U+FFFD in Qt.
#include <QString>

#include "platform/core/cstring.h"

namespace platform {

inline QString ToQString(const CString& text) {
  return QString::fromUtf8(text.GetString(), static_cast<qsizetype>(text.GetLength()));
}

inline CString FromQString(const QString& text) {
  QByteArray bytes = text.toUtf8();
  return CString(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace platform
