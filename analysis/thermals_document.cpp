/*
 * Turns the thermal list as it stands in the dialog into paragraphs for printing. The constructor
 * does all the building: one heading paragraph, then a paragraph for each list row in list order.
 * The rows share the dialog's own column headings, so they line up with the heading paragraph.
 * Prepare later lays each paragraph out for the page body.
 */
#include "analysis/thermals_document.h"

#include "analysis/thermal_analysis.h"
#include "analysis/thermal_analysis_dialog.h"
#include "analysis/thermal_analysis_listbox.h"
#include "flight/flight.h"
#include "messages/title_case.h"
#include "ui/column_heading_paragraph.h"
#include "ui/data_row_paragraph.h"
#include "ui/paragraph.h"

namespace {

constexpr char kThermalsKeptAcronyms[] = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";
constexpr int kThermalsHeadingSpacing = 20;
constexpr int kThermalsFirstRowSpacing = 10;
constexpr int kThermalsRowSpacing = 2;

}  // namespace

FThermalsDocument::FThermalsDocument(FThermalAnalysisDialog* dialog)
    : FTextDocument(dialog ? StrTitleCase(dialog->GetTitle(), kThermalsKeptAcronyms, CString()) : CString(), kKind),
      dialog_(dialog),
      analysis_(dialog ? dialog->GetAnalysis() : nullptr) {
  // Without a dialog or an analysis the document stays valid but has no paragraphs.
  if (!dialog_ || !analysis_) return;
  FColumnHeadingList& headings = dialog_->GetColumnHeadings();
  AddParagraph(new FColumnheadingParagraph(&headings, kThermalsHeadingSpacing));
  FThermalAnalysisListbox* list = dialog_->GetThermalList();
  // A list whose window does not exist counts as having no rows, so only the headings are added.
  const int rows = list && list->m_hWnd ? list->GetCount() : 0;
  for (int row = 0; row < rows; ++row) {
    RECT rect{};
    list->GetItemRect(row, &rect);
    AddParagraph(new FDatarowParagraph(&rect, list->GetResultAt(row), &headings, row == 0 ? kThermalsFirstRowSpacing : kThermalsRowSpacing));
  }
}

CString FThermalsDocument::GetHeading() const {
  const CFlight* flight = analysis_ ? analysis_->GetFlight() : nullptr;
  return GetTitle() + ": " + (flight ? flight->GetFileName() : CString());
}

void FThermalsDocument::Prepare(CDC* dc, const SIZE& body) {
  // GetNext moves pos on before the cast is tested, so an entry that is not a paragraph is passed
  // over and the walk goes on.
  for (POSITION pos = GetParagraphs().GetHeadPosition(); pos;)
    if (auto* paragraph = dynamic_cast<FParagraph*>(static_cast<CObject*>(GetParagraphs().GetNext(pos))))
      paragraph->Prepare(dc, body, FALSE);
}
