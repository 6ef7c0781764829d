#pragma once
// The kinds of logbook statistics report offered to the pilot, by id (ReportKind): the five
// summaries, and the full list that adds the three detail reports. Each kind fixes the field
// that makes its rows, the fields that split its columns (outermost first) and the fields that
// every cell totals; an unknown kind has the root as its group field and nothing else.
#include "foundation/integer_list.h"
#include "foundation/item_list.h"

namespace ReportKind {
inline constexpr int kTypeSummary = 0;
inline constexpr int kSiteSummary = 1;
inline constexpr int kInstructingSummary = 2;
inline constexpr int kMonthlySummary = 3;
inline constexpr int kEngineSummary = 4;
inline constexpr int kTypeDetail = 5;
inline constexpr int kSiteDetail = 6;
inline constexpr int kInstructingDetail = 7;
}  // namespace ReportKind

class FSummaryReportList : public FItemList {
 public:
  FSummaryReportList();

 protected:
  // The kinds from first to last, named from the string table.
  void AddKinds(int first, int last);
};

class FFullReportList : public FSummaryReportList {
 public:
  FFullReportList();
};

int GetReportGroupField(int kind);
FIntegerList GetReportSplitFields(int kind);
FIntegerList GetReportValueFields(int kind);
// Instructing reports count only entries flagged instructing.
bool IsInstructingReport(int kind);
