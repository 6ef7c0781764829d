#pragma once
// FLogbook: the pilot's logbook, a record table of 142-byte entries keyed by their eight date
// digits, kept in a logbook file ("lbk", type 9) that every change is written to at once. So
// far: the file's creation and load, and the browse position that inserts move along.
#include "storage/record_table.h"

class FStringList;

class FLogbook : public FRecordTable {
 public:
  static constexpr LONG kRecordLength = 142;

  explicit FLogbook(const CString& path);
  ~FLogbook() override = default;

  WORD GetKeyCode() const override { return 1; }
  CString GetDefaultHighKey() const override { return "99991231"; }
  FRecordBlock* MakeBlock(const FRecordBlock* templateBlock, LONG position) override;

  // A new logbook file of the table (one empty record block when it has none).
  virtual BOOL CreateFile();
  int Save() override { return 0; }
  // The table from the logbook file, with the progress display; false when the file cannot be
  // opened or read.
  int Load() override;

  // The record number of the first record that is not a type summary; 0 when there is none.
  LONG GetFirstEntryNumber();
  // The distinct glider types of all records, type summaries included; the distinct glider
  // numbers of the entries. Exact comparison, in ascending byte order (an empty value first).
  FStringList GetGliderTypes();
  FStringList GetGliderNumbers();

  // The logbook browser's remembered top record and selection; keep makes the next reset only
  // clear the flag.
  void SetBrowsePosition(LONG topRecord, LONG selection, BOOL keep);
  void ResetBrowsePosition();
  // The document's close of its contents resets the counters inserts move along.
  void ResetInsertCounts() { ResetBrowsePosition(); }
  LONG GetBrowseTop() const { return browseTop_; }
  LONG GetBrowseSelection() const { return browseSelection_; }

 private:
  LONG browseTop_ = 0;
  LONG browseSelection_ = 0;
  BOOL keepBrowsePosition_ = FALSE;
};
