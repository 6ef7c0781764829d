#pragma once
// FLogbookReport: a statistics query result as a printable text document: the period line,
// one heading paragraph per level of column groups, the value headings, the rows and the totals.
// Printed pages carry the logbook's path as their margin text, and a report wider than the page
// is cut between its columns.
#include "foundation/pointer_list.h"
#include "ui/text_document.h"

class FLogbookQueryResult;
class FReportDataParagraph;
class FReportHeadingParagraph;

class FLogbookReport : public FTextDocument {
 public:
  // Builds every paragraph from the query (not owned), which must outlive the report.
  explicit FLogbookReport(FLogbookQueryResult* query);
  ~FLogbookReport() override;

  // The logbook's full path; empty without one.
  CString GetLogbookPath() const;
  CString GetFooterText() const override { return GetLogbookPath(); }
  // The tab stops of the first level heading, or of the value headings without levels.
  FIntegerList* GetColumnBoundaries(CDC* dc) override;
  FIntegerList* GetColumnStops(CDC* dc) { return GetColumnBoundaries(dc); }

  // "Period: 01/01/15 - 31/12/15" and the filters' descriptions; only for a query with filters.
  void AddPeriodParagraph();

  FPointerList& GetLevelHeadings() { return levelHeadings_; }
  FReportHeadingParagraph* GetValueHeadings() const { return valueHeadings_; }
  FReportDataParagraph* GetRows() const { return rows_; }
  FReportDataParagraph* GetTotals() const { return totals_; }

 private:
  FLogbookQueryResult* query_;  // not owned
  FPointerList levelHeadings_;  // not owning: the document owns its paragraphs
  FReportHeadingParagraph* valueHeadings_ = nullptr;
  FReportDataParagraph* rows_ = nullptr;
  FReportDataParagraph* totals_ = nullptr;
};
