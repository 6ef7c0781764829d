/*
 * Holds one stretch of an airway as cross-sections, two edges and the change lines at its ends,
 * and turns these into a closed zone. Segments that differ only in width can first be joined; once
 * a zone exists, joining is refused, so JoinWith has to come before MakeZone. After that the
 * searches, drawing and cover checks are passed to the children. The line names derive from the
 * segment's name and must be made again when it changes.
 */
#include "airspace/airspace_segment.h"

#include <algorithm>
#include <new>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_zone.h"
#include "airspace/cross_section.h"
#include "airspace/level_change.h"
#include "airspace/string_ids.h"
#include "foundation/import_status.h"
#include "foundation/reporting.h"
#include "geo/grid_line.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "tasks/string_ids.h"

namespace {

constexpr char kSegmentPattern[] = "SG0000";
constexpr double kFirstLabelLimit = 12500;
constexpr double kLabelSpacing = 25000;

// The side is taken relative to the direction of the line, so its two ends must not be swapped.
FGridLine Offset(const FGridLine& line, double width, BOOL left) {
  return left ? line.GetOffsetLeft(width) : line.GetOffsetRight(width);
}

}  // namespace

FAirspaceSegment::FAirspaceSegment(FAirspaceEntity* owner, const CString& name, const CString& title,
                                   LONG airspaceClass, const FAirspaceLevel& base, const FAirspaceLevel& top,
                                   double leftWidth, double rightWidth)
    : FAirspaceEntity(airspace_kinds::kSegment, owner, name, title, airspace_types::kRoute, airspaceClass, base, top,
                      CString()),
      leftWidth_(leftWidth),
      rightWidth_(rightWidth) {
  NameLines();
}

FAirspaceSegment::FAirspaceSegment(const BYTE* record, FDrawingEntity* owner, FDrawings* container)
    : FAirspaceEntity(record, owner, container) {
  NameLines();
}

FAirspaceSegment::~FAirspaceSegment() = default;

// Builds each name from the qualified name, a dot and a loaded word. The names are copies of that
// moment and don't follow a later SetName, which is why MakeIdentifier calls this again.
void FAirspaceSegment::NameLines() {
  const CString prefix = GetQualifiedName() + ".";
  startChange_.SetName(prefix + StrLoad(kIdsStartTitle));
  endChange_.SetName(prefix + StrLoad(kIdsEndWord));
  leftEdge_.SetName(prefix + StrLoad(kIdsLeftWord));
  rightEdge_.SetName(prefix + StrLoad(kIdsRightWord));
}

FCrossSection* FAirspaceSegment::GetFirstCrossSection() const {
  return static_cast<FCrossSection*>(crossSections_.GetHeadOrNull());
}

FCrossSection* FAirspaceSegment::GetLastCrossSection() const {
  return static_cast<FCrossSection*>(crossSections_.GetTailOrNull());
}

// Merged zones are passed over and the first unmerged one wins; null when there is none.
FAirspaceZone* FAirspaceSegment::GetZone() const {
  FAirspaceZone* found = nullptr;
  ForEachAirspaceChild([&](FAirspaceEntity* child) {
    auto* zone = dynamic_cast<FAirspaceZone*>(child);
    if (!found && zone && !zone->IsMerged()) found = zone;
  });
  return found;
}

FAirspaceEntity* FAirspaceSegment::GetLevelChange() const { return FindChild(airspace_kinds::kLevelChange, 0); }

// Runs from the first cross-section to the second, so it points into the segment. If a section is
// missing, that end is a default-made point.
FGridLine FAirspaceSegment::GetStartLine() const {
  const auto* first = static_cast<FCrossSection*>(crossSections_.GetAtOrNull(0));
  const auto* second = static_cast<FCrossSection*>(crossSections_.GetAtOrNull(1));
  return FGridLine(first ? first->GetCentre() : FGridPoint(), second ? second->GetCentre() : FGridPoint());
}

// Runs from the last section but one to the last, the same way along the segment as the start
// line, so left and right mean the same sides at both ends. With two sections both lines are the
// same.
FGridLine FAirspaceSegment::GetEndLine() const {
  const int count = static_cast<int>(crossSections_.GetCount());
  const auto* before = static_cast<FCrossSection*>(crossSections_.GetAtOrNull(count - 2));
  const auto* last = static_cast<FCrossSection*>(crossSections_.GetAtOrNull(count - 1));
  return FGridLine(before ? before->GetCentre() : FGridPoint(), last ? last->GetCentre() : FGridPoint());
}

// A width of exactly -1 stands for the segment's own left width; other values are used as given.
// The three methods below follow the same rule.
FGridLine FAirspaceSegment::GetStartLeftLine(double width) const {
  return Offset(GetStartLine(), width == -1 ? leftWidth_ : width, TRUE);
}

FGridLine FAirspaceSegment::GetStartRightLine(double width) const {
  return Offset(GetStartLine(), width == -1 ? rightWidth_ : width, FALSE);
}

FGridLine FAirspaceSegment::GetEndLeftLine(double width) const {
  return Offset(GetEndLine(), width == -1 ? leftWidth_ : width, TRUE);
}

FGridLine FAirspaceSegment::GetEndRightLine(double width) const {
  return Offset(GetEndLine(), width == -1 ? rightWidth_ : width, FALSE);
}

