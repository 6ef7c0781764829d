/*
 * Splits a pattern into a folder and a name, reads that folder once, keeps the entries whose names
 * match and whose status can be read, and sorts them by name.
 */
#include "platform/sys/folder_search.h"

#include <dirent.h>

#include <algorithm>
#include <string>

#include "platform/sys/file.h"
#include "platform/sys/paths.h"
#include "platform/sys/wildcard.h"

namespace platform {

bool FileFindData::IsFolder() const { return (status.m_attribute & CFile::directory) != 0; }

std::vector<FileFindData> FindFiles(const char* pattern) {
  std::vector<FileFindData> found;
  CString normal = NormalizePath(pattern);
  CString namePattern = PathNamePart(normal);
  // A pattern without a last component names no entry, so it finds nothing rather than everything.
  if (namePattern.IsEmpty()) return found;
  bool hasFolder = normal.Find('/') >= 0;
  CString folder = hasFolder ? ResolvePath(PathFolderPart(normal)) : CString();
  std::string prefix = folder.str();
  if (hasFolder && !prefix.empty() && prefix.back() != '/') prefix += '/';

  DIR* dir = opendir(hasFolder ? folder.GetString() : ".");
  if (!dir) return found;
  bool wild = HasWildcards(namePattern.view());
  while (dirent* entry = readdir(dir)) {
    std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    if (wild ? !MatchesWildcard(name, namePattern.view()) : CompareNoCase(name, namePattern.view()) != 0) continue;
    FileFindData data;
    data.name = CString(name);
    // An entry may vanish between readdir and this call; it is then left out.
    if (!CFile::GetStatus((prefix + std::string(name)).c_str(), data.status)) continue;
    found.push_back(std::move(data));
  }
  closedir(dir);
  std::sort(found.begin(), found.end(), [](const FileFindData& a, const FileFindData& b) { return a.name < b.name; });
  // Without wildcards an exact name wins over others that differ only in case.
  if (!wild && found.size() > 1) {
    // The sort must come first: with "NOTES" and "notes" on disk, "Notes" matches neither exactly
    // and takes the front one, "NOTES".
    auto exact = std::find_if(found.begin(), found.end(), [&](const FileFindData& d) { return d.name == namePattern; });
    // A copy, because assign must not be given a reference into the vector it refills.
    FileFindData keep = exact != found.end() ? *exact : found.front();
    found.assign(1, keep);
  }
  return found;
}

}  // namespace platform
