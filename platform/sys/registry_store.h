#pragma once
// The per-user registry: a text file, by default $XDG_CONFIG_HOME/skorvelan/registry.ini
// (~/.config/... without the variable), one section per key path, string and integer values.
// Every change writes the file whole through a work file; a change another process made to
// the file is read again before the next operation, and a change is read, made and written in
// one turn with other writers. A file that is there but could not be read is never written
// over: every change fails, with the read's cause, until it reads again.
//
// Keys are full names such as "HKEY_CURRENT_USER\\Software\\Skorvelan Software\\Skorvelan",
// compared without regard to case. A key exists when it has a section or a key below it does.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/sys/file_exception.h"

namespace platform {

class RegistryStore {
 public:
  enum Type : DWORD { none = 0, string = 1, integer = 4 };
  struct Value {
    Type type = none;
    CString text;
    DWORD number = 0;
  };

  explicit RegistryStore(const char* filePath);
  ~RegistryStore();
  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

  CString GetFilePath() const;
  // Points the store at another file, read afresh.
  void SetFilePath(const char* filePath);

  bool KeyExists(const char* key);
  // Creates the key (its parents exist through it). False when the file cannot be written.
  bool CreateKey(const char* key);
  // Deletes the key with every key below it; false when there was none or on a write failure.
  bool DeleteKey(const char* key);

  bool GetValue(const char* key, const char* name, Value& value);
  // Set creates the key when needed; an empty name is the key's default value.
  bool SetString(const char* key, const char* name, const char* text);
  bool SetInteger(const char* key, const char* name, DWORD number);
  bool DeleteValue(const char* key, const char* name);
  // Sets and deletes several values of one key with one write of the file.
  bool UpdateValues(const char* key, const std::vector<std::pair<CString, Value>>& set,
                    const std::vector<CString>& removed);
  // The value names of a key, in the order they were first set.
  std::vector<CString> GetValueNames(const char* key);

  // The cause of the last failed write of the file (or of the read that kept it from being
  // written).
  CFileException GetLastError() const;

  struct Contents;

 private:
  // Reads the file again when another writer changed it; false when it could not be read.
  bool Refresh();
  bool Store(const Contents& changed);
  // One change in the writers' turn: edit gives whether it changed anything, else the result is
  // unchanged without a write.
  bool Change(bool unchanged, const std::function<bool(Contents&)>& edit);

  mutable std::mutex mutex_;
  CString path_;
  std::unique_ptr<Contents> contents_;
  CFileException lastError_;
  bool unreadable_ = false;
  CFileException readError_;
};

// The store the program uses; tests point it at a file of their own (an empty path returns
// to the default file).
RegistryStore& Registry();
void SetRegistryFile(const char* path);
CString DefaultRegistryFile();

}  // namespace platform
