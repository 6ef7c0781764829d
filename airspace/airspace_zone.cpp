/*
 * Keeps a zone's levels, reads and replaces its outline, and answers how it lies against other
 * zones and lines. Merging runs from MergeIntoSegmentZone through MergeIfAdjoining: the taker's
 * outline grows, and the zone absorbed is marked by MarkMergedInto. From then on the absorbed zone
 * yields no drawn lines, crossings, transit candidates or cover, since those methods test IsMerged
 * first. MergeLevelPieces is the other way in, for parts of a multibase zone. Height comparisons
 * between zones use the effective base and top.
 */
#include "airspace/airspace_zone.h"

#include <memory>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/string_ids.h"
#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "foundation/import_status.h"
#include "geo/dec_polyline.h"
#include "geo/grid_polyline.h"
#include "geo/grid_rect.h"
#include "geo/gridpoint_list.h"
#include "messages/message.h"

namespace {

constexpr char kZonePattern[] = "ZN0000";
// Outlines are taken as polygons with chords this close to their curves.
constexpr double kOutlineDeviation = 1.0;
// Two sides run along each other within this angle.
constexpr double kAlongRouteAngle = 0.1;
// A side this near a point is the side at the point.
constexpr double kNearSide = 250;

// Heights that only touch do not overlap: a zone up to 2500 and one from 2500 upwards give FALSE.
BOOL Overlap(const FAirspaceEntity& zone, const FAirspaceEntity& other) {
  return !zone.GetEffectiveBase().IsHigherOrEqual(other.GetEffectiveTop()) &&
         !zone.GetEffectiveTop().IsLowerOrEqual(other.GetEffectiveBase());
}

}  // namespace

FAirspaceZone::FAirspaceZone(FAirspaceEntity* owner, const CString& name, const CString& title, DWORD type,
                             LONG airspaceClass, FLevelList& levels, const FAirspaceLevel& top, const CString& label)
    : FAirspaceEntity(airspace_kinds::kZone, owner, name, title, type, airspaceClass, levels.GetFirstLevel(), top,
                      label) {
  // The base class has already read the first level by now, as base initialisers run before this
  // body. Taking the levels empties the caller's list, so the order matters.
  levels_.TakeLevelsOf(levels);
}

// No levels are passed to levels_ here; SetBaseLevel supplies the base afterwards.
FAirspaceZone::FAirspaceZone(const BYTE* record, FDrawingEntity* owner, FDrawings* container)
    : FAirspaceEntity(record, owner, container) {}

FAirspaceZone::~FAirspaceZone() = default;

// Changes the level list and the entity's base together, so that the first level and the base stay
// the same.
void FAirspaceZone::SetBaseLevel(const FAirspaceLevel& base) {
  levels_.RemoveAll();
  levels_.AddLevel(base);
  SetBase(base);
}

// Both ends count: with levels 1500, 2500 and 3500, the levels 1500 and 3500 are spanned and 4500
// is not. A zone of one level spans nothing, not even its own base.
BOOL FAirspaceZone::SpansLevel(const FAirspaceLevel& level) const {
  return IsMultibase() && level.IsHigherOrEqual(levels_.GetFirstLevel()) && level.IsLowerOrEqual(levels_.GetLastLevel());
}

void FAirspaceZone::MarkMergedInto(FAirspaceZone* zone) {
  SetFlags(GetFlags() | kFlagMerged);
  // A plain pointer: merging passes no ownership, so the taking zone must still exist whenever
  // this is followed.
  mergedInto_ = zone;
}

// Builds a new polygon on each call. Changing the result does not touch the zone until it is
// handed to ReplaceOutline.
FGridPolygon FAirspaceZone::GetOutlinePolygon() const {
  FGridPolyline outline;
  ToPolyline(outline, kOutlineDeviation);
  return FGridPolygon(outline, GetQualifiedName());
}

void FAirspaceZone::ReplaceOutline(const FGridPolygon& polygon) {
  // The labels stay where they were, after the new outline.
  FCommandList labels;
  FCommandCursor cursor(GetCommandList());
  while (cursor.Next()) {
    if (cursor.GetCurrentType() == kDrawLabel) labels.Add(cursor.CloneCurrent());
  }
  AddPolygon(FGridPolyline(polygon, CString()));
  while (!labels.IsEmpty()) AddCommand(static_cast<FCommand*>(labels.PopHead()));
  // Comes last, when both the new outline and the labels are in the command list.
  RecomputeGeometry();
}