// The first label lies at the middle or at 12500, whichever is nearer, and the next ones 25000
// apart, short of the end. A length of 20000 gives one at 10000; 60000 gives 12500 and 37500. A
// line without both ends or without length adds none.
void FAirspaceSegment::AddLabelPoints(FGridpointList& points, const FGridLine& line) {
  if (!line.HasBothEnds()) return;
  const double length = line.GetLength();
  if (length <= 0) return;
  for (double along = std::min(length / 2, kFirstLabelLimit); along < length; along += kLabelSpacing)
    points.AddPoint(line.PointFromStart(along));
}

// Does nothing if the segment already has a zone or has no cross-sections, so a repeated call adds
// no second zone.
void FAirspaceSegment::MakeZone() {
  if (FindChild(airspace_kinds::kZone, 0) || !GetFirstCrossSection() || !GetLastCrossSection()) return;
  FLevelList noLevels;
  auto* zone = new (std::nothrow)
      FAirspaceZone(this, CString(), CString(), airspace_types::kRoute, 0, noLevels, FAirspaceLevel(), CString());
  if (!zone) {
    ReportMemory("AirSeg:MkeZne:E001", GetQualifiedName());
    return;
  }
  FGridPolyline outline;
  // The four lines make one ring: back along the start change, along the left edge, over the end
  // change and back down the right edge. The order and the two reversals belong together; changing
  // one of them would make the outline cross itself or jump.
  outline.AddPointsReversed(startChange_, FALSE);
  outline.AddPoints(leftEdge_, FALSE);
  outline.AddPoints(endChange_, FALSE);
  outline.AddPointsReversed(rightEdge_, FALSE);
  for (int i = 0; i < outline.GetCount(); ++i) zone->AddLineTo(outline.GetAt(i));
  AddChild(zone);
  zone->MakeIdentifier();
  // An outline that doesn't close is only reported; the zone remains a child.
  if (!zone->IsClosed()) ReportLogic("AirSeg:MkeZne:E002", zone->GetQualifiedName());
}

// Extends this segment with the one that follows it and returns 1, or returns 0 with both
// untouched. The effective levels must agree, and at least one width must differ: equal widths on
// both sides give 0.
int FAirspaceSegment::JoinWith(FAirspaceSegment* other, FImportStatus& status) {
  if (!other || other == this || FindChild(airspace_kinds::kZone, 0)) return 0;
  if (GetEffectiveBase().Differs(other->GetEffectiveBase()) || GetEffectiveTop().Differs(other->GetEffectiveTop()))
    return 0;
  if (leftWidth_ == other->leftWidth_ && rightWidth_ == other->rightWidth_) return 0;
  // The other segment's sections and edge points go behind this one's, so the other must continue
  // from this segment's end; the order isn't checked here.
  crossSections_.TakeAll(other->crossSections_);
  leftEdge_.AddPoints(other->leftEdge_, TRUE);
  rightEdge_.AddPoints(other->rightEdge_, TRUE);
  // The joined segment now ends where the other did, so it takes that end line but keeps its own
  // line name. The start change stays as it was.
  endChange_ = FGridPolyline(other->endChange_, endChange_.GetName());
  status.AddInformation(
      FMessage::WithTwoArguments(kIdsSegmentMerged, other->GetQualifiedName(), GetQualifiedName()).GetText());
  return 1;
}

// Lists the segment before its direct airspace children; deeper descendants are not added.
void FAirspaceSegment::AddToList(FPointerList& list) {
  list.Add(this);
  ForEachAirspaceChild([&](FAirspaceEntity* child) { list.Add(child); });
}

void FAirspaceSegment::CollectCrossings(const FGridLine& line, FGridpointList& points,
                                        const FAirspaceEntity* zone) const {
  ForEachAirspaceChild([&](FAirspaceEntity* child) { child->CollectCrossings(line, points, zone); });
}

void FAirspaceSegment::CollectTransitCandidates(FPointerList& list, const FGridRect& area, LONG altitude) {
  ForEachAirspaceChild([&](FAirspaceEntity* child) { child->CollectTransitCandidates(list, area, altitude); });
}

// Goes through GetZone, so a merged zone is left out and a segment adds at most one.
void FAirspaceSegment::CollectZones(FPointerList& list) {
  if (FAirspaceZone* zone = GetZone()) list.Add(zone);
}

void FAirspaceSegment::MakeReusedDrawing() {
  ForEachAirspaceChild([](FAirspaceEntity* child) { child->MakeReusedDrawing(); });
}

void FAirspaceSegment::ClipDrawing() {
  ForEachAirspaceChild([](FAirspaceEntity* child) { child->ClipDrawing(); });
}

// The flags are shared by all the children: each may set its part, and asking stops once both are
// set.
void FAirspaceSegment::CheckCover(BOOL& above, BOOL& below, const FGridLine& line, const FAirspaceEntity* zone) const {
  ForEachAirspaceChild([&](FAirspaceEntity* child) {
    if (!(above && below)) child->CheckCover(above, below, line, zone);
  });
}

// Tries the existing name, then the title, then a number made from the pattern. The lines are
// renamed last so that their prefix is built from the final name.
void FAirspaceSegment::MakeIdentifier() {
  if (GetName().IsEmpty()) SetName(GetTitle());
  if (GetName().IsEmpty()) SetName(MakeNumberedName(kSegmentPattern));
  NameLines();
}
