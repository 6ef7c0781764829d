#pragma once
// The registry calls the system makes, over the per-user store. Predefined roots keep
// their Windows values (they are also item ids); an opened key is a handle of this process.
// Every root lives in the one per-user file.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

namespace platform {

using HKEY = std::uintptr_t;
using PHKEY = HKEY*;
using REGSAM = DWORD;

constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
constexpr HKEY HKEY_USERS = 0x80000003;
constexpr HKEY HKEY_PERFORMANCE_DATA = 0x80000004;
constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005;
constexpr HKEY HKEY_DYN_DATA = 0x80000006;
constexpr HKEY HKEY_PERFORMANCE_TEXT = 0x80000050;
constexpr HKEY HKEY_PERFORMANCE_NLSTEXT = 0x80000060;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_WRITE_FAULT = 29;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;

// The root's name ("HKEY_CURRENT_USER"); empty for a value that is no root.
CString RegistryRootName(HKEY root);

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
// Opens the key, creating it when missing.
LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result);
LONG RegCloseKey(HKEY key);
// Deletes the sub-key with every key below it.
LONG RegDeleteKeyA(HKEY key, LPCSTR subKey);

// REG_SZ data ends with its NUL, and *size counts it. A buffer too small gives
// ERROR_MORE_DATA with the size needed; a null buffer only asks the size.
LONG RegQueryValueExA(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
// REG_SZ (text up to its first NUL) or REG_DWORD (4 bytes).
LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValueA(HKEY key, LPCSTR name);

}  // namespace platform
