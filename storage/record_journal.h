#pragma once
// FRecordJournal: the rollback journal of a record table's file while one change of the table
// (an insert, a replace, a delete, or a merge made one change) is under way. Before a write
// replaces bytes the file held when the change began, those bytes go to "<file>-journal" and
// are flushed to the disk; only then is the file written. The change's end flushes the file and
// empties the journal (the commit); a failed change puts the old bytes back and cuts the file to
// its old length. A journal left by a program that ended part way is rolled back when the file
// is next opened. So a change that spans blocks is in the file whole or not at all, and the
// file keeps its stored format. The owner holds the journal open and locked: a journal that
// cannot be taken belongs to a change still under way.
#include <map>
#include <string>

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/sys/file.h"

class FBlockedFile;
class FFile;

class FRecordJournal {
 public:
  // The journal of the file at the path, its messages naming shownPath (the path when empty);
  // nothing is written until the first Keep.
  explicit FRecordJournal(const CString& path, const CString& shownPath = CString());
  // A journal neither committed nor rolled back stays on the disk, for the next open to roll back.
  ~FRecordJournal();
  FRecordJournal(const FRecordJournal&) = delete;
  FRecordJournal& operator=(const FRecordJournal&) = delete;

  static CString PathFor(const CString& path) { return path + "-journal"; }

  // The file the change writes through (open for update); the first one gives the length the
  // change started from. The file tells its journal before each write, and goes on Close.
  void Attach(FBlockedFile* file);
  void Detach(const FBlockedFile* file);
  // Keeps the bytes at the position that the file held when the change began, each once, and
  // flushes them to the disk; the file's position is left at the position. 0 on failure (shown).
  BOOL Keep(FFile& file, LONGLONG position, int count);
  // Whether the journal holds anything to roll back.
  bool HasEntries() const { return journal_.IsOpen(); }

  // The file through to the disk, then the journal emptied and removed. A failed flush rolls
  // the change back; 0 then (shown).
  BOOL Commit();
  // The kept bytes back into the file, the file cut to its old length and the journal removed.
  // 0 when the file could not be restored (shown); the journal then stays for the next open.
  BOOL RollBack();

  // What Recover found.
  enum Recovery { kNoJournal, kRolledBack, kBusy, kFailed };
  // Rolls back a journal left beside the file, which is open for update (its lock held). kBusy:
  // the journal belongs to a change under way elsewhere and is left alone.
  static Recovery Recover(platform::CFile& data, const CString& path);

 private:
  // The kept bytes written back through the handle, which is cut to the journal's length.
  static BOOL Apply(const std::string& journal, platform::CFile& data);
  BOOL ReportFailure(const platform::CFileException& cause) const;
  BOOL RemoveJournal();
  BOOL WithData(BOOL (FRecordJournal::*work)(platform::CFile& data));
  BOOL FlushData(platform::CFile& data);
  BOOL RestoreData(platform::CFile& data);

  CString path_;
  CString shownPath_;
  CString journalPath_;
  LONGLONG length_ = -1;
  FBlockedFile* attached_ = nullptr;
  platform::CFile journal_;
  // The ranges kept so far, start to end.
  std::map<LONGLONG, LONGLONG> kept_;
};