FGridPolyline FAirspaceZone::GetOutlineAt(const FGridPoint& point, const FAirspaceLevel& level) const {
  FGridPolyline sides;
  if (GetEffectiveBase().IsLowerThan(level)) return sides;
  const FGridPolygon outline = GetOutlinePolygon();
  const int count = outline.GetCount();
  for (int i = 0; i < count; ++i) {
    if (!FGridLine(outline.GetAtWrapped(i), outline.GetAtWrapped(i + 1)).IsNearPoint(point, TRUE, kNearSide)) continue;
    // Adds four corners, so the near side always runs from point 1 to point 2 of the result, as
    // LiesAlongRoute expects. For side 0 of a four-cornered outline they are corners 3, 0, 1 and
    // 2, the index wrapping at both ends.
    for (int k = i - 1; k <= i + 2; ++k) sides.AddPoint(outline.GetAtWrapped(k), FALSE);
    break;
  }
  return sides;
}

// Returns 1 even when nothing is added, so the result does not tell whether lines were found.
// Lines come from the drawing child if there is one, else from the zone's own commands.
int FAirspaceZone::CollectDrawnLines(FObjectList& lines, const FAirspaceEntity* zone) const {
  if (!IsMerged() && BoundsMeet(zone)) GetDrawingOrSelf(this)->CollectSegments(lines);
  return 1;
}

void FAirspaceZone::CollectCrossings(const FGridLine& line, FGridpointList& points, const FAirspaceEntity* zone) const {
  if (zone == this || IsMerged() || !zone) return;
  if (Overlap(*this, *zone)) CrossingsWithLine(line, points);
}

void FAirspaceZone::CollectTransitCandidates(FPointerList& list, const FGridRect& area, LONG altitude) {
  if (IsMerged()) return;
  if (!FGridRect::Intersects(GetBounds(), area, TRUE) || GetBase().IsAboveAltitude(altitude) ||
      !(GetFlags() & kFlagBuilt) || HasType(airspace_types::kAxis))
    return;
  // A NOTAM zone's children go in ahead of it, and without a test of their own bounds or base.
  if (HasType(airspace_types::kNotam)) ForEachAirspaceChild([&](FAirspaceEntity* child) { list.Add(child); });
  list.Add(this);
}

// Offers this zone to the zone children of each segment in turn and stops at the first that takes
// it. A multibase zone or a null airspace returns 0 without a message; only a search that finds no
// taker is reported.
int FAirspaceZone::MergeIntoSegmentZone(FAirspace* airspace, FImportStatus& status) {
  if (IsMultibase() || !airspace) return 0;
  FPointerList segments;
  airspace->CollectByKind(segments, airspace_kinds::kSegment, 0, 0);
  for (POSITION pos = segments.GetHeadPosition(); pos;) {
    const auto* segment = static_cast<FDrawingEntity*>(segments.GetNext(pos));
    const FEntityOblist& children = segment->GetChildList();
    for (POSITION at = children.GetHeadPosition(); at;) {
      auto* zone = dynamic_cast<FAirspaceZone*>(FEntityList::EntityAt(children.GetNext(at)));
      if (zone && zone->MergeIfAdjoining(this, status)) return 1;
    }
  }
  status.AddInformation(FMessage::WithArgument(kIdsZoneNotMerged, GetQualifiedName()).GetText());
  return 0;
}

int FAirspaceZone::MergeIfAdjoining(FAirspaceZone* other, FImportStatus& status) {
  if (!other || other == this) return 0;
  if (GetEffectiveBase().Differs(other->GetEffectiveBase()) || GetEffectiveTop().Differs(other->GetEffectiveTop()))
    return 0;
  FGridPolygon outline = GetOutlinePolygon();
  // Works on a local copy, so when the outlines do not adjoin both zones are left as they were.
  // The other zone is marked only after success.
  if (!outline.MergeBoundary(other->GetOutlinePolygon())) return 0;
  other->MarkMergedInto(this);
  ReplaceOutline(outline);
  status.AddInformation(
      FMessage::WithTwoArguments(kIdsZoneMerged, other->GetQualifiedName(), GetQualifiedName()).GetText());
  return 1;
}

