/*
 * Builds and filters lists of file names and paths, finds which paths are missing on disk, and
 * fills gaps in one profile from another. The lists are returned as new objects and the inputs
 * stay unchanged; only the two profile writers alter their first argument. The merge compares key
 * lists from ProfileGetSectionKeys, section by section.
 */
#include "setup/setup_lists.h"

#include "foundation/folders.h"
#include "foundation/profile_map.h"
#include "foundation/string_map.h"
#include "setup/setup_paths.h"

FFileList FFileListMatching(const CString& pattern) {
  FFileList names;
  names.AddMatches(pattern);
  return names;
}

// Keeps the order of the list and any duplicates in it.
FFileList FFileListOfType(const FStringList& list, int fileTypeId) {
  FFileList selected;
  for (POSITION at = list.GetHeadPosition(); at;) {
    const CString& entry = list.GetNext(at);
    if (setup::PathGetFileTypeId(entry) == fileTypeId) selected.AddTail(entry);
  }
  return selected;
}

FPathsList FPathsListOfFiles(const CString& folder, const FStringList& names) {
  FPathsList paths;
  paths.SetFolder(folder);
  for (POSITION at = names.GetHeadPosition(); at;) paths.AddPath(names.GetNext(at));
  return paths;
}

FStringList PathsListGetMissing(const FPathsList& paths) {
  FStringList missing;
  for (POSITION at = paths.GetHeadPosition(); at;) {
    const CString& path = paths.GetNext(at);
    if (!PathExists(path)) missing.AddTail(path);
  }
  return missing;
}

// Stops at the first missing path, where PathsListGetMissing goes through the whole list.
BOOL PathsListAllExist(const FPathsList& paths) {
  for (POSITION at = paths.GetHeadPosition(); at;)
    if (!PathExists(paths.GetNext(at))) return FALSE;
  return TRUE;
}

FStringList ProfileSectionGetKeys(const FProfileSection& section) {
  FStringList keys;
  FStringMapCursor cursor(section);
  while (cursor.Next()) keys.AddTail(cursor.GetKey());
  return keys;
}

FStringList ProfileGetSectionKeys(const FProfileMap& profile, const CString& section) {
  const FProfileSection* found = profile.FindSection(section);
  // The merge relies on the empty list for an absent section: with no keys there, each offered key
  // is added.
  return found ? ProfileSectionGetKeys(*found) : FStringList();
}

BOOL ProfileWriteStringIfEmpty(FProfileMap& profile, const CString& section, const CString& key,
                               const CString& value) {
  // A missing key and a key with an empty value both read as empty here, so both get the value.
  if (!profile.GetString(section, key, CString()).IsEmpty()) return TRUE;
  return profile.WriteString(section, key, value);
}

BOOL ProfileMergeFrom(FProfileMap& profile, const FProfileMap* other) {
  if (!other) return FALSE;
  FStringList sections;
  other->GetSectionNames(sections);
  for (POSITION at = sections.GetHeadPosition(); at;) {
    const CString& section = sections.GetNext(at);
    const FStringList have = ProfileGetSectionKeys(profile, section);
    const FStringList offered = ProfileGetSectionKeys(*other, section);
    for (POSITION key = offered.GetHeadPosition(); key;) {
      const CString& name = offered.GetNext(key);
      // Presence of the key decides, not its value, so an installed key left empty stays empty.
      // TRUE makes the comparison heed case: an installed "Flight" does not hold back "flight".
      if (!have.Contains(name, TRUE)) profile.WriteString(section, name, other->GetString(section, name, CString()));
    }
  }
  return TRUE;
}
