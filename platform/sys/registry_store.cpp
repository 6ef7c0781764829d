/*
 * Keeps registry keys and values in memory as a copy of one text file, which Parse reads and
 * Format writes. Every operation on keys or values takes the mutex and calls Refresh, which reads
 * the file again when its time, size or inode differ from the last stamp. Queries then answer from
 * contents_. Changes all pass through Change, which also holds a folder lock, edits a copy and
 * hands it to Store; contents_ takes the copy only after the file was replaced. Refresh and Store
 * rely on their caller holding the mutex.
 */
#include "platform/sys/registry_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/core/text_format.h"
#include "platform/sys/fault_points.h"
#include "platform/sys/file_operations.h"
#include "platform/sys/folder_lock.h"
#include "platform/sys/paths.h"
#include "platform/sys/replacing_file.h"
#include "platform/sys/work_files.h"

namespace platform {

// Vectors keep the file's order, at the price of linear searches. Keys, and names within a key,
// are unique without regard to case because Parse and SetIn look for a match before they add.
struct RegistryStore::Contents {
  struct Entry {
    CString name;
    Value value;
  };
  struct Section {
    CString key;
    std::vector<Entry> entries;
  };
  std::vector<Section> sections;
  // What the file was when read or written last: a change by another process shows here.
  struct timespec modified {};
  // Stays -1 while there is no file, which lets Refresh tell "still missing" from a file of no
  // bytes.
  off_t size = -1;
  // A file put in place by a rename normally has another inode, so it is noticed even when time
  // and size agree.
  ino_t inode = 0;

  Section* Find(std::string_view key) {
    for (Section& s : sections)
      if (CompareNoCase(s.key.view(), key) == 0) return &s;
    return nullptr;
  }
  // The reference holds only until the next section is added, since the vector may move its
  // elements.
  Section& FindOrAdd(std::string_view key) {
    if (Section* s = Find(key)) return *s;
    sections.push_back({CString(key), {}});
    return sections.back();
  }
};

namespace {

// Key names: backslashes separate, '/' is taken as one too; no leading, trailing or doubled
// separators.
std::string NormalKey(const char* key) {
  // "/Software//A/" becomes "Software\A": the first slash meets an empty result, the second of the
  // pair meets a separator, and the last is popped after the loop.
  std::string out;
  for (const char* p = key ? key : ""; *p; ++p) {
    char c = *p == '/' ? '\\' : *p;
    if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
    // A key has to fit on the one line of its section header, so line breaks are dropped.
    if (c == '\n' || c == '\r') continue;
    out += c;
  }
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

// The key is the parent or one of its subkeys, at any depth.
bool IsAtOrBelow(std::string_view key, std::string_view parent) {
  if (key.size() == parent.size()) return CompareNoCase(key, parent) == 0;
  // The separator test keeps "Software\AB" from counting as below "Software\A": the character
  // after the parent's length is 'B'. The size test before it keeps the index in range.
  return key.size() > parent.size() && key[parent.size()] == '\\' &&
         CompareNoCase(key.substr(0, parent.size()), parent) == 0;
}

bool HasKey(const RegistryStore::Contents& contents, std::string_view key) {
  return std::any_of(contents.sections.begin(), contents.sections.end(),
                     [&](const RegistryStore::Contents::Section& s) { return IsAtOrBelow(s.key.view(), key); });
}

// Backslashes are doubled so that C:\new does not come back with a line break in place of \n. Real
// line breaks are escaped because Parse works line by line.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Reads a quoted text at pos; false when it is not one.
bool Unquote(std::string_view line, std::size_t& pos, std::string& out) {
  // Leaves pos where it was when there is no opening quote, so Parse can try "dword:" at the same
  // place.
  if (pos >= line.size() || line[pos] != '"') return false;
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c == '\\' && pos + 1 < line.size()) {
      c = line[++pos];
      out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    } else {
      out += c;
    }
  }
  return false;
}

void Parse(const std::string& text, RegistryStore::Contents& contents) {
  std::istringstream in(text);
  std::string line;
  // Points into the sections vector, which grows only at a header line, where this pointer is set
  // anew.
  RegistryStore::Contents::Section* section = nullptr;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Comments and lines that do not parse are not kept in Contents, so the next change writes the
    // file without them.
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      // The last bracket closes the header, so "[A]B]" names the key "A]B"; with no closing
      // bracket the rest of the line is the key.
      std::size_t close = line.rfind(']');
      std::string key = NormalKey(line.substr(1, close == std::string::npos || close == 0 ? std::string::npos : close - 1).c_str());
      section = key.empty() ? nullptr : &contents.FindOrAdd(key);
      continue;
    }
    if (!section) continue;  // values before any key have no home
    std::size_t pos = 0;
    std::string name;
    if (line[0] == '@') {
      pos = 1;
    } else if (!Unquote(line, pos, name)) {
      continue;
    }
    if (pos >= line.size() || line[pos] != '=') continue;
    ++pos;
    RegistryStore::Value value;
    std::string data;
    if (Unquote(line, pos, data)) {
      value.type = RegistryStore::string;
      value.text = CString(std::move(data));
    } else if (line.compare(pos, 6, "dword:") == 0) {
      value.type = RegistryStore::integer;
      value.number = static_cast<DWORD>(std::strtoul(line.c_str() + pos + 6, nullptr, 16));
    } else {
      continue;
    }
    auto& entries = section->entries;
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return CompareNoCase(e.name.view(), name) == 0; });
    // For a name given twice the later value wins but stays in the first one's place.
    if (it != entries.end()) it->value = value;
    else entries.push_back({CString(name), value});
  }
}

