/*
 * Turns an open briefing dialog into printable pages. The constructor adds the map pages first,
 * then the headings and the rows the list currently holds, so the printout includes descriptions
 * only if the list shows them. Prepare later ties the paragraphs together by height. The dialog
 * and its task are borrowed and must outlive the document.
 */
#include "tasks_ui/task_briefing_document.h"

#include <cstdlib>

#include "foundation/dword_option.h"
#include "map/map_document.h"
#include "messages/message.h"
#include "messages/title_case.h"
#include "tasks/task.h"
#include "tasks/task_entry.h"
#include "tasks_ui/task_briefing_dialog.h"
#include "ui/column_heading_paragraph.h"
#include "ui/data_row_paragraph.h"
#include "ui/string_ids.h"

namespace {

constexpr double kMargin = 15000;
constexpr const char* kAcronyms = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";

}  // namespace

FTaskbriefingDocument::FTaskbriefingDocument(FTaskbriefingDialog* dialog)
    : FBriefingDocument(StrTitleCaseFromId(kIdsBriefingWord, kAcronyms, CString()), 1),
      dialog_(dialog),
      task_(dialog ? dialog->GetTask() : nullptr) {
  const ROroDocument* document = GetActiveMapDocument();
  // The chart's airspace is not asked for: a chart without an airspace file still has a map.
  if (!dialog_ || !task_ || !document || !document->GetCurrentChart()) return;
  // The task's bounds grow by 15000 on every side, so that no point lies on the very edge of the
  // mapped area.
  FGridRect area = task_->GetBounds();
  area.Inflate(kMargin, kMargin);
  AddMapPagesByLayout(area, FDwordOption("PRINT", "TaskMap", kSinglePage).GetValue(), TRUE);

  FColumnHeadingList& headings = dialog_->GetColumnHeadings();
  AddParagraph(new FColumnheadingParagraph(&headings, 20));
  FDataTableListbox* list = dialog_->GetList();
  // Without a live list window the document ends after the column headings.
  if (!list || !list->m_hWnd) return;
  const RECT client = list->GetDesignClient();
  const int rows = list->GetCount();
  bool first = true;
  for (int row = 0; row < rows; ++row) {
    const CString text = list->GetText(row);
    auto* entry = reinterpret_cast<FObject*>(list->GetItemDataPtr(row));
    // A row ending in 'A' is printed in columns under the dialog's headings. Any other row that
    // holds a task entry is printed as running text from its description.
    if (!text.IsEmpty() && text[text.GetLength() - 1] == 'A') {
      AddParagraph(new FDatarowParagraph(&client, entry, &headings, first ? 10 : 2));
      first = false;
    } else if (auto* point = dynamic_cast<FTaskEntry*>(entry)) {
      AddParagraph(FParagraph::FParagraphFromText(point->GetDetailText(FTaskbriefingDialog::kDescriptionField), 10,
                                                  160, 110));
    }
  }
}

CString FTaskbriefingDocument::GetHeading() const {
  // The task is null when the document was built without a dialog, and the heading is then empty.
  if (!task_) return CString();
  return FMessage::WithTwoArguments(kIdsTaskBriefingHeading, task_->GetName(), task_->FormatDistance()).GetText();
}

void FTaskbriefingDocument::Prepare(CDC* dc, const SIZE& body) {
  FParagraph* previous = nullptr;
  for (FParagraphCursor cursor(this, nullptr); cursor.Next();) {
    FParagraph* paragraph = cursor.GetParagraph();
    paragraph->Prepare(dc, body, TRUE);
    // Each paragraph learns how much room its successor needs, so the successor must be prepared
    // before it is measured. A successor with 10 before it and a height of 40 passes 50 back. The
    // last paragraph has no successor and is left alone.
    if (previous) previous->SetKeepWithNext(paragraph->GetSpacingBefore() + paragraph->Measure(dc, body).cy);
    previous = paragraph;
  }
}
