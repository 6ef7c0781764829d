/*
 * Carries Windows-style registry calls over to the store that Registry() returns. A call that
 * works on a key first turns it, a predefined root or an open handle, into a full key name with
 * FullName, then uses the store by that name. Open handles live in one process-wide map guarded by
 * handlesMutex. Opening and querying also consult the desktop's file associations for names below
 * the classes root, while creating, setting and deleting reach the store alone. Failures come back
 * as Windows error codes.
 */
#include "platform/sys/registry.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/sys/registry_store.h"
#include "platform/sys/shell_association.h"

namespace platform {

namespace {

std::mutex handlesMutex;
// Holds names only, so a handle outlives the deletion of its key, and setting a value through it
// then makes the key again.
std::map<HKEY, std::string> handles;
// Closing does not give a number back, so a closed handle stays unknown instead of naming a key
// opened later.
HKEY nextHandle = 1;

// The full key name behind a root or an open handle, with the sub-key appended; false for
// an unknown handle.
bool FullName(HKEY key, LPCSTR subKey, std::string& name) {
  CString root = RegistryRootName(key);
  if (!root.IsEmpty()) {
    name = root.str();
  } else {
    std::lock_guard lock(handlesMutex);
    auto it = handles.find(key);
    if (it == handles.end()) return false;
    name = it->second;
  }
  if (subKey && *subKey) name += std::string("\\") + subKey;
  return true;
}

constexpr char kClassesRoot[] = "HKEY_CLASSES_ROOT\\";

// The part of a full key name below the classes root; false for keys of other roots.
bool BelowClassesRoot(const std::string& name, std::string& below) {
  // sizeof counts the NUL, so n is 18 with the backslash included: "HKEY_CLASSES_ROOT\.txt" gives
  // ".txt", and the root alone gives false.
  const std::size_t n = sizeof kClassesRoot - 1;
  if (name.size() <= n || CompareNoCase(std::string_view(name).substr(0, n), kClassesRoot) != 0) return false;
  below = name.substr(n);
  return true;
}

// Keys of the store, else the desktop's file associations below the classes root.
bool KeyExists(const std::string& name) {
  if (Registry().KeyExists(name.c_str())) return true;
  std::string below;
  return BelowClassesRoot(name, below) && ShellClassesKeyExists(below);
}

bool GetValue(const std::string& name, LPCSTR valueName, RegistryStore::Value& value) {
  // The store comes first, so a value set there hides the one from the desktop's associations.
  if (Registry().GetValue(name.c_str(), valueName, value)) return true;
  std::string below;
  if (!BelowClassesRoot(name, below) || !ShellClassesDefaultValue(below, valueName, value.text)) return false;
  value.type = RegistryStore::string;
  return true;
}

LONG Open(const std::string& name, PHKEY result) {
  // Tested before a number is taken, so a failed call leaves no handle behind.
  if (!result) return ERROR_INVALID_PARAMETER;
  std::lock_guard lock(handlesMutex);
  HKEY handle = nextHandle++;
  handles[handle] = name;
  *result = handle;
  return ERROR_SUCCESS;
}

}  // namespace

CString RegistryRootName(HKEY root) {
  switch (root) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    case HKEY_PERFORMANCE_DATA: return "HKEY_PERFORMANCE_DATA";
    case HKEY_CURRENT_CONFIG: return "HKEY_CURRENT_CONFIG";
    case HKEY_DYN_DATA: return "HKEY_DYN_DATA";
    case HKEY_PERFORMANCE_TEXT: return "HKEY_PERFORMANCE_TEXT";
    case HKEY_PERFORMANCE_NLSTEXT: return "HKEY_PERFORMANCE_NLSTEXT";
    default: return CString();
  }
}

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
  std::string name;
  if (!FullName(key, subKey, name)) return ERROR_INVALID_HANDLE;
  if (!KeyExists(name)) return ERROR_FILE_NOT_FOUND;
  return Open(name, result);
}

LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result) {
  std::string name;
  if (!FullName(key, subKey, name)) return ERROR_INVALID_HANDLE;
  if (!Registry().CreateKey(name.c_str())) return ERROR_WRITE_FAULT;
  return Open(name, result);
}

LONG RegCloseKey(HKEY key) {
  std::lock_guard lock(handlesMutex);
  return handles.erase(key) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey) {
  std::string name;
  if (!FullName(key, subKey, name)) return ERROR_INVALID_HANDLE;
  // DeleteKey gives false both for a missing key and for a failed write; this test tells the two
  // apart.
  if (!Registry().KeyExists(name.c_str())) return ERROR_FILE_NOT_FOUND;
  return Registry().DeleteKey(name.c_str()) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegQueryValueExA(HKEY key, LPCSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  std::string keyName;
  if (!FullName(key, nullptr, keyName)) return ERROR_INVALID_HANDLE;
  RegistryStore::Value value;
  if (!GetValue(keyName, name, value)) return ERROR_FILE_NOT_FOUND;
  // The store's type numbers equal REG_SZ and REG_DWORD, so no mapping is needed.
  if (type) *type = value.type;
  std::string bytes;
  if (value.type == RegistryStore::integer) bytes.assign(reinterpret_cast<const char*>(&value.number), 4);
  else bytes.assign(value.text.GetString(), static_cast<std::size_t>(value.text.GetLength()) + 1);
  DWORD needed = static_cast<DWORD>(bytes.size());
  if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  DWORD room = *size;
  *size = needed;
  if (!data) return ERROR_SUCCESS;
  // For the text "abc" and room for 3, *size already says 4 by now and nothing is copied.
  if (room < needed) return ERROR_MORE_DATA;
  std::memcpy(data, bytes.data(), needed);
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  std::string keyName;
  if (!FullName(key, nullptr, keyName)) return ERROR_INVALID_HANDLE;
  bool done;
  if (type == REG_DWORD) {
    if (!data || size < 4) return ERROR_INVALID_PARAMETER;
    DWORD number;
    std::memcpy(&number, data, 4);
    done = Registry().SetInteger(keyName.c_str(), name, number);
  } else if (type == REG_SZ) {
    const char* text = reinterpret_cast<const char*>(data);
    // strnlen keeps the read within size, so the data needs no NUL; null data is stored as empty
    // text.
    std::string value = text ? std::string(text, strnlen(text, size)) : std::string();
    done = Registry().SetString(keyName.c_str(), name, value.c_str());
  } else {
    return ERROR_INVALID_PARAMETER;
  }
  return done ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegDeleteValueA(HKEY key, LPCSTR name) {
  std::string keyName;
  if (!FullName(key, nullptr, keyName)) return ERROR_INVALID_HANDLE;
  RegistryStore::Value value;
  if (!Registry().GetValue(keyName.c_str(), name, value)) return ERROR_FILE_NOT_FOUND;
  return Registry().DeleteValue(keyName.c_str(), name) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

}  // namespace platform
