/*
 * Hands searches, clipping and labelling down to the child entities, which do the work and add to
 * the caller's lists or flags. Questions asked on behalf of a zone inside the path itself go
 * unanswered, so an airway neither crosses nor covers its own zones. The path keeps no results of
 * its own here, apart from the name it takes from its title.
 */
#include "airspace/airspace_path.h"

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_words.h"
#include "foundation/main_window_progress.h"

FAirspacePath::FAirspacePath(const CString& name, const CString& title, const CString& label)
    : FAirspaceEntity(airspace_kinds::kPath, nullptr, name, title, airspace_types::kRoute, 0, FAirspaceLevel(),
                      FAirspaceLevel(), label) {}

FAirspacePath::FAirspacePath(const BYTE* record, FDrawingEntity* owner, FDrawings* container)
    : FAirspaceEntity(record, owner, container) {}

// The path doesn't count as its own ancestor, and null gives FALSE.
BOOL FAirspacePath::IsAncestorOf(const FDrawingEntity* entity) const {
  return entity && entity != this && entity->IsWithin(this);
}

void FAirspacePath::CollectCrossings(const FGridLine& line, FGridpointList& points, const FAirspaceEntity* zone) const {
  if (IsAncestorOf(zone)) return;
  ForEachAirspaceChild([&](FAirspaceEntity* child) { child->CollectCrossings(line, points, zone); });
}

void FAirspacePath::CollectTransitCandidates(FPointerList& list, const FGridRect& area, LONG altitude) {
  ForEachAirspaceChild([&](FAirspaceEntity* child) { child->CollectTransitCandidates(list, area, altitude); });
}

void FAirspacePath::CollectZones(FPointerList& list) {
  ForEachAirspaceChild([&](FAirspaceEntity* child) { child->CollectZones(list); });
}

void FAirspacePath::MakeReusedDrawing() {
  ForEachAirspaceChild([](FAirspaceEntity* child) {
    // Children of other kinds are passed over here, whereas a segment passes the call to all its
    // airspace children.
    if (child->GetEntityKind() == airspace_kinds::kSegment) child->MakeReusedDrawing();
  });
}

void FAirspacePath::ClipDrawing() {
  ForEachAirspaceChild([](FAirspaceEntity* child) {
    // Counts towards the progress range that FAirspace::MergeAirwayZones opens before it calls
    // this.
    SendProgressStep(1);
    child->ClipDrawing();
  });
}

void FAirspacePath::CheckCover(BOOL& above, BOOL& below, const FGridLine& line, const FAirspaceEntity* zone) const {
  if (IsAncestorOf(zone)) return;
  ForEachAirspaceChild([&](FAirspaceEntity* child) {
    // The walk can't be broken off, so once both flags are set the remaining children are visited
    // but not asked.
    if (!(above && below)) child->CheckCover(above, below, line, zone);
  });
}

// An existing name is kept. A title split into AIRWAY and L620 would give L620; one without words
// leaves the name empty.
void FAirspacePath::MakeIdentifier() {
  if (!GetName().IsEmpty()) return;
  const FStringList words = SplitAirspaceWords(GetTitle());
  if (!words.IsEmpty()) SetName(words.GetTail());
}

void FAirspacePath::MakeLabels(FImportStatus& status) {
  ForEachAirspaceChild([&](FAirspaceEntity* child) { child->MakeLabels(status); });
}
