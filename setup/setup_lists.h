#pragma once
// File lists and profile operations of the setup program: the files a pattern matches, paths
// made from names, which of them exist, and the merge of a shipped profile into an installed
// one that keeps every value the user had.
#include "foundation/string_list.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "storage/file_lists.h"

class FProfileMap;
class FProfileSection;

// The names (without folder) of the files matching the pattern, in byte order.
FFileList FFileListMatching(const CString& pattern);
// The entries whose file type (by the setup's rule) is the type, in order.
FFileList FFileListOfType(const FStringList& list, int fileTypeId);
// folder/name for each name; the folder is kept as the list's.
FPathsList FPathsListOfFiles(const CString& folder, const FStringList& names);
// The entries (as stored) with no file at their path.
FStringList PathsListGetMissing(const FPathsList& paths);
// True when every entry names an existing file (true for an empty list).
BOOL PathsListAllExist(const FPathsList& paths);

// The section's keys in the section's order.
FStringList ProfileSectionGetKeys(const FProfileSection& section);
// The keys of the named section; empty when there is none.
FStringList ProfileGetSectionKeys(const FProfileMap& profile, const CString& section);
// Writes the value only while the key's value is empty; true when nothing needed writing.
BOOL ProfileWriteStringIfEmpty(FProfileMap& profile, const CString& section, const CString& key,
                               const CString& value);
// Every key of other that profile lacks (exact case) is written into profile, section by
// section in other's order; keys profile has keep their values. False without other.
BOOL ProfileMergeFrom(FProfileMap& profile, const FProfileMap* other);
