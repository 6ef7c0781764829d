/*
 * Runs one statistics query inside the constructor and then answers from the finished table. The
 * set-up order matters: filters, cell kind and totals row come before the rows, because rows,
 * totals and cells are handed a pointer to this object and may ask it for years, columns and new
 * cells. A cursor then walks the logbook, and AddEntry sends each accepted entry to a row by its
 * group text and to a cell by its split fields. The later getters only read what that walk left
 * behind.
 */
#include "logbook/logbook_query_result.h"

#include <cstdlib>
#include <memory>

#include "foundation/decimal.h"
#include "logbook/column_definition.h"
#include "logbook/flight_set.h"
#include "logbook/logbook.h"
#include "logbook/logbook_cursor.h"
#include "logbook/logbook_entry.h"
#include "logbook/logbook_field_ids.h"
#include "logbook/report_cell.h"
#include "logbook/report_dictionary.h"
#include "logbook/report_filter.h"
#include "logbook/report_kinds.h"
#include "logbook/string_ids.h"
#include "messages/work_progress.h"

namespace {

int YearOfDigits(const CString& digits) { return std::atoi(digits.Left(4)); }

}  // namespace

FLogbookQueryResult::FLogbookQueryResult(const FIntegerList& splitFields, int groupField,
                                         const FIntegerList& valueFields, FObjectList& filters, const CString& name,
                                         FLogbook* logbook, FWorkProgress& progress)
    : name_(name),
      splitFields_(splitFields),
      groupField_(groupField),
      valueFields_(valueFields),
      logbook_(logbook) {
  // The filters come first: the years of the period columns are read from them.
  filters_.TakeAll(filters);
  const FFullReportList kinds;
  const FItem* kind = kinds.FindByName(name_, TRUE);
  // Must be known before the totals row is made, since CreateCell chooses by this flag; an
  // unlisted name gives flight series.
  engineCells_ = kind && kind->GetId() == ReportKind::kEngineSummary;
  totals_ = new CReportHeadings(this);
  if (!logbook_) return;
  const FStringList groups = GetColumnValues(groupField_);
  // With no group values no entry could find a row, so the logbook is not read and progress is
  // never begun, which keeps Begin and End paired.
  if (groups.IsEmpty()) return;
  progress.Begin(kIdsCollectingStatistics, 0);
  for (int k = 0; k < groups.GetCount(); ++k) AddRow(groups.GetAt(k));
  FLogbookCursor cursor(logbook_);
  while (cursor.Next()) {
    std::unique_ptr<FLogbookEntry> entry(cursor.GetEntry());
    // A damaged record (reported on load) counts nowhere.
    if (entry && FFlightSet::IsPlausibleRecord(entry->GetBytes()) && entry->PassesFilters(&filters_))
      AddEntry(entry.get());
  }
  progress.End();
}

FLogbookQueryResult::~FLogbookQueryResult() {
  delete totals_;
  filters_.RemoveAll();
  valueFields_.RemoveAll();
  rows_.RemoveAll();
}

// For a repeated value emplace keeps the older key, so the list gains a second row but entries go
// on reaching the first.
void FLogbookQueryResult::AddRow(const CString& value) {
  auto* row = new CRowDefinition(this, value);
  rows_.Add(row);
  rowsByName_.emplace(value, row);
}

CRowDefinition* FLogbookQueryResult::FindRow(const FLogbookEntry* entry) const {
  if (!entry) return nullptr;
  const auto found = rowsByName_.find(entry->GetTextById(groupField_));
  return found == rowsByName_.end() ? nullptr : found->second;
}

void FLogbookQueryResult::AddEntry(const FLogbookEntry* entry) {
  if (!entry || rows_.IsEmpty()) return;
  CRowDefinition* row = FindRow(entry);
  if (!row) return;
  FReportCell* cell = row->FindCell(entry, splitFields_);
  if (!cell) return;
  cell->Accumulate(entry);
  // Reached only once the row has taken the entry, so the totals row counts nothing that is absent
  // from the rows.
  if (FReportCell* total = totals_ ? totals_->FindCell(entry, splitFields_) : nullptr) total->Accumulate(entry);
}

FReportCell* FLogbookQueryResult::CreateCell() {
  if (engineCells_) return new FEngineCell(this);
  return new FFlightSeries(this);
}

FDate FLogbookQueryResult::FilterDate(int kind) const {
  for (int k = 0; k < filters_.GetCount(); ++k) {
    const auto* filter = dynamic_cast<const FFilter*>(filters_.GetAtOrNull(k));
    if (filter && filter->GetKind() == kind) return filter->GetDate();
  }
  return FDate();
}

FDate FLogbookQueryResult::GetStartDate() const { return FilterDate(FFilter::kOnOrAfter); }

FDate FLogbookQueryResult::GetEndDate() const { return FilterDate(FFilter::kOnOrBefore); }

FStringList FLogbookQueryResult::GetYears() const {
  FStringList years;
  if (!logbook_) return years;
  const FDate start = GetStartDate();
  const FDate end = GetEndDate();
  // Each bound falls back on the logbook separately. A start of 20161115 and an end of 20180203
  // give 2016, 2017 and 2018; a start year after the end year gives an empty list.
  const int first = YearOfDigits(start.IsDefined() ? start.GetDigits() : logbook_->GetFirstEntryDate());
  const int last = YearOfDigits(end.IsDefined() ? end.GetDigits() : logbook_->GetLastEntryDate());
  for (int year = first; year <= last; ++year)
    years.Append(FDecimal::FromInt(year, 0, CString(), "9999999990").GetString("0000"));
  return years;
}

CString FLogbookQueryResult::GetGroupHeading() const { return GetReportFieldHeading(groupField_); }

CString FLogbookQueryResult::GetGroupSample() const { return GetReportFieldSample(groupField_); }

// A std::map never moves its elements, so the returned reference stays valid while other fields
// are added. The caller must have checked logbook_ for null first, as GetColumnValues does.
const FStringList& FLogbookQueryResult::LogbookValues(int field) {
  auto found = valueCache_.find(field);
  if (found == valueCache_.end()) found = valueCache_.emplace(field, logbook_->GetValues(field)).first;
  return found->second;
}

FStringList FLogbookQueryResult::GetColumnValues(int field) {
  if (field == LogbookFieldId::kYear) return GetYears();
  if (!logbook_) return FStringList();
  return LogbookValues(field);
}

FStringList FLogbookQueryResult::GetRowLines() const {
  FStringList lines;
  // The cast is unchecked and relies on rows_ holding nothing but the CRowDefinition objects that
  // AddRow puts there.
  for (int k = 0; k < rows_.GetCount(); ++k) lines.Append(static_cast<CRowDefinition*>(rows_.GetAtOrNull(k))->GetRowText());
  return lines;
}
