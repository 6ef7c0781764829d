#include "logbook/report_kinds.h"

#include "logbook/logbook_field_ids.h"
#include "logbook/string_ids.h"
#include "messages/str_build.h"

namespace {

struct KindFields {
  int group;
  LONG split[2];
  LONG values[3];
};

using namespace LogbookFieldId;
constexpr LONG kNone = kIntegerAbsent;
constexpr KindFields kKinds[] = {
    {kGliderType, {kCrewCapacity, kNone}, {kFlightCount, kDuration, kDistance}},
    {kLaunchSite, {kCrewCapacity, kNone}, {kFlightCount, kDuration, kDistance}},
    {kGliderType, {kNone, kNone}, {kFlightCount, kDuration, kDistance}},
    {kMonth, {kYear, kNone}, {kFlightCount, kDuration, kDistance}},
    {kMonth, {kYear, kNone}, {kEngineStarts, kEngineDuration, kNone}},
    {kGliderType, {kLaunchType, kCrewCapacity}, {kFlightCount, kDuration, kDistance}},
    {kLaunchSite, {kLaunchType, kCrewCapacity}, {kFlightCount, kDuration, kDistance}},
    {kGliderType, {kLaunchType, kNone}, {kFlightCount, kDuration, kDistance}},
};
constexpr int kKindCount = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);

const KindFields* FindKind(int kind) { return kind >= 0 && kind < kKindCount ? &kKinds[kind] : nullptr; }

FIntegerList Present(const LONG* values, int count) {
  FIntegerList list;
  for (int k = 0; k < count; ++k)
    if (values[k] != kNone) list.AddValue(values[k]);
  return list;
}

}  // namespace

FSummaryReportList::FSummaryReportList() { AddKinds(ReportKind::kTypeSummary, ReportKind::kEngineSummary); }

void FSummaryReportList::AddKinds(int first, int last) {
  for (int kind = first; kind <= last; ++kind) AddItem(kind, StrLoad(kIdsReportKindNames + static_cast<UINT>(kind)), FALSE);
}

FFullReportList::FFullReportList() { AddKinds(ReportKind::kTypeDetail, ReportKind::kInstructingDetail); }

int GetReportGroupField(int kind) {
  const KindFields* fields = FindKind(kind);
  return fields ? fields->group : kRoot;
}

FIntegerList GetReportSplitFields(int kind) {
  const KindFields* fields = FindKind(kind);
  return fields ? Present(fields->split, 2) : FIntegerList();
}

FIntegerList GetReportValueFields(int kind) {
  const KindFields* fields = FindKind(kind);
  return fields ? Present(fields->values, 3) : FIntegerList();
}

bool IsInstructingReport(int kind) {
  return kind == ReportKind::kInstructingSummary || kind == ReportKind::kInstructingDetail;
}
