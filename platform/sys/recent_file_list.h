#pragma once
// The framework's recent-file list: the newest first, at most a given number, kept in the
// registry store under the application's key, section "Recent File List", values "File1"
// (newest) to "FileN".
#include <vector>

#include "platform/core/cstring.h"

namespace platform {

class RegistryStore;

class CRecentFileList {
 public:
  // appKey: the application's full key, such as
  // "HKEY_CURRENT_USER\\Software\\Skorvelan Software\\Skorvelan". entryFormat holds one "%d".
  CRecentFileList(const char* appKey, int size, const char* section = "Recent File List",
                  const char* entryFormat = "File%d");

  int GetSize() const { return static_cast<int>(entries_.size()); }
  // Empty text for an index without an entry.
  const CString& operator[](int index) const;

  // Puts the path first; the same path (compared without regard to case) moves up, and the
  // oldest entry drops out of a full list.
  void Add(const char* path);
  void Remove(int index);

  // From and to the store (the program's store when none is given). WriteList writes the
  // entries held and deletes values past them; false when the store cannot be written.
  void ReadList(RegistryStore* store = nullptr);
  bool WriteList(RegistryStore* store = nullptr) const;

  CString GetSectionKey() const;
  CString EntryName(int index) const;

 private:
  CString appKey_;
  CString section_;
  CString entryFormat_;
  std::vector<CString> entries_;  // size fixed at construction; empty texts are free slots
};

}  // namespace platform
