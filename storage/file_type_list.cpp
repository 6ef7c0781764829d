/*
 * Answers what a file prompt needs from a list of type ids: whether an extension is accepted, the
 * filter text, and which filter entry suits a path. Extensions and descriptions are looked up in
 * the file definitions on each call; without those they are empty.
 */
#include "storage/file_type_list.h"

#include "foundation/file_definitions.h"
#include "foundation/paths.h"

namespace {

CString ExtensionOf(int typeId) {
  const FFileDefinitions* table = GetFileDefinitions();
  return table ? table->GetExtension(typeId) : CString();
}

CString DescriptionOf(int typeId) {
  const FFileDefinitions* table = GetFileDefinitions();
  return table ? table->GetDescription(typeId) : CString();
}

}  // namespace

FFileTypeList::FFileTypeList(std::initializer_list<int> types) {
  for (int type : types) AddValue(type);
}

bool FFileTypeList::AcceptsExtension(const CString& extension) const {
  if (HoldsType(kFileTypeAllFiles)) return true;
  for (int i = 0; i < GetCount(); ++i) {
    if (ExtensionOf(GetValueAt(i)).CompareNoCase(extension) == 0) return true;
  }
  return false;
}

CString FFileTypeList::GetPattern(int typeId) const {
  return PathJoinExtension("*", typeId == kFileTypeAllFiles ? CString("*") : ExtensionOf(typeId));
}

CString FFileTypeList::GetFilter() const {
  CString filter;
  for (int i = 0; i < GetCount(); ++i) {
    const int type = GetValueAt(i);
    const CString pattern = GetPattern(type);
    filter += DescriptionOf(type) + " (" + pattern + ")|" + pattern + "|";
  }
  // Every entry already ends in a bar, and the extra one closes the whole filter. An empty list
  // gives "|" alone.
  return filter + "|";
}

// For a list of 7 and 999, "a.fli" is type 7 and gives 1; "a.igc" is type 4, not listed, and falls
// back to 999 as entry 2. The lookup knows just the first type of an extension, so a .txt path
// counts as 23 even where the list holds 29.
int FFileTypeList::GetFilterIndex(const CString& path) const {
  const FFileDefinitions* table = GetFileDefinitions();
  const int type = table ? table->FindByExtension(PathGetExtension(path)) : 0;
  int index = type != 0 ? IndexOfValue(type) : -1;
  if (index < 0) index = IndexOfValue(kFileTypeAllFiles);
  return index < 0 ? 1 : index + 1;
}
