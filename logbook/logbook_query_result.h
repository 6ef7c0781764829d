#pragma once
// FLogbookQueryResult: one statistics query over a logbook, run by its constructor: a row per
// value of the group field, a totals row, and every entry that passes all filters totalled into
// its row's cell and the totals row's. Entries whose group or split texts match no row or column
// are left out of the table, totals included. The value lists of the columns are read from the
// logbook once per query (it cannot change meanwhile). The query shows its progress on the work
// progress it is given.
#include <map>

#include "foundation/date.h"
#include "foundation/integer_list.h"
#include "foundation/pointer_list.h"
#include "foundation/string_list.h"

class CReportHeadings;
class CRowDefinition;
class FLogbook;
class FLogbookEntry;
class FReportCell;
class FWorkProgress;

class FLogbookQueryResult : public FObject {
 public:
  // Copies the field lists, takes every filter over (the list is left empty) and runs the query
  // over the logbook the caller gives (none: no rows).
  FLogbookQueryResult(const FIntegerList& splitFields, int groupField, const FIntegerList& valueFields,
                      FObjectList& filters, const CString& name, FLogbook* logbook, FWorkProgress& progress);
  ~FLogbookQueryResult() override;

  void AddRow(const CString& value);
  // Nothing for no entry, or one that finds no row.
  void AddEntry(const FLogbookEntry* entry);
  // The first row named by the entry's text of the group field (exact case).
  CRowDefinition* FindRow(const FLogbookEntry* entry) const;
  // An engine cell for the Engine Summary, else a flight series.
  FReportCell* CreateCell();

  // One four-digit text per year of the period; a missing bound is the logbook's first or last
  // entry date. Empty without a logbook.
  FStringList GetYears() const;
  // The first on-or-after (start) or on-or-before (end) filter's date; undefined without one.
  FDate GetStartDate() const;
  FDate GetEndDate() const;
  CString GetGroupHeading() const;
  CString GetGroupSample() const;
  FIntegerList GetSplitFields() const { return splitFields_; }
  FIntegerList GetValueFields() const { return valueFields_; }
  const FIntegerList& GetSplitFieldList() const { return splitFields_; }
  const FIntegerList& GetValueFieldList() const { return valueFields_; }
  // The values of a split field: the years of the period, else the logbook's distinct values.
  FStringList GetColumnValues(int field);

  // The rows' lines, a row's name then a tab and a total per leaf and value field.
  FStringList GetRowLines() const;

  const CString& GetName() const { return name_; }
  int GetGroupField() const { return groupField_; }
  CReportHeadings* GetTotalsRow() const { return totals_; }
  FObjectList& GetRows() { return rows_; }
  FObjectList& GetFilters() { return filters_; }
  FLogbook* GetLogbook() const { return logbook_; }

 private:
  // The first date of a filter of the kind; undefined without one.
  FDate FilterDate(int kind) const;
  const FStringList& LogbookValues(int field);

  CString name_;
  CReportHeadings* totals_ = nullptr;  // owned
  FIntegerList splitFields_;
  FObjectList rows_;
  int groupField_;
  FIntegerList valueFields_;
  FObjectList filters_;
  FLogbook* logbook_;  // not owned
  bool engineCells_ = false;
  std::map<int, FStringList> valueCache_;
  std::map<CString, CRowDefinition*> rowsByName_;
};
