#pragma once
// FLogbook: the pilot's logbook, a record table of 142-byte entries keyed by their eight date
// digits (equal dates keep the order they were added in), kept in a logbook file ("lbk", type 9)
// that every insert and replace writes to at once; there is no save. Type summaries (previous
// experience, three records per glider type) lead the table. Entries handed out are copies that
// the caller deletes; entries handed in are taken over.
#include <memory>

#include "storage/record_table.h"

class FLogbookCursor;
class FLogbookEntry;
class FStringList;
class FTypeExperienceSummary;
class FWorkProgress;

class FLogbook : public FRecordTable {
 public:
  static constexpr LONG kRecordLength = 142;
  // Results of MergeSummary.
  enum { kMergeInserted = 1, kMergeAdded = 3, kMergeFailed = -2 };

  explicit FLogbook(const CString& path);
  ~FLogbook() override;

  WORD GetKeyCode() const override { return 1; }
  // The date that stands for an open end of a date range.
  CString GetDefaultHighKey() const override { return GetEndDate(); }
  static CString GetEndDate() { return "99991231"; }
  FRecordBlock* MakeBlock(const FRecordBlock* templateBlock, LONG position) override;
  // A new entry of the record at the cursor (none on no record); withTexts also reads its two
  // texts from the file (without them when the file cannot be opened).
  FRecord* MakeRecord(const CTableCursor* cursor, int withTexts) override;

  // A new logbook file of the table (one empty record block when it has none).
  virtual BOOL CreateFile();
  int Save() override { return 0; }
  // The table from the logbook file, shown on the progress; false when the file cannot be opened
  // or read.
  int Load(FWorkProgress& progress);

  // Records by number (1 = first); null for 0 or past the end. The caller deletes them.
  FLogbookEntry* GetRecordAt(LONG recordNumber, BOOL withTexts);
  // The last record; null when there is none or it is a type summary.
  FLogbookEntry* GetLastEntry(BOOL withTexts);
  BOOL HasFlightFileAt(LONG recordNumber);
  // The record number of the first record that is not a type summary; 0 when there is none.
  LONG GetFirstEntryNumber();
  // Today's date when there is no such entry.
  CString GetFirstEntryDate();
  CString GetLastEntryDate();
  // "00000000" when there is no such record.
  CString GetEntryDate(LONG recordNumber);
  CString GetFlightFileAt(LONG recordNumber);

  // Stores the entry in key order, its texts and the changed blocks written at once; the browse
  // position follows the records it names.
  BOOL InsertEntry(std::unique_ptr<FLogbookEntry> entry);
  // Replaces the record at the table's cursor, or at the number: in place when the date is the
  // same, else moved to its new place. A failure leaves the table and the file as they were.
  BOOL ReplaceEntry(std::unique_ptr<FLogbookEntry> entry);
  BOOL ReplaceEntryAt(LONG recordNumber, std::unique_ptr<FLogbookEntry> entry);
  // Removes the record and writes the file.
  BOOL DeleteEntryAt(LONG recordNumber);

  // Value lists of report columns and filters, by identifier (1129, 1143, 1144, 1145, 1146,
  // 1150). Distinct values, exact comparison, ascending byte order (an empty value first).
  FStringList GetValues(int id);
  // Of all records, type summaries included.
  FStringList GetGliderTypes();
  // Of the entries only.
  FStringList GetGliderNumbers();
  FStringList GetLaunchSites();
  FStringList GetLaunchTypes();

  // Type summaries: all three records are stored or none. Insert refuses a glider type already
  // summarised (any case); replace refuses a summary lacking a role or a stored group that is not
  // three summary records of that type. Merge adds into the stored group of the type, or inserts
  // it (kMergeInserted, kMergeAdded, kMergeFailed).
  BOOL InsertSummary(std::unique_ptr<FTypeExperienceSummary> summary);
  BOOL ReplaceSummary(std::unique_ptr<FTypeExperienceSummary> summary);
  int MergeSummary(std::unique_ptr<FTypeExperienceSummary> summary);
  // The record number of the type's summary group; 0 when it has none.
  LONG FindSummary(const CString& gliderType);

  // The logbook browser's remembered top record and selection; keep makes the next reset only
  // clear the flag.
  void SetBrowsePosition(LONG topRecord, LONG selection, BOOL keep);
  void ResetBrowsePosition();
  // The document's close of its contents resets the counters inserts move along.
  void ResetInsertCounts() { ResetBrowsePosition(); }
  LONG GetBrowseTop() const { return browseTop_; }
  LONG GetBrowseSelection() const { return browseSelection_; }

  // The running-totals cursor the logbook positions for its own lookups.
  FLogbookCursor* GetTotalsCursor();

 private:
  // The distinct texts of a field of the records from the number on.
  FStringList DistinctValues(LONG from, int offset, int width);
  // The three roles stored at the numbers, or at new places in key order; on a failure the
  // records changed so far are restored.
  BOOL StoreSummaryRoles(FTypeExperienceSummary& summary, LONG at);

  std::unique_ptr<FLogbookCursor> totalsCursor_;
  LONG browseTop_ = 0;
  LONG browseSelection_ = 0;
  BOOL keepBrowsePosition_ = FALSE;
};
