#pragma once
// What the setup program adds to files and file names: removing and renaming a file with a
// coded warning on failure, and renaming a file's title, for example to keep an old program
// under a new name beside the new one.
#include "foundation/file.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FSetupFile : public FFile {
 public:
  using FFile::FFile;

  // True when no file is at the path or it was deleted (closed first when close is set);
  // false after E0304.
  BOOL RemoveFile(BOOL close);
  // Gives the file the new path. An existing file there is removed first when replace is set,
  // else the rename is refused; false after E0351 either way.
  BOOL RenameTo(const CString& newPath, BOOL replace);
};

// The file at path gets the title (same folder, same extension); false without a file there
// or for an empty title (quietly), or after the rename's own warning.
BOOL PathRenameTitle(const CString& path, const CString& title, BOOL replace);
// The file's title gets the suffix as a word ("skorvelan" with "old" becomes "skorvelan old");
// the new path, or an empty text when the rename did not happen.
CString PathRenameWithSuffix(const CString& path, const CString& suffix, BOOL replace);
