/*
 * Keeps a fixed number of paths, newest first, and copies them to and from a registry store. The
 * vector keeps its length after construction: Add rotates and overwrites, Remove erases one entry
 * and appends an empty one, and ReadList fills the slots in place. Free slots stay at the end, and
 * EntryName gives reading and writing the same value names.
 */
#include "platform/sys/recent_file_list.h"

#include <algorithm>
#include <string>

#include "platform/core/text_format.h"
#include "platform/sys/registry_store.h"

namespace platform {

namespace {
// operator[] returns a reference, so an index out of range needs a text that outlives the call.
const CString kEmpty;
}

CRecentFileList::CRecentFileList(const char* appKey, int size, const char* section, const char* entryFormat)
    : appKey_(appKey), section_(section), entryFormat_(entryFormat), entries_(static_cast<std::size_t>(std::max(size, 0))) {}

const CString& CRecentFileList::operator[](int index) const {
  if (index < 0 || index >= GetSize()) return kEmpty;
  return entries_[static_cast<std::size_t>(index)];
}

void CRecentFileList::Add(const char* path) {
  CString added(path);
  if (added.IsEmpty() || entries_.empty()) return;
  auto same = std::find_if(entries_.begin(), entries_.end(), [&](const CString& e) { return !e.IsEmpty() && e.CompareNoCase(added) == 0; });
  // For a new path the last slot is reused; it is either free or holds the oldest entry.
  if (same == entries_.end()) same = entries_.end() - 1;
  // With a, b, c, d and c added again, the range up to c turns into c, a, b, and d stays where it
  // is.
  std::rotate(entries_.begin(), same, same + 1);
  entries_.front() = added;
}

void CRecentFileList::Remove(int index) {
  if (index < 0 || index >= GetSize()) return;
  entries_.erase(entries_.begin() + index);
  entries_.push_back(CString());
}

CString CRecentFileList::GetSectionKey() const { return appKey_ + "\\" + section_; }

CString CRecentFileList::EntryName(int index) const {
  CString name(entryFormat_);
  name.Replace("%d", FormatText("%d", index + 1).c_str());
  return name;
}

void CRecentFileList::ReadList(RegistryStore* store) {
  RegistryStore& from = store ? *store : Registry();
  CString key = GetSectionKey();
  for (int i = 0; i < GetSize(); ++i) {
    RegistryStore::Value value;
    bool found = from.GetValue(key, EntryName(i), value) && value.type == RegistryStore::string;
    entries_[static_cast<std::size_t>(i)] = found ? value.text : CString();
  }
  // Gaps close up, as the list shows them.
  std::stable_partition(entries_.begin(), entries_.end(), [](const CString& e) { return !e.IsEmpty(); });
}

bool CRecentFileList::WriteList(RegistryStore* store) const {
  RegistryStore& to = store ? *store : Registry();
  std::vector<std::pair<CString, RegistryStore::Value>> set;
  std::vector<CString> removed;
  for (int i = 0; i < GetSize(); ++i) {
    const CString& entry = entries_[static_cast<std::size_t>(i)];
    // Free slots are deleted from the store, or values from an earlier, longer list would come
    // back at the next read.
    if (entry.IsEmpty()) removed.push_back(EntryName(i));
    else set.push_back({EntryName(i), RegistryStore::Value{RegistryStore::string, entry, 0}});
  }
  return to.UpdateValues(GetSectionKey(), set, removed);
}

}  // namespace platform
