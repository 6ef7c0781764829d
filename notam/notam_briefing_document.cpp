#include "notam/notam_briefing_document.h"

#include "airspace/airspace.h"
#include "airspace/airspace_entity.h"
#include "airspace_formats/string_ids.h"
#include "app/skorvelan_doc.h"
#include "foundation/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "notam/string_ids.h"
#include "storage/dword_option.h"
#include "ui/notam_paragraph_styles.h"
#include "ui/paragraph.h"

namespace {

constexpr LONG kNotCentred = 1;

}  // namespace

FNOTAMBriefingDocument::FNOTAMBriefingDocument(const FGridRect& area, const CString& title)
    : FBriefingDocument(title, 1) {
  // One page takes the page's shape here, not the square of the task briefing.
  notamArea_ = AddMapPagesByLayout(area, FDwordOption("PRINT", "NOTAMMap", kScale1000k).GetValue(), FALSE);
  AddNotams(notamArea_);
}

void FNOTAMBriefingDocument::AddNotams(const FGridRect& area) {
  FSkorvelanDoc* document = GetSkorvelanDoc();
  FAirspace* airspace = document ? document->GetChartAirspace() : nullptr;
  if (!airspace) return;
  const FNotamHeadingStyle heading;
  const BOOL hasHeader = !airspace->GetNotamBulletinHeader().IsEmpty();
  if (hasHeader) AddParagraph(new FParagraph(airspace->GetNotamBulletinHeader(), heading, nullptr));

  FPointerList meeting;
  airspace->CollectVisibleNotamsMeeting(meeting, area);
  const FNotamItemStyle item;
  for (POSITION pos = meeting.GetHeadPosition(); pos;) {
    auto* notam = static_cast<FAirspaceEntity*>(meeting.GetNext(pos));
    // The NOTAM graphic in the picture square waits for the NOTAM's printed graphic; the
    // entity's picture is drawn through DrawInRect as soon as it has one.
    AddParagraph(new FParagraph(notam->GetNotes(), item, notam));
  }
  if (hasHeader && meeting.IsEmpty()) AddParagraph(FParagraph::FParagraphFromText(StrLoad(kIdsNoneWord), 20, 160, 110));

  FPointerList visible;
  int hidden = 0;
  airspace->CollectVisibleNotams(visible, hidden);
  FIntegerList uncentred;
  for (int k = 0; k < static_cast<int>(heading.GetCount()); ++k) uncentred.AddValue(k == 8 ? kNotCentred : heading.GetValueAt(k));
  FStringList line;
  line.Append(StrPluralFromId(kIdsNotamWord) + " " + StrLabelledNumberFromId(kIdsHiddenWord, hidden, false));
  AddParagraph(new FParagraph(line, uncentred, nullptr));
}
