/*
 * Writes a definition set to the report file as a fixed-width table. Widths come from the column
 * items first, since they decide how wide the framed heading must be; the heading block then
 * returns the width used for the rules and the closing line. Rows are gathered in a list and
 * written together between the rules. Without a run log nothing is written.
 */
#include <vector>

#include "foundation/definition_set.h"
#include "foundation/nested_csv_list.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "messages/col_str.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/title_case.h"

namespace {

constexpr const char* kKeptWords = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";

CString CellsLine(const std::vector<CString>& cells) {
  return FMessage::WithArgumentList(kIdsThirtyCells, cells, 0).GetText();
}

}  // namespace

void FDefinitionSet::ReportTable(UINT subjectId, int width) {
  FRunLog* runLog = GetRunLog();
  if (!runLog) return;
  std::vector<int> widths;
  int total = 0;
  for (int i = 0; i < Columns.GetCount(); ++i) {
    // A column item's id holds its width.
    widths.push_back(static_cast<int>(Columns.GetItemAt(i)->GetId()));
    total += widths.back();
  }
  // One space stands between neighbouring cells, so widths 6 and 7 need 6 + 7 + 1 = 14.
  if (!widths.empty()) total += static_cast<int>(widths.size()) - 1;
  if (total > width) width = total;

  const CString title = StrTitleCaseKeepingText(StrLoad(subjectId), kKeptWords);
  FStringList heading;
  heading.AddTail(title);
  heading.AddTail("\n");
  heading.AddTail(StrLabelledFromId(kIdsPathLabel, Path, true));
  const int used = runLog->WriteReportBlock(&heading, width);
  const CString rule = StrRepeatChar('/', used);
  runLog->WriteReportLine(rule);

  std::vector<CString> titles;
  for (int i = 0; i < Columns.GetCount(); ++i)
    titles.push_back(ColStrMakeString(Columns.GetItemAt(i)->GetName(), widths[static_cast<std::size_t>(i)], '_'));
  runLog->WriteReportLine(CellsLine(titles));

  FStringList rows;
  for (POSITION pos = Definitions.GetHeadPosition(); pos;) {
    const auto* item = static_cast<const FItem*>(FPointerList::ElementAt(Definitions.GetNext(pos)));
    if (!item) continue;
    const FNestedCSVList fields(item->GetName(), FALSE, TRUE);
    std::vector<CString> cells;
    int i = 0;
    for (POSITION field = fields.GetHeadPosition(); field; ++i) {
      const CString& text = fields.GetNext(field);
      // Without columns a cell is as wide as its text. A field past the last column borrows the
      // last width: with widths 6 and 7, a third field "x" is padded to 7.
      const int cellWidth = widths.empty() ? text.GetLength()
                            : i < static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(i)]
                                                                   : widths.back();
      // Text too long for its cell is cut and marked: "magenta" in 6 characters becomes "mag...".
      cells.push_back(ColStrFit(text, cellWidth, kColStrLeft));
    }
    rows.AddTail(CellsLine(cells));
  }
  runLog->WriteReportLines(&rows, 0);
  runLog->WriteReportLine(rule);
  runLog->WriteReportHeading(FMessage::WithArgument(kIdsEndOfReport, title).GetText(), used);
}
