/*
 * Keeps up to two points of a clip line, turns references to section corners into coordinates and
 * hands out the line through them. ResolvePoints has to run before a line with named points can
 * have both ends. It also enters the clip line in the chart airspace's map, where others of the
 * same identifier borrow its line.
 */
#include "airspace/clip_line.h"

#include "airspace/airspace.h"
#include "airspace/clip_line_sides.h"
#include "airspace/cross_section.h"
#include "airspace/string_ids.h"
#include "foundation/import_status.h"
#include "geo/grid_line.h"
#include "messages/message.h"

FClipLine::FClipLine(const CString& identifier, FGridpointList& points, LONG side)
    : FAirspaceEntity(airspace_kinds::kClipLine, nullptr, identifier, CString(), 0, 0, FAirspaceLevel(),
                      FAirspaceLevel(), CString()),
      side_(side) {
  // A list with one point or none is accepted; GetOwnLine then gives an undefined line.
  for (int i = 0; i < 2 && !points.IsEmpty(); ++i) {
    const FGridPoint point = points.RemoveHead();
    points_.AddPoint(point, point.GetId());
  }
}

FClipLine::~FClipLine() {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  // The entry under this name may belong to another clip line, which must stay.
  if (airspace && airspace->GetClipLineMap().Find(GetName()) == this) airspace->GetClipLineMap().Remove(GetName());
}

LONG FClipLine::Write(FBinaryFile*, LONG linkPosition) { return linkPosition; }

FGridLine FClipLine::GetOwnLine() const {
  if (points_.GetPointCount() < 2) return FGridLine();
  return FGridLine(points_.GetAt(0), points_.GetAt(1));
}

FGridLine FClipLine::GetLine() const {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return FGridLine();
  const FGridLine own = GetOwnLine();
  if (own.HasBothEnds()) return own;
  const auto* earlier = static_cast<const FClipLine*>(airspace->GetClipLineMap().Find(GetName()));
  // Asks the entry for its own line and not through GetLine, so the lookup cannot run in a circle.
  return earlier && earlier != this ? earlier->GetOwnLine() : FGridLine();
}

void FClipLine::ResolvePoint(FGridPoint& point, const FObjectList* sections, FImportStatus& status) const {
  if (point.IsDefined() || !sections) return;
  const CString reference = point.GetName();
  const int dot = reference.Find('.');
  // "P3.RIGHT" has its dot at 2: Left(2) gives the section "P3" and Mid(3) the word "RIGHT".
  const CString sectionName = dot < 0 ? reference : reference.Left(dot);
  const CString word = dot < 0 ? CString() : reference.Mid(dot + 1);
  const FCrossSection* section = nullptr;
  for (POSITION pos = sections->GetHeadPosition(); pos && !section;) {
    const auto* candidate = dynamic_cast<const FCrossSection*>(static_cast<FObject*>(sections->GetNext(pos)));
    if (candidate && candidate->GetName() == sectionName) section = candidate;
  }
  const FAlignments alignments;
  const FItem* alignment = section ? alignments.FindByName(word, TRUE) : nullptr;
  // Zero is neither side's value, so an unknown section and an unknown word end in the same error.
  const LONG side = alignment ? alignment->GetId() : 0;
  if (side != kSideLeft && side != kSideRight) {
    status.AddError(FMessage::WithTwoArguments(kIdsUnresolvedReference, GetName(), reference).GetText());
    return;
  }
  const FGridPoint corner = side == kSideLeft ? section->GetLeftPoint() : section->GetRightPoint();
  point = FGridPoint(corner.GetX(), corner.GetY(), point.GetId(), reference);
}

void FClipLine::ResolvePoints(const FObjectList* sections, FImportStatus& status) {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace || !sections) return;
  for (int i = 0; i < points_.GetPointCount(); ++i) {
    // The cast lets the point be resolved in place, inside the list.
    auto* point = const_cast<FGridPoint*>(points_.PointAt(i));
    if (point) ResolvePoint(*point, sections, status);
  }
  // Entered only with both ends known, so that the entry has a line to lend.
  if (GetOwnLine().HasBothEnds()) airspace->GetClipLineMap().Set(GetName(), this);
}
