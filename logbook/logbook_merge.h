#pragma once
// Logbook > File > Merge: the flights and previous experience of another logbook file or of a
// CSV file with a heading line, added to the open logbook. Every flight becomes a new entry (a
// source merged twice gives its flights twice); type summaries add into the stored group of
// their glider type or make a new one. The merge is one change of the logbook: a fatal failure
// (a full disk, a summary that cannot be stored) or a program ended part way leaves the logbook
// as it was, in memory and in its file. Its warnings and questions go to the sink it is given,
// its progress to the progress given; a linked recorder file is imported by the document given
// (none: the link fails).
#include <memory>
#include <vector>

#include "foundation/definition_list.h"
#include "foundation/dword_list.h"
#include "foundation/import_status.h"
#include "foundation/item.h"
#include "foundation/string_list.h"
#include "storage/record_table.h"

class FFieldList;
class FReportSink;
class FWorkProgress;
class FLogbook;
class FLogbookDocument;
class FLogbookEntry;
class FTextFile;
class FTypeExperienceSummary;

class FLogbookMerge : public FItem {
 public:
  // Record-format field numbers the merge names.
  enum Field { kFlags = 3, kDate = 4, kCount = 5, kDuration = 6, kCrew = 7, kType = 8, kNumber = 9,
               kSite = 11, kLaunch = 12, kDistance = 13, kFlightFile = 16 };

  FLogbookMerge(FLogbook* target, const CString& sourcePath, FLogbookDocument* document, FReportSink& reports,
                FWorkProgress& progress);
  ~FLogbookMerge() override;
  FLogbookMerge(const FLogbookMerge&) = delete;
  FLogbookMerge& operator=(const FLogbookMerge&) = delete;

  // The merge; its seven counts appended to the list: type summaries inserted, updated, 0,
  // entries inserted, file links, errors, warnings.
  void DoMerge(FDWORDList& counts);

  const FImportStatus& GetStatus() const { return status_; }

 private:
  struct Column {
    LONG field = 0;           // 0: not merged
    FStringList conversion;   // empty, unit, picture
  };

  BOOL MergeCSV();
  BOOL MergeLogbook();
  // False when the merge is to end (a Cancel, or no heading recognised).
  BOOL MapColumns();
  // The line, decoded, into the current line; false at the end of the file.
  BOOL ReadSourceLine(FTextFile& file);
  // The current line's fields, held by index so that reading a row costs its length.
  std::vector<CString> SplitCurrentLine() const;
  BOOL SetValue(FLogbookEntry* entry, int column, const std::vector<LONG>& required, const std::vector<LONG>& flagged);
  void LinkFlightFile(FLogbookEntry* entry, const CString& value);
  BOOL CheckRequiredColumns(const CString& fieldNames, UINT nounId);
  BOOL CheckExpectedColumns(const CString& fieldNames, UINT nounId);
  BOOL HasColumnFor(const CString& fieldName) const;
  int FindColumn(LONG field) const;
  BOOL CollectSummary(std::unique_ptr<FLogbookEntry> record);
  BOOL MergeSummaries();
  void ShowFatal(const CString& what) const;
  // The merge's change kept when nothing was fatal; otherwise undone, with its counts cleared.
  void Conclude(FRecordTable::ChangeTogether& together);

  FLogbook* target_;
  FLogbookDocument* document_;
  FReportSink& reports_;
  FWorkProgress& progress_;
  const FFieldList* format_ = nullptr;
  FDefinitionList fieldMap_;
  FImportStatus status_;
  FItem currentLine_;
  std::vector<CString> row_;
  std::vector<CString> headings_;
  std::vector<Column> columns_;
  std::vector<std::unique_ptr<FTypeExperienceSummary>> summaries_;
  BOOL fatal_ = FALSE;
  LONG browseTop_ = 0;
  LONG browseSelection_ = 0;
};