std::string Format(const RegistryStore::Contents& contents) {
  std::string out;
  for (const auto& section : contents.sections) {
    if (!out.empty()) out += '\n';
    // Written even for a section without entries, as that is how a key made by CreateKey lasts.
    out += "[" + section.key.str() + "]\n";
    for (const auto& entry : section.entries) {
      out += entry.name.IsEmpty() ? std::string("@") : Quote(entry.name.view());
      out += '=';
      if (entry.value.type == RegistryStore::integer) out += FormatText("dword:%08x", entry.value.number);
      else out += Quote(entry.value.text.view());
      out += '\n';
    }
  }
  return out;
}

// The whole file and its status as read; the error number when it could not be read.
int ReadWholeFile(const CString& path, std::string& text, struct stat& st) {
  if (int e = fault_points::Pass(fault_points::readOpen, path)) return e;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  // The status comes from the open descriptor, not the path, so the stamp belongs to the file
  // being read even if another writer replaces it meanwhile.
  int error = fstat(fd, &st) == 0 ? 0 : errno;
  char buffer[65536];
  while (error == 0) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
    else if (n == 0) break;
    else if (errno != EINTR) error = errno;
  }
  ::close(fd);
  return error;
}

void TakeStamp(RegistryStore::Contents& contents, const struct stat& st) {
  contents.modified = st.st_mtim;
  contents.size = st.st_size;
  contents.inode = st.st_ino;
}

}  // namespace

// Reads nothing yet; the first operation finds contents_ null and loads the file.
RegistryStore::RegistryStore(const char* filePath) : path_(NormalizePath(filePath)) {}

// Defined here because unique_ptr can delete Contents only where that type is complete.
RegistryStore::~RegistryStore() = default;

CString RegistryStore::GetFilePath() const {
  std::lock_guard lock(mutex_);
  return path_;
}

void RegistryStore::SetFilePath(const char* filePath) {
  std::lock_guard lock(mutex_);
  path_ = NormalizePath(filePath);
  contents_.reset();
  unreadable_ = false;
}

CFileException RegistryStore::GetLastError() const {
  std::lock_guard lock(mutex_);
  return lastError_;
}

