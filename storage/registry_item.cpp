/*
 * Reads text values from the registry and follows a file extension to its class, the class's
 * description and the program that opens it. Building an FRegistryAssocItem looks up class and
 * description once and keeps them, while GetOpenProgram reads the open command anew on each call.
 * Lookups that fail give an empty string.
 */
#include "storage/registry_item.h"

#include <cstring>

#include "foundation/file_definitions.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "platform/sys/registry.h"
#include "storage/string_ids.h"

namespace {

constexpr DWORD kValueBufferSize = 240;
constexpr char kOpenCommand[] = "shell\\open\\command";

}  // namespace

FRegistryItem::FRegistryItem(DWORD rootKey, const CString& keyPath) : FItem(static_cast<LONG>(rootKey), keyPath) {}

CString FRegistryItem::GetFullKeyName() const {
  CString root = platform::RegistryRootName(GetRootKey());
  if (root.IsEmpty()) root = StrLoadUpper(kIdsUnknownWord);
  return root + "\\" + Name;
}

// A missing key is an ordinary case and stays silent, denied access warns the user, and other
// failures to open are reported with their code. The caller sees an empty string each time and
// cannot tell these from an empty value.
CString FRegistryItem::GetString(const CString& subKey, const CString& valueName) const {
  CString path = Name;
  StrAppendSeparated(path, subKey, '\\');
  platform::HKEY key = 0;
  const LONG opened = platform::RegOpenKeyExA(GetRootKey(), path, 0, platform::KEY_QUERY_VALUE, &key);
  if (opened == platform::ERROR_SUCCESS) {
    BYTE buffer[kValueBufferSize] = {};
    DWORD size = kValueBufferSize;
    DWORD type = 0;
    const LONG read = platform::RegQueryValueExA(key, valueName, nullptr, &type, buffer, &size);
    // Closed before the result is looked at, so that the early return below does not leak the key.
    platform::RegCloseKey(key);
    if (read != platform::ERROR_SUCCESS || type != platform::REG_SZ) return CString();
    // The stored text need not end in a zero byte, so the length is bounded by the buffer.
    return CString(reinterpret_cast<const char*>(buffer), static_cast<int>(strnlen(reinterpret_cast<const char*>(buffer), kValueBufferSize)));
  }
  if (opened == platform::ERROR_FILE_NOT_FOUND) return CString();
  if (opened == platform::ERROR_ACCESS_DENIED) {
    FMessage::WithArgument(kIdsAccessDenied, GetFullKeyName()).ShowWarning();
    return CString();
  }
  ReportSystem("RegItm:GetStr1:E001", StrJoin(GetFullKeyName(), subKey, valueName, StrFromInt(opened)));
  return CString();
}

FRegistryAssocItem::FRegistryAssocItem(int fileTypeId)
    : FRegistryItem(static_cast<DWORD>(platform::HKEY_CLASSES_ROOT),
                    GetFileDefinitions() ? "." + GetFileDefinitions()->GetExtension(fileTypeId) : CString(".")) {
  className_ = GetValue(CString());
  // Without a class the path would be empty and name the root itself, so the description stays
  // empty.
  if (!className_.IsEmpty())
    typeDescription_ = FRegistryItem(static_cast<DWORD>(platform::HKEY_CLASSES_ROOT), className_).GetValue(CString());
}

CString FRegistryAssocItem::GetOpenProgram() const {
  if (className_.IsEmpty()) return CString();
  return ProgramOfCommand(FRegistryItem(static_cast<DWORD>(platform::HKEY_CLASSES_ROOT), className_).GetString(kOpenCommand, CString()));
}

// The program ends at the first blank after the first dot, so blanks in folder names before it
// survive: C:\Program Files\View\view.exe %1 gives C:\Program Files\View\view.exe. Without a dot,
// or a blank after it, the command is kept whole.
CString FRegistryAssocItem::ProgramOfCommand(const CString& command) {
  CString program = command;
  const int dot = command.Find('.');
  if (dot >= 0) {
    const int blank = command.Find(' ', dot + 1);
    if (blank >= 0) program = command.Left(blank);
  }
  // Quotes go only as a pair; the length check keeps a lone quote from counting as both ends.
  if (program.GetLength() >= 2 && program[0] == '"' && program[program.GetLength() - 1] == '"')
    program = program.Mid(1, program.GetLength() - 2);
  return program;
}
