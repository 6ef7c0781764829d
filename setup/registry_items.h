#pragma once
// The registry items only the setup program has: keys of the current user under the company's
// key, and the main program's recent-file list kept there, which tells the setup where the
// pilot keeps flight files. Nothing is written.
#include "storage/registry_item.h"

class FRegistryUserItem : public FRegistryItem {
 public:
  // HKEY_CURRENT_USER, "Software\<company>\<name>".
  explicit FRegistryUserItem(const CString& name);

  // The path with the part joined by one backslash: none added when either side has one at the
  // joint, nothing for an empty part, the part alone on an empty path.
  static CString AppendKeyPart(const CString& path, const CString& part);
};

class FRegistryMRUItem : public FRegistryUserItem {
 public:
  using FRegistryUserItem::FRegistryUserItem;

  // Entry n (from 1, the most recent) of the recent-file list, as stored; empty when none.
  CString GetRecentFile(int n) const;
};
