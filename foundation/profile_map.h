#pragma once
// The profile: an INI-style settings file of "[SECTION]" headers and "key = value" lines, held
// in memory as sections of keys. The file is read once by Load; from then on the map is the
// only copy the system reads, and every change rewrites the whole file at once.
//
// Section names and keys are exact (case kept). Sections and keys are written in the order
// they were first added (insertion order). A file is replaced whole: the new text goes to a
// work file beside it that is renamed over it only once complete, so a failed write leaves the
// old file as it was; the change stays in force in memory either way. Other programs save the
// file too (a second copy, the setup): a save takes turns with them, and when the file changed
// since this map read it, reads it again and puts only this map's own changes over it, so
// neither loses the other's settings.
//
// Loading never drops settings on account of a stray line: keys under an empty header "[]"
// are ignored like those before the first header and reading goes on, and a section given
// twice is one section whose later values win. A file that exists but could not be read
// is never replaced from the map, which holds none of its settings.
//
// A map drawing thread reads settings while the user-interface thread writes them: the map has
// a reader/writer lock of its own, held only inside its operations and never while any other
// lock is taken or a message shown, so it is always the innermost lock.
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/object.h"
#include "foundation/string_map.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/sys/file_stamp.h"

namespace platform {
class CFileException;
class CStdioFile;
}
class FStringList;
class FTextFile;

// The keys of one section.
class FProfileSection : public FStringMap {
 public:
  // Both trimmed; an empty key is ignored. The key as trimmed (empty when ignored).
  CString SetTrimmed(const CString& key, const CString& value);
  // Reads key lines up to the next header or the end of the file. TRUE with the header's
  // name (possibly empty) in nextHeader; FALSE at the end of the file.
  BOOL Read(FTextFile& file, CString& nextHeader);
  // The next header's name; empty at the end (and at an empty header).
  CString Read(FTextFile& file);
  // The header, a "key = value" line per key and the closing line of two blanks, each with
  // the text file's line end; FALSE as soon as a line cannot be written.
  BOOL Write(platform::CStdioFile& file, const CString& name) const;
};

class FProfileMap : public FObject {
 public:
  FProfileMap() = default;
  ~FProfileMap() override;
  FProfileMap(const FProfileMap&) = delete;
  FProfileMap& operator=(const FProfileMap&) = delete;

  // Reads the file at path into the map (emptied first). A missing file gives an empty map
  // (E0700 shown when showMissing); 0 when the file cannot be read.
  BOOL Load(const CString& path, BOOL showMissing);
  // Rewrites the file from the map; 1 without writing while the map has no path, 0 without
  // writing while the file that Load could not read is there.
  BOOL Save();

  CString GetString(const CString& section, const CString& key, const CString& fallback) const;
  DWORD GetDword(const CString& section, const CString& key, DWORD fallback) const;
  // Set the key (making the section when needed) and save. A setting that would not read back
  // as written (a line break in its names or value, "=" in its key, or a line longer than the
  // reader takes) is refused with E0702 and changes nothing.
  BOOL WriteString(const CString& section, const CString& key, const CString& value);
  BOOL WriteDword(const CString& section, const CString& key, DWORD value);
  BOOL HasKey(const CString& section, const CString& key) const;

  FProfileSection* FindSection(const CString& name) const;
  BOOL HasSection(const CString& name) const;
  // Takes ownership: stored under a non-empty name (replacing and deleting a section held
  // under it), deleted for an empty name.
  void AddSection(const CString& name, std::unique_ptr<FProfileSection> section);
  void GetSectionNames(FStringList& names) const;
  // Empties the section (it stays, and is still written) and saves.
  BOOL ClearSection(const CString& name);

  const CString& GetPath() const { return path_; }
  int GetSectionCount() const { return static_cast<int>(sections_.size()); }

 private:
  friend class FProfileSectionCursor;
  using NamedSection = std::pair<CString, std::unique_ptr<FProfileSection>>;
  // Adds the keys of a section read from the file, merging a repeated section into the first.
  void TakeLoadedSection(const CString& name, std::unique_ptr<FProfileSection> section);
  // The same as FindSection and AddSection, for a caller that holds the lock.
  FProfileSection* FindHeldSection(const CString& name) const;
  void AddHeldSection(const CString& name, std::unique_ptr<FProfileSection> section);
  // Reports a failed save of the file with the coded message and its cause, naming the file. FALSE.
  BOOL ReportSaveError(UINT stringId, const platform::CFileException& cause) const;
  // The file, as last read or written, holds the setting with that value (both as a section
  // holds them, trimmed). The caller holds the lock.
  bool FileHoldsLocked(const CString& section, const CString& key, const CString& value) const;
  // Keeps the settings as the file now holds them, to tell this map's own changes from another
  // writer's (the caller holds the lock).
  void TakeBase();
  // Another writer changed the file since this map read or wrote it: its settings are read
  // again and this map's own changes since then put over them. FALSE when it cannot be read.
  BOOL TakeChangesOfOthers();

  CString path_;
  std::vector<NamedSection> sections_;  // in the order they were first added
  // Each section's place in sections_, so that a profile of many sections loads in step with
  // its size.
  std::unordered_map<std::string, std::size_t> sectionIndex_;
  BOOL unreadable_ = FALSE;
  // The file as last read or written, by its stamp and its settings.
  platform::FileStamp stamp_;
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> base_;
  mutable std::shared_mutex lock_;
};

// The application's profile; null while the application has none.
FProfileMap* GetApplicationProfile();

// The chart definitions file: a profile of its own run-time class.
class FChartProfileMap : public FProfileMap {};

// Walks a map's sections in their order.
class FProfileSectionCursor {
 public:
  explicit FProfileSectionCursor(const FProfileMap& map) : map_(map) {}
  BOOL Next();
  const CString& GetName() const { return name_; }
  FProfileSection* GetSection() const { return section_; }

 private:
  const FProfileMap& map_;
  std::size_t nextIndex_ = 0;
  CString name_;
  FProfileSection* section_ = nullptr;
};