void FAirspaceZone::MergeLevelPieces(const FAirspaceZone* multibase, FPointerList& polygons, FImportStatus& status) {
  if (IsMerged() || !multibase || !multibase->SpansLevel(GetEffectiveBase())) return;
  FPointerList taken;
  // Empties the caller's list first, because MergeBoundaries puts what is left over back into it.
  // Leftovers are thus not tried again in this loop, even if a later piece makes the outline reach
  // them.
  taken.TakeAll(polygons);
  FGridPolygon outline = GetOutlinePolygon();
  BOOL merged = FALSE;
  while (!taken.IsEmpty()) {
    // Each piece is owned here and deleted at the end of its round, so the caller must not keep
    // pointers to the pieces it passed in.
    std::unique_ptr<FDecPolyline> piece(static_cast<FDecPolyline*>(taken.PopHead()));
    if (outline.MergeBoundaries(*piece, polygons)) merged = TRUE;
  }
  if (!merged) return;
  ReplaceOutline(outline);
  status.AddInformation(
      FMessage::WithTwoArguments(kIdsZoneMerged, multibase->GetQualifiedName(), GetQualifiedName()).GetText());
}

BOOL FAirspaceZone::LiesAlongRoute(const FGridLine& line, const FAirspaceEntity* other) const {
  if (!HasType(airspace_types::kRoute) || !other || line.GetStartPoint() == line.GetEndPoint()) return FALSE;
  // The other zone's top is the level asked for, so a route zone whose base lies below that top
  // gets no sides and the answer is FALSE.
  const FGridPolyline outline = GetOutlineAt(line.GetMidpoint(), other->GetEffectiveTop());
  if (outline.GetCount() == 0) return FALSE;
  // An undefined side gives the angle 0.
  const FGridLine side(outline.GetAt(1), outline.GetAt(2));
  return line.GetAngleBetweenLines(side) <= kAlongRouteAngle;
}

BOOL FAirspaceZone::BoundsMeet(const FAirspaceEntity* zone) const {
  if (!zone || zone == this) return FALSE;
  return FGridRect::Intersects(GetBounds(), zone->GetBounds(), TRUE);
}

// Only ever sets the flags to TRUE, so a caller can gather them over several zones but must clear
// them first. Example: this zone from 1000 to 3000 against one from 2000 to 5000 sets above, as it
// holds the other's base, but not below, as it ends under the other's top. Equal levels set both.
void FAirspaceZone::CheckCover(BOOL& above, BOOL& below, const FGridLine& line, const FAirspaceEntity* zone) const {
  if (!zone || zone == this || IsMerged()) return;
  if (zone->GetEffectiveClass() < GetEffectiveClass()) return;
  if (!ContainsPoint(line.GetMidpoint()) || LiesAlongRoute(line, zone)) return;
  const FAirspaceLevel base = GetEffectiveBase(), top = GetEffectiveTop();
  const FAirspaceLevel otherBase = zone->GetEffectiveBase(), otherTop = zone->GetEffectiveTop();
  if (base.IsLowerOrEqual(otherBase) && top.IsHigherThan(otherBase)) above = TRUE;
  if (base.IsLowerThan(otherTop) && top.IsHigherOrEqual(otherTop)) below = TRUE;
  // For another zone of class E both flags are set whatever the heights, once the class, midpoint
  // and route tests above have passed.
  if (zone->GetEffectiveClass() == airspace_classes::kE) above = below = TRUE;
}

// An existing name is kept; otherwise the title serves, and a zone without either gets a numbered
// name from the pattern.
void FAirspaceZone::MakeIdentifier() {
  if (GetName().IsEmpty()) SetName(GetTitle());
  if (GetName().IsEmpty()) SetName(MakeNumberedName(kZonePattern));
}

BOOL FAirspaceZone::IsExportable() const {
  return GetAirspace() && !IsMerged() && !HasType(airspace_types::kNotam);
}

BOOL FAirspaceZone::IsControlled() const {
  switch (GetEffectiveType()) {
    case airspace_types::kCtr:
    case airspace_types::kCta:
    case airspace_types::kTma:
    case airspace_types::kCtaCtr: return TRUE;
    default: return FALSE;
  }
}

// Looks only for a direct drawing child and passes null through, so callers need not test the
// entity first.
FDrawingEntity* GetDrawingOrSelf(FDrawingEntity* entity) {
  if (!entity) return nullptr;
  FDrawingEntity* drawing = entity->FindChildOfKind(airspace_kinds::kDrawing);
  return drawing ? drawing : entity;
}

const FDrawingEntity* GetDrawingOrSelf(const FDrawingEntity* entity) {
  // The cast only lets both overloads share one lookup; the result goes back as const.
  return GetDrawingOrSelf(const_cast<FDrawingEntity*>(entity));
}
