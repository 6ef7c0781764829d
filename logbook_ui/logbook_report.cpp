/*
 * Turns a query result into the paragraphs of a text document, all in the constructor and in the
 * order they are to appear. The table paragraphs take their column samples from the same totals
 * row, which keeps their columns in line. The pointers kept to headings, rows and totals serve
 * later look-ups such as GetColumnBoundaries, and the query is read again for the logbook's path.
 */
#include "logbook_ui/logbook_report.h"

#include "foundation/date.h"
#include "foundation/integer_list.h"
#include "logbook/column_definition.h"
#include "logbook/logbook.h"
#include "logbook/logbook_query_result.h"
#include "logbook/report_filter.h"
#include "logbook_ui/report_paragraphs.h"
#include "logbook/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/str_build.h"
#include "ui/paragraph.h"

namespace {

constexpr LONG kReportDocumentId = 3;
constexpr int kPeriodIndent = 12;

CString PeriodDateText(const FDate& date) { return date.FormatDayMonthYear('/'); }

// The headings of a level's column groups (level 1 set off above the rest), the value fields'
// headings, and the totals row, each over the totals row's column samples.
FReportHeadingParagraph* MakeHeadingParagraph(const CReportHeadings& totals, int level) {
  return new FReportHeadingParagraph(totals.GetLevelSamples(level), totals.GetHeadingLine(level), level == 1 ? 40 : 0);
}

FReportHeadingParagraph* MakeValueHeadingParagraph(const CReportHeadings& totals) {
  return new FReportHeadingParagraph(totals.GetSampleTexts(), totals.GetValueHeadingLine(), 0);
}

FReportDataParagraph* MakeTotalsParagraph(const CReportHeadings& totals) {
  return new FReportDataParagraph(totals.GetSampleTexts(), FStringList::Of(totals.GetRowText()), 0, FALSE);
}

}  // namespace

FLogbookReport::FLogbookReport(FLogbookQueryResult* query)
    : FTextDocument(query ? query->GetName() : CString(), kReportDocumentId), query_(query) {
  // Without a query no paragraph is added, and without a totals row at most the period line; the
  // paragraph pointers then stay null.
  if (!query_) return;
  CReportHeadings* totals = query_->GetTotalsRow();
  AddPeriodParagraph();
  if (!totals) return;
  // Levels count from 1; a query without split fields gets no level heading.
  for (int level = 1; level <= query_->GetSplitFieldList().GetCount(); ++level) {
    FReportHeadingParagraph* heading = MakeHeadingParagraph(*totals, level);
    levelHeadings_.Add(heading);
    AddParagraph(heading);
  }
  valueHeadings_ = MakeValueHeadingParagraph(*totals);
  AddParagraph(valueHeadings_);
  rows_ = new FReportDataParagraph(totals->GetSampleTexts(), query_->GetRowLines(), 0, TRUE);
  AddParagraph(rows_);
  totals_ = MakeTotalsParagraph(*totals);
  AddParagraph(totals_);
}

FLogbookReport::~FLogbookReport() { levelHeadings_.RemoveAllPlain(); }

// Needs a query: the constructor calls it only after its null check.
void FLogbookReport::AddPeriodParagraph() {
  FObjectList& filters = query_->GetFilters();
  if (filters.IsEmpty()) return;
  const FDate start = query_->GetStartDate();
  const CString startText = start.IsDefined() ? PeriodDateText(start) : CString();
  const CString endText = PeriodDateText(query_->GetEndDate());
  // An undefined start gives "to 31/12/15", a defined one "01/01/15 - 31/12/15".
  const CString period = startText.IsEmpty() ? StrLoad(kIdsToWord) + " " + endText : startText + " - " + endText;
  CString line = StrLabelledFromId(kIdsPeriodWord, period, true);
  for (int k = 0; k < filters.GetCount(); ++k) {
    const auto* filter = dynamic_cast<const FFilter*>(filters.GetAtOrNull(k));
    const CString description = filter ? filter->GetDescription() : CString();
    if (!description.IsEmpty()) line += "    " + description;
  }
  AddParagraph(FParagraph::FParagraphFromText(line, 0, kPeriodIndent, kPeriodIndent));
}

CString FLogbookReport::GetLogbookPath() const {
  FLogbook* logbook = query_ ? query_->GetLogbook() : nullptr;
  return logbook ? logbook->GetPathName() : CString();
}

FIntegerList* FLogbookReport::GetColumnBoundaries(CDC* dc) {
  // The list was filled with FReportHeadingParagraph pointers, so its head is cast back to that
  // type before it is widened to the base.
  FReportParagraph* first = static_cast<FReportHeadingParagraph*>(levelHeadings_.GetHeadOrNull());
  if (!first) first = valueHeadings_;
  if (!first || !dc) return nullptr;
  // The tabs are worked out for this device before they are copied; the caller owns the copy.
  first->ComputeTabs(dc);
  return new FIntegerList(first->GetTabs());
}
