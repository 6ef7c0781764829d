/*
 * Maps a report kind to the fields that make its rows, split its columns and fill its cells, and
 * names the kinds for selection lists. One table indexed by kind id answers the three field
 * getters, which fall back to the root or an empty list when the id is out of range. The full list
 * builds on the summary list, whose constructor has already added kinds 0 to 4 when the derived
 * one adds 5 to 7.
 */
#include "logbook/report_kinds.h"

#include "logbook/logbook_field_ids.h"
#include "logbook/string_ids.h"
#include "messages/str_build.h"

namespace {

// Slots a kind does not use hold kNoField, which PresentFields drops.
struct ReportKindFields {
  int group;
  LONG split[2];
  LONG values[3];
};

constexpr LONG kNoField = kIntegerAbsent;
// The row's position is its ReportKind id, so rows cannot be moved or inserted without renumbering
// the kinds and their names. Row 5, for example, groups by glider type and splits by launch type,
// then crew capacity.
constexpr ReportKindFields kReportKindFields[] = {
    {LogbookFieldId::kGliderType,
     {LogbookFieldId::kCrewCapacity, kNoField},
     {LogbookFieldId::kFlightCount, LogbookFieldId::kDuration, LogbookFieldId::kDistance}},
    {LogbookFieldId::kLaunchSite,
     {LogbookFieldId::kCrewCapacity, kNoField},
     {LogbookFieldId::kFlightCount, LogbookFieldId::kDuration, LogbookFieldId::kDistance}},
    {LogbookFieldId::kGliderType,
     {kNoField, kNoField},
     {LogbookFieldId::kFlightCount, LogbookFieldId::kDuration, LogbookFieldId::kDistance}},
    {LogbookFieldId::kMonth,
     {LogbookFieldId::kYear, kNoField},
     {LogbookFieldId::kFlightCount, LogbookFieldId::kDuration, LogbookFieldId::kDistance}},
    {LogbookFieldId::kMonth,
     {LogbookFieldId::kYear, kNoField},
     {LogbookFieldId::kEngineStarts, LogbookFieldId::kEngineDuration, kNoField}},
    {LogbookFieldId::kGliderType,
     {LogbookFieldId::kLaunchType, LogbookFieldId::kCrewCapacity},
     {LogbookFieldId::kFlightCount, LogbookFieldId::kDuration, LogbookFieldId::kDistance}},
    {LogbookFieldId::kLaunchSite,
     {LogbookFieldId::kLaunchType, LogbookFieldId::kCrewCapacity},
     {LogbookFieldId::kFlightCount, LogbookFieldId::kDuration, LogbookFieldId::kDistance}},
    {LogbookFieldId::kGliderType,
     {LogbookFieldId::kLaunchType, kNoField},
     {LogbookFieldId::kFlightCount, LogbookFieldId::kDuration, LogbookFieldId::kDistance}},
};
constexpr int kReportKindCount = static_cast<int>(sizeof kReportKindFields / sizeof kReportKindFields[0]);

const ReportKindFields* FindReportKind(int kind) {
  return kind >= 0 && kind < kReportKindCount ? &kReportKindFields[kind] : nullptr;
}

// Keeps the order of the used slots: the values of kind 4 are two fields and kNoField, which gives
// a list of two.
FIntegerList PresentFields(const LONG* values, int count) {
  FIntegerList list;
  for (int k = 0; k < count; ++k)
    if (values[k] != kNoField) list.AddValue(values[k]);
  return list;
}

}  // namespace

FSummaryReportList::FSummaryReportList() { AddKinds(ReportKind::kTypeSummary, ReportKind::kEngineSummary); }

void FSummaryReportList::AddKinds(int first, int last) {
  // The names must lie in the string table in id order: kind 4 loads 40900 + 4 = 40904.
  for (int kind = first; kind <= last; ++kind)
    AddItem(kind, StrLoad(kIdsReportKindNames + static_cast<UINT>(kind)), FALSE);
}

FFullReportList::FFullReportList() { AddKinds(ReportKind::kTypeDetail, ReportKind::kInstructingDetail); }

int GetReportGroupField(int kind) {
  const ReportKindFields* fields = FindReportKind(kind);
  return fields ? fields->group : LogbookFieldId::kRoot;
}

FIntegerList GetReportSplitFields(int kind) {
  const ReportKindFields* fields = FindReportKind(kind);
  return fields ? PresentFields(fields->split, 2) : FIntegerList();
}

FIntegerList GetReportValueFields(int kind) {
  const ReportKindFields* fields = FindReportKind(kind);
  return fields ? PresentFields(fields->values, 3) : FIntegerList();
}

bool IsInstructingReport(int kind) {
  return kind == ReportKind::kInstructingSummary || kind == ReportKind::kInstructingDetail;
}
