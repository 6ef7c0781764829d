#pragma once
// The existence test and folder creation. Paths: '/' separates, case is kept, and
// a path is found without regard to case.
#include "platform/core/cstring.h"

// True when the path is not empty and a search on it finds a file or folder; wildcards in its
// last component match as in a search.
bool PathExists(const CString& path);

// Makes one folder; true when made or already there. Any other failure shows E0350 with the
// system's error number.
bool PathMakeFolder(const CString& path);

// Makes every missing folder along the path, its last component included, each under its
// full name; a relative path is made from the current folder. Stops at the first failure.
bool PathMakeFolders(const CString& path);
