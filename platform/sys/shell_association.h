#pragma once
// The desktop's file associations, shown as the registry's classes root shows them (a per-user store file):
//   ".ext"                              default value: the desktop entry that opens the type
//                                       ("globe.desktop"), asked of `xdg-mime query default`
//   "globe.desktop"                     default value: the entry's Name
//   "globe.desktop\shell\open\command"  default value: the entry's program, as a bare path
//                                       (no quotes, no field codes)
// The MIME type of an extension comes from the shared MIME globs of the data folders. Nothing
// known gives no key; a missing xdg-mime is "nothing known".
#include <string>

#include "platform/core/cstring.h"

namespace platform {

// The MIME type of an extension (without its dot, case ignored); empty when unknown.
CString ShellMimeType(const CString& extension);
// The desktop entry the desktop opens the MIME type with ("globe.desktop"); empty for none.
CString ShellDefaultEntry(const CString& mimeType);
// The entry's Name and program; false when no readable entry of that id exists.
bool ShellEntryInfo(const CString& entryId, CString& name, CString& program);

// A key below HKEY_CLASSES_ROOT that the associations answer.
bool ShellClassesKeyExists(const std::string& key);
// The default value (empty or null name) of such a key; false when it has none.
bool ShellClassesDefaultValue(const std::string& key, const char* valueName, CString& value);

}  // namespace platform
