#include "notam_ui/notam_briefing_document.h"

#include <algorithm>
#include <unordered_set>

#include "airspace/airspace.h"
#include "airspace/airspace_entity.h"
#include "airspace_formats/string_ids.h"
#include "foundation/dword_option.h"
#include "foundation/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "notam/string_ids.h"
#include "ui/notam_paragraph_styles.h"
#include "ui/paragraph.h"

namespace {

constexpr LONG kNotCentred = 1;
// Room round the shown NOTAMs on the map: a tenth of their extent, at least this much.
constexpr double kLeastMargin = 2000;

BOOL HoldsShownNotam(const FAirspace& airspace, const FGridRect& page) {
  FPointerList meeting;
  airspace.CollectVisibleNotamsMeeting(meeting, page);
  return !meeting.IsEmpty();
}

// The part of the area that the shown NOTAMs meeting it cover, with a margin; undefined when
// none meets it.
FGridRect ShownNotamExtent(const FAirspace& airspace, const FGridRect& area) {
  FPointerList meeting;
  airspace.CollectVisibleNotamsMeeting(meeting, area);
  FGridRect extent;
  for (POSITION pos = meeting.GetHeadPosition(); pos;) {
    const auto* notam = static_cast<FAirspaceEntity*>(meeting.GetNext(pos));
    const FGridRect within(notam->GetChildBounds(), area);
    if (!within.IsUndefined()) extent.Include(within);
  }
  if (extent.IsUndefined()) return extent;
  const double margin = std::max(kLeastMargin, std::max(extent.Width(), extent.Height()) / 10);
  extent.Inflate(margin, margin);
  return extent;
}

}  // namespace

FNOTAMBriefingDocument::FNOTAMBriefingDocument(const FGridRect& area, const CString& title)
    : FBriefingDocument(title, 1) {
  // The map pages lie over the shown NOTAMs of the area, not over all of it: a page holding
  // none of them (open sea, the chart's empty corners) is left out.
  FAirspace* airspace = FAirspace::GetChartAirspace();
  const FGridRect extent = airspace ? ShownNotamExtent(*airspace, area) : FGridRect();
  if (extent.IsUndefined()) {
    notamArea_ = area;
    AddNotams(notamArea_);
    return;
  }
  FBriefingDocument layout(title, 1);
  // One page takes the page's shape here, not the square of the task briefing.
  notamArea_ = layout.AddMapPagesByLayout(extent, FDwordOption("PRINT", "NOTAMMap", kScale1000k).GetValue(), FALSE);
  FObjectList& pages = layout.GetParagraphs();
  for (POSITION pos = pages.GetHeadPosition(); pos;) {
    const auto* page = dynamic_cast<const ROroParagraph*>(static_cast<FObject*>(pages.GetNext(pos)));
    if (!page || !HoldsShownNotam(*airspace, page->GetMapArea())) continue;
    pageAreas_.push_back(page->GetMapArea());
    AddParagraph(new ROroParagraph(page->GetMapArea(), 0, page->GetNameRef()));
  }
  AddNotams(notamArea_);
}

void FNOTAMBriefingDocument::AddNotams(const FGridRect& area) {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return;
  const FNotamHeadingStyle heading;
  const BOOL hasHeader = !airspace->GetNotamBulletinHeader().IsEmpty();
  if (hasHeader) AddParagraph(new FParagraph(airspace->GetNotamBulletinHeader(), heading, nullptr));

  FPointerList meeting;
  airspace->CollectVisibleNotamsMeeting(meeting, area);
  if (!pageAreas_.empty()) {
    // Only what the printed pages show; looked up in a set, as thousands of NOTAMs on many
    // pages would cost a walk of the others each.
    std::unordered_set<const void*> onPages;
    for (const FGridRect& page : pageAreas_) {
      FPointerList onPage;
      airspace->CollectVisibleNotamsMeeting(onPage, page);
      for (POSITION pos = onPage.GetHeadPosition(); pos;) onPages.insert(onPage.GetNext(pos));
    }
    FPointerList shown;
    for (POSITION pos = meeting.GetHeadPosition(); pos;) {
      auto* notam = static_cast<FObject*>(meeting.GetNext(pos));
      if (onPages.count(notam)) shown.Add(notam);
    }
    meeting = shown;
  }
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