// Leaves contents_ non-null even on failure, holding the earlier values or none, so callers may
// use it without testing the result.
bool RegistryStore::Refresh() {
  const CString resolved = ResolvePath(path_);
  struct stat st;
  const bool present = ::stat(resolved, &st) == 0;
  const int missing = present ? 0 : errno;
  if (contents_ && !unreadable_ && present && st.st_mtim.tv_sec == contents_->modified.tv_sec &&
      st.st_mtim.tv_nsec == contents_->modified.tv_nsec && st.st_size == contents_->size && st.st_ino == contents_->inode)
    return true;
  if (contents_ && !unreadable_ && !present && contents_->size < 0) return true;
  if (!contents_) {
    contents_ = std::make_unique<Contents>();
    RemoveStaleWorkFiles(FinalTarget(resolved));
  }
  std::string text;
  // A missing file or folder counts as an empty registry, not as an error; any other failure of
  // stat makes the store unreadable.
  const int error = present ? ReadWholeFile(resolved, text, st) : missing == ENOENT || missing == ENOTDIR ? 0 : missing;
  // A file that is there but could not be read holds values this store does not know: until it
  // is read, no change is written over it.
  unreadable_ = error != 0;
  if (unreadable_) {
    // Kept apart from lastError_, so a query that cannot read does not replace the cause of the
    // last failed write.
    readError_.SetFromOsError(error, path_);
    return false;
  }
  auto fresh = std::make_unique<Contents>();
  Parse(text, *fresh);
  if (present) TakeStamp(*fresh, st);
  contents_ = std::move(fresh);
  return true;
}

bool RegistryStore::Store(const Contents& changed) {
  if (unreadable_) {
    lastError_ = readError_;
    return false;
  }
  std::string text = Format(changed);
  CString folder = PathFolderPart(path_);
  int osError = 0;
  if (!folder.IsEmpty() && !CreateFolders(folder, &osError)) {
    lastError_.SetFromOsError(osError, path_);
    return false;
  }
  // On failure contents_ is still untouched and goes on matching the old file.
  if (!ReplaceFileContents(path_, text.data(), text.size(), &lastError_)) return false;
  *contents_ = changed;
  struct stat st;
  // Stamping the new file spares the next Refresh from reading back this store's own write.
  if (::stat(ResolvePath(path_), &st) == 0) TakeStamp(*contents_, st);
  return true;
}

bool RegistryStore::Change(bool unchanged, const std::function<bool(Contents&)>& edit) {
  std::lock_guard lock(mutex_);
  // Other programs write the file too: the read, the change and the write are one turn.
  const FolderLock turn(PathFolderPart(ResolvePath(path_)));
  // Has to come after the folder lock, or the copy could lack another program's latest change and
  // wipe it out. A failed read is left for Store to refuse.
  Refresh();
  Contents changed = *contents_;
  if (!edit(changed)) return unchanged;
  return Store(changed);
}

bool RegistryStore::KeyExists(const char* key) {
  std::string k = NormalKey(key);
  std::lock_guard lock(mutex_);
  Refresh();
  return !k.empty() && HasKey(*contents_, k);
}

bool RegistryStore::CreateKey(const char* key) {
  std::string k = NormalKey(key);
  if (k.empty()) return false;
  return Change(true, [&](Contents& changed) {
    // A key that exists only through a subkey gets no section: with "A\B" present, creating "A"
    // writes nothing, and deleting "A\B" later makes "A" vanish too.
    if (HasKey(changed, k)) return false;
    changed.FindOrAdd(k);
    return true;
  });
}

bool RegistryStore::DeleteKey(const char* key) {
  std::string k = NormalKey(key);
  if (k.empty()) return false;
  return Change(false, [&](Contents& changed) {
    auto& sections = changed.sections;
    auto gone = std::remove_if(sections.begin(), sections.end(),
                               [&](const Contents::Section& s) { return IsAtOrBelow(s.key.view(), k); });
    if (gone == sections.end()) return false;
    sections.erase(gone, sections.end());
    return true;
  });
}

