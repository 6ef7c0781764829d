#pragma once
// Lists of the files found in a folder: their names (FFileList) or their full paths
// (FPathsList), by a file type's extension.
#include "foundation/string_list.h"
#include "platform/core/cstring.h"

class FFileList : public FStringList {
 public:
  FFileList() = default;
  // The names of the folder's files of the type ("*.*" for the all-files type 999), in byte
  // order; empty for a folder that does not exist.
  FFileList(const CString& folder, int fileTypeId);

  // Adds the names (without folder) of the files and folders matching the pattern, each before
  // the first name that sorts after it. True for an empty pattern; false when nothing matches.
  BOOL AddMatches(const CString& pattern);

  // "*.ext" for a type, "*.*" for the all-files type.
  static CString GetPattern(int fileTypeId);
};

class FPathsList : public FStringList {
 public:
  FPathsList() = default;
  // The full paths of the folder's files of the type, in the order of their names.
  FPathsList(const CString& folder, int fileTypeId);

  // Adds folder/name at the tail.
  void AddPath(const CString& name);
  const CString& GetFolder() const { return folder_; }
  void SetFolder(const CString& folder) { folder_ = folder; }

  // A new list of the paths whose file changed after the time (seconds; the time of the
  // last change stands for the last access).
  FStringList* SelectAccessedAfter(LONGLONG time) const;

 private:
  CString folder_;
};
