/*
 * Builds a per-user registry key from the company and item names and reads numbered file entries
 * under it.
 */
#include "setup/registry_items.h"

#include "graphics/application.h"
#include "messages/trace_format.h"
#include "platform/sys/registry.h"

// An empty name leaves the key at the company's level.
FRegistryUserItem::FRegistryUserItem(const CString& name)
    : FRegistryItem(static_cast<DWORD>(platform::HKEY_CURRENT_USER),
                    AppendKeyPart(AppendKeyPart("Software", FApplication::GetCompanyName()), name)) {}

CString FRegistryUserItem::AppendKeyPart(const CString& path, const CString& part) {
  if (part.IsEmpty()) return path;
  if (path.IsEmpty()) return part;
  if (path[path.GetLength() - 1] == '\\' || part[0] == '\\') return path + part;
  return path + "\\" + part;
}

// For n = 3 the value read is "File3".
CString FRegistryMRUItem::GetRecentFile(int n) const { return GetString("Recent File List", "File" + StrFromInt(n)); }
