#pragma once
// Whole-file and folder operations. Paths follow the system's rule ('\\' as '/', found without regard to
// case). Failures give FALSE with the cause in *error when one is given.
#include "platform/core/cstring.h"
#include "platform/sys/file_exception.h"

namespace platform {

// Copies the bytes of from to to, executable when from is (CopyExecutableMode); with
// failIfExists an existing target is refused. The target is written whole through a temporary file.
BOOL CopyFile(const char* from, const char* to, BOOL failIfExists, CFileException* error = nullptr);

// Gives to the mode a new file gets, executable when from is executable by anyone (the program
// a copy installs stays executable). Nothing else of from's mode is taken: a copy from a medium
// that lets everyone write, or sets a user or group id, is not so.
bool CopyExecutableMode(const char* from, const char* to);
// Makes one folder; an existing folder is success. The system's error number goes to
// *osError on failure when given.
bool CreateFolder(const char* path, int* osError = nullptr);
// Makes every missing folder along the path, the last component included; a relative path
// starts from the current folder.
bool CreateFolders(const char* path, int* osError = nullptr);
// Removes an empty folder.
bool RemoveFolder(const char* path, int* osError = nullptr);

// True when a file or folder of that path exists (found without regard to case).
bool PathIsPresent(const char* path);

}  // namespace platform
