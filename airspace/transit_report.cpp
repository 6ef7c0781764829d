// The transit analysis written to the report file: a heading block, a column heading line,
// one line per transit and a closing line.
#include <vector>

#include "airspace/string_ids.h"
#include "airspace/transit_analysis.h"
#include "airspace/transit_result.h"
#include "analysis/string_ids.h"
#include "flight/flight.h"
#include "foundation/import_status.h"
#include "foundation/main_window_progress.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "messages/col_str.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/str_build.h"

namespace {

constexpr int kTransitReportWidth = 112;

// The widths are the ones FTransitResult::Report uses for its cells, so headings and rows stay
// aligned only while both share them. Centred in 42 columns, the five letters of "entry" get 19
// dashes before and 18 after.
CString TransitColumnHeadings() {
  const std::vector<CString> cells = {ColStrMakeString(StrLoad(kIdsZoneWord), FTransitResult::kZoneColumnWidth, '-'),
                                      ColStrMakeString(StrPluralFromId(kIdsLimitWord), FTransitResult::kLimitsColumnWidth, '-'),
                                      ColStrMakeString(StrLoad(kIdsEntryWord), FTransitResult::kEndColumnWidth, '-'),
                                      ColStrMakeString(StrLoad(kIdsExitWord), FTransitResult::kEndColumnWidth, '-')};
  return FMessage::WithArgumentList(kIdsThirtyCells, cells, 0).GetText();
}

}  // namespace

void FTransitAnalysis::WriteReport() {
  // The heading reads the path and date from the flight, so without one nothing is begun.
  if (!flight_) return;
  FImportStatus status(CString(), 0);
  // Loaded once because the closing line repeats it as an argument.
  const CString title = StrLoad(kIdsTransitReportTitle);
  status.AddReportLine(FImportStatus::kBlockStart, title);
  status.AddReportLine(FImportStatus::kBlockLine, "\n");
  status.AddReportLine(FImportStatus::kBlockLine, StrLabelledFromId(kIdsFlightNoun, flight_->GetFilePath(), true));
  status.AddReportLine(FImportStatus::kBlockLine,
                       StrLabelledFromId(kIdsIgcHeaderDate, flight_->GetDate().FormatDayMonthYear('/'), true));
  status.AddReportLine(FImportStatus::kBlockLine, "\n");
  status.AddReportLine(FImportStatus::kBlockLine,
                       StrLabelledNumber(StrPluralFromId(kIdsTransitWord), GetTransitCount(), true));
  status.AddReportLine(FImportStatus::kBlockLine, "\n");
  status.AddReportLine(FImportStatus::kPlainLine, TransitColumnHeadings());
  // One step is sent per transit. With none the loop is passed over and the report still has its
  // headings and closing line.
  SendProgressBegin(kIdsTransitReportTitle, GetTransitCount());
  for (int k = 0; k < GetTransitCount(); ++k) {
    // Report appends to the list it gets, so each transit needs a fresh one; with a shared list
    // GetHead would give the first transit's line every time.
    FStringList line;
    GetTransitAt(k)->Report(&line);
    if (!line.IsEmpty()) status.AddReportLine(FImportStatus::kPlainLine, line.GetHead());
    SendProgressStep(1);
  }
  SendProgressEnd();
  status.AddReportLine(FImportStatus::kClosingHeading, FMessage::WithArgument(kIdsEndOfReport, title).GetText());
  // Has to follow the last AddReportLine, so that the closing line is included.
  status.WriteReport(kTransitReportWidth);
}
