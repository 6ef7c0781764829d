/*
 * Builds the whole briefing in its constructor: the bounds of the entities' children become one
 * map paragraph shaped by the number of entities, and one paragraph of notes per entity follows in
 * list order.
 */
#include "airspace_ui/airspace_entity_document.h"

#include <algorithm>

#include "shapes/drawing_entity.h"
#include "shapes/entity_list.h"
#include "ui/notam_paragraph_styles.h"
#include "ui/paragraph.h"

namespace {

constexpr double kMargin = 10000;
constexpr double kLeastSide = 10000;
constexpr LONG kBodyWidth = 1880;
constexpr LONG kBodyHeight = 2582;
constexpr LONG kPerEntity = 220;

}  // namespace

// Four entities take 880 and leave 2582 - 880 = 1702; five would take 1100, over the limit of
// 1000, so the height becomes the width, 1880.
LONG FAirspaceEntityDocument::MapHeightFor(int entities) {
  const LONG below = kPerEntity * entities;
  return below <= 1000 ? kBodyHeight - below : kBodyWidth;
}

FAirspaceEntityDocument::FAirspaceEntityDocument(FEntityList* list, const CString& title)
    : FBriefingDocument(title, 1) {
  if (!list) return;
  FGridRect area = list->GetChildBoundsOfAll();
  // With undefined bounds the map paragraph is left out, but the notes still follow.
  if (!area.IsUndefined()) {
    area.Inflate(kMargin, kMargin);
    const FGridPoint centre = area.GetCentre();
    const double width = std::max(area.Width(), kLeastSide);
    const double height = std::max(area.Height(), kLeastSide);
    area = FGridRect(FDecPoint(centre.GetX() - width / 2, centre.GetY() + height / 2), width, height);
    area.MatchAspect(kBodyWidth, MapHeightFor(static_cast<int>(list->GetCount())));
    AddParagraph(new ROroParagraph(area, 0, CString()));
  }
  const FNotamItemStyle style;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    FDrawingEntity* entity = FEntityList::EntityAt(list->GetNext(pos));
    AddParagraph(new FParagraph(entity->GetNotes(), style, entity));
  }
}