bool RegistryStore::GetValue(const char* key, const char* name, Value& value) {
  std::string k = NormalKey(key);
  std::string_view n(name ? name : "");
  std::lock_guard lock(mutex_);
  Refresh();
  // Wants the key's own section; a key that exists only through its subkeys has no values.
  const Contents::Section* s = contents_->Find(k);
  if (!s) return false;
  for (const auto& e : s->entries) {
    if (CompareNoCase(e.name.view(), n) != 0) continue;
    value = e.value;
    return true;
  }
  return false;
}

namespace {

// Sets the value; false when it already held exactly that.
bool SetIn(RegistryStore::Contents& changed, const std::string& key, std::string_view name, const RegistryStore::Value& value) {
  auto& entries = changed.FindOrAdd(key).entries;
  for (auto& e : entries) {
    if (CompareNoCase(e.name.view(), name) != 0) continue;
    // Reports no change, which spares a write of the whole file. A section just added by FindOrAdd
    // has no entries, so this return never leaves a new one behind.
    if (e.value.type == value.type && e.value.text == value.text && e.value.number == value.number) return false;
    e.value = value;
    return true;
  }
  entries.push_back({CString(name), value});
  return true;
}

bool RemoveIn(RegistryStore::Contents& changed, const std::string& key, std::string_view name) {
  RegistryStore::Contents::Section* s = changed.Find(key);
  if (!s) return false;
  auto& entries = s->entries;
  auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return CompareNoCase(e.name.view(), name) == 0; });
  if (it == entries.end()) return false;
  // The section stays even when its last value goes, so the key still exists.
  entries.erase(it);
  return true;
}

}  // namespace

bool RegistryStore::SetString(const char* key, const char* name, const char* text) {
  return UpdateValues(key, {{CString(name), Value{string, CString(text), 0}}}, {});
}

bool RegistryStore::SetInteger(const char* key, const char* name, DWORD number) {
  return UpdateValues(key, {{CString(name), Value{integer, CString(), number}}}, {});
}

bool RegistryStore::DeleteValue(const char* key, const char* name) {
  std::string k = NormalKey(key);
  return Change(false, [&](Contents& changed) { return RemoveIn(changed, k, name ? name : ""); });
}

bool RegistryStore::UpdateValues(const char* key, const std::vector<std::pair<CString, Value>>& set,
                                 const std::vector<CString>& removed) {
  std::string k = NormalKey(key);
  if (k.empty()) return false;
  // Values that already are as asked count as success, hence true without a write.
  return Change(true, [&](Contents& changed) {
    bool any = false;
    // SetIn stands before "|| any" so that it runs for every value; the other way round, the first
    // change would skip the rest.
    for (const auto& [name, value] : set) any = SetIn(changed, k, name.view(), value) || any;
    // Runs after the sets, so a name in both lists ends up removed.
    for (const CString& name : removed) any = RemoveIn(changed, k, name.view()) || any;
    return any;
  });
}

std::vector<CString> RegistryStore::GetValueNames(const char* key) {
  std::string k = NormalKey(key);
  std::lock_guard lock(mutex_);
  Refresh();
  std::vector<CString> names;
  if (const Contents::Section* s = contents_->Find(k))
    for (const auto& e : s->entries) names.push_back(e.name);
  return names;
}

CString DefaultRegistryFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // A relative path is ignored, as the XDG base directory rules ask.
  if (config && config[0] == '/') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home ? home : "") + "/.config";
  }
  return CString(base + "/skorvelan/registry.ini");
}

RegistryStore& Registry() {
  // Built on the first call, which is when the environment is read; C++ makes this initialization
  // happen once even with several threads.
  static RegistryStore store(DefaultRegistryFile());
  return store;
}

void SetRegistryFile(const char* path) {
  CString chosen(path);
  Registry().SetFilePath(chosen.IsEmpty() ? DefaultRegistryFile() : chosen);
}

}  // namespace platform
