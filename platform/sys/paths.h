#pragma once
// Paths as the system uses them: '/' separates, a '\\' is taken as '/', case is kept,
// and a path that does not exist exactly is looked up component by component without regard
// to case. The program folder is the running executable's.
#include "platform/core/cstring.h"

namespace platform {

// The path with every '\\' turned into '/'.
CString NormalizePath(const char* path);

// The path as it exists on disk: the exact path when it exists; otherwise each component is
// matched without regard to case (an exact match wins, then the first in byte order). From
// the first component that matches nothing, the rest is kept as given, so a path to be
// created keeps its folders' case on disk and its new name as written.
CString ResolvePath(const char* path);

// The folder part (before the last '/', without it) and the name part of a path.
CString PathFolderPart(const char* path);
CString PathNamePart(const char* path);

// The folder of the running executable, ending in '/'. Tests set another (an empty text
// returns to the executable's folder).
CString GetProgramFolder();
void SetProgramFolder(const char* folder);

// The user's home folder ($HOME), without a final '/' ("/" when unset); a leading "~/" of a
// path typed by the user stands for it.
CString GetHomeFolder();
CString ExpandHomeFolder(const char* path);

// The process's current folder, without a final '/'; false when it cannot be changed.
CString GetCurrentFolder();
bool SetCurrentFolder(const char* folder);

}  // namespace platform
