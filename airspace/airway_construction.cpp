// The construction of an airway's zones from its segments: centreline waypoints, junction
// corners, where each segment starts and ends (a level change, a controlled zone's outline,
// or square), the edges cut to those ends, the merging of segments that differ only in width,
// one zone per segment, and labels along the legs.
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_path.h"
#include "airspace/airspace_segment.h"
#include "airspace/airspace_waypoint.h"
#include "airspace/airspace_zone.h"
#include "airspace/cross_section.h"
#include "airspace/level_change.h"
#include "airspace/string_ids.h"
#include "foundation/digit_picture.h"
#include "foundation/import_status.h"
#include "foundation/main_window_progress.h"
#include "foundation/reporting.h"
#include "geo/grid_line.h"
#include "map/map_document.h"
#include "messages/message.h"
#include "messages/trace_format.h"

namespace {

// A leg meeting a zone's side at this angle or more ends on the zone's outline.
constexpr double kAlignedAngle = 1.0;

// Returns the segments in child order, which is what makes neighbours in the vector neighbours
// along the airway. As a separate vector it stays valid to walk while BuildSegments removes
// children from the path.
std::vector<FAirspaceSegment*> SegmentsOf(const FAirspaceEntity& path) {
  std::vector<FAirspaceSegment*> segments;
  const FEntityOblist& children = path.GetChildList();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    if (auto* segment = dynamic_cast<FAirspaceSegment*>(FEntityList::EntityAt(children.GetNext(pos))))
      segments.push_back(segment);
  }
  return segments;
}

// The first controlled zone's outline near the point whose top is not below the level.
FGridPolyline FindOutlineNear(const FAirspace& airspace, const FGridPoint& point, const FAirspaceLevel& level) {
  const FPointerList& zones = airspace.GetControlledZones();
  for (POSITION pos = zones.GetHeadPosition(); pos;) {
    const auto* zone = dynamic_cast<const FAirspaceZone*>(static_cast<FObject*>(zones.GetNext(pos)));
    if (!zone) continue;
    FGridPolyline outline = zone->GetOutlineNear(point, level);
    // The order of the list decides, not the distance: a later zone with a side nearer to the
    // point is not looked at.
    if (outline.GetCount() > 0) return outline;
  }
  return FGridPolyline();
}

// The entity itself may be the path. A null entity, or one outside a path, gives null, which
// callers have to test.
FAirspacePath* EnclosingPath(FDrawingEntity* entity) {
  return dynamic_cast<FAirspacePath*>(entity ? entity->FindSelfOrAncestorOfKind(airspace_kinds::kPath) : nullptr);
}

}  // namespace

// The steps depend on each other: segment titles come from the waypoints, and labels need the
// zones that BuildSegments makes.
void FAirspacePath::Build(FImportStatus& status) {
  MakeCentrelineWaypoints();
  BuildSegments(status);
  // The segments are gathered afresh, because BuildSegments may have merged and deleted some of
  // them.
  for (FAirspaceSegment* segment : SegmentsOf(*this)) {
    SendProgressStep(1);
    segment->MakeReusedDrawing();
  }
  MakeLabels(status);
}

void FAirspacePath::MakeCentrelineWaypoints() {
  // Numbering starts again with each build and runs on through all segments of the path.
  waypointCounter_ = 0;
  for (FAirspaceSegment* segment : SegmentsOf(*this)) segment->MakeCentrelineWaypoints();
}

// Works in passes over the whole path, since a segment's edges draw on the sections of its
// neighbours and on the level change that ends the segment before it.
void FAirspacePath::BuildSegments(FImportStatus& status) {
  std::vector<FAirspaceSegment*> segments = SegmentsOf(*this);
  const auto previousOf = [&](size_t i) { return i > 0 ? segments[i - 1] : nullptr; };
  const auto nextOf = [&](size_t i) { return i + 1 < segments.size() ? segments[i + 1] : nullptr; };
  for (size_t i = 0; i < segments.size(); ++i) segments[i]->PrepareSections(previousOf(i), nextOf(i));
  for (FAirspaceSegment* segment : segments) segment->MakeEndChange(status);
  for (size_t i = 0; i < segments.size(); ++i) segments[i]->MakeEdges(previousOf(i), nextOf(i), status);

  std::vector<FAirspaceSegment*> kept;
  for (FAirspaceSegment* segment : segments) {
    // Each segment is tried against the last one kept, which may already have absorbed others:
    // once B has joined A, C is tried against A. Zones must wait until this is done, because a
    // segment that has a zone refuses to merge.
    if (!kept.empty() && segment->MergeIntoPrevious(kept.back(), status)) {
      // After this the pointer in segments is dangling, so the steps below use kept instead.
      RemoveDescendant(segment);  // and deleted
      continue;
    }
    kept.push_back(segment);
  }
  for (FAirspaceSegment* segment : kept) segment->MakeZone();

  FAirspace* airspace = FAirspace::GetChartAirspace();
  const FEntityOblist& children = GetChildList();
  std::vector<FAirspaceZone*> zones;
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    if (auto* zone = dynamic_cast<FAirspaceZone*>(FEntityList::EntityAt(children.GetNext(pos)))) zones.push_back(zone);
  }
  // These are the zones directly under the path, not those just made under its segments. They come
  // last because the segment zones they may merge into have to exist first.
  for (FAirspaceZone* zone : zones) zone->MergeIntoSegmentZone(airspace, status);
}

void FAirspaceSegment::MakeCentrelineWaypoints() {
  FAirspacePath* path = EnclosingPath(this);
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!path || !airspace || centreline_.IsEmpty()) return;
  const ROroDocument* document = GetActiveMapDocument();
  for (POSITION pos = centreline_.GetHeadPosition(); pos;) {
    const FGridPoint point = *static_cast<const FGridPoint*>(static_cast<FObject*>(centreline_.GetNext(pos)));
    // A point where two segments meet gets one waypoint: the second segment finds the one made for
    // the first. The number is drawn after this test, so points passed over use up none.
    if (airspace->FindWaypointAtPoint(point)) continue;
    const CString name = path->GetLabel() + "-" + StrFromInt(path->NextWaypointNumber());
    // Without an open map document the geographic position stays at its default; the grid position
    // is set either way.
    const FGeoPoint geo = document ? document->GridToGeo(point, 1) : FGeoPoint();
    const FWaypoint waypoint(geo, FGridPoint(point.GetX(), point.GetY()), CString(), name);
    auto* entity = new (std::nothrow) FAirspaceWaypoint(nullptr, waypoint, FAirspaceWaypoint::kTypeCentreline);
    if (!entity) {
      ReportMemory("AirSeg:MkeCntrWpts:E001", name);
      return;
    }
    // What adding the waypoint reports goes into this local status and does not reach the caller's
    // import report.
    FImportStatus fresh;
    airspace->AddEntity(entity, fresh);
  }
  // Looked up after the loop, so that waypoints made just now are found as well as older ones. The
  // title is the two waypoint titles with a space between, and a missing one counts as empty text.
  const FAirspaceEntity* first = airspace->FindWaypointAtPoint(centreline_.GetHead());
  const FAirspaceEntity* last = airspace->FindWaypointAtPoint(centreline_.GetTail());
  SetTitle((first ? first->GetTitle() : CString()) + " " + (last ? last->GetTitle() : CString()));
}

// Null means that no level change applies here, or that memory ran out. With asChild the segment
// takes the new change; without it the caller must take ownership.
FLevelChange* FAirspaceSegment::MakeChangeAt(const FGridPoint& point, const FGridLine& leg, FImportStatus& status,
                                             BOOL asChild, const char* site) {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return nullptr;
  const FGridPolyline outline = FindOutlineNear(*airspace, point, GetEffectiveTop());
  if (outline.GetCount() == 0) return nullptr;
  // Points 1 and 2 of the outline are the ends of the side near the point, so this is the angle at
  // which the leg meets that side.
  const double angle = leg.GetAngleBetweenLines(FGridLine(outline.GetAt(1), outline.GetAt(2)));
  const CString where = GetQualifiedName() + " " + (point.GetName().IsEmpty() ? point.Format() : point.GetName());
  const CString angleText = FormatByPicture(angle, "90.00");
  // The limit itself passes: at 0.99 the leg gets no change, at 1.0 it does. Both outcomes are
  // reported with the angle.
  if (angle < kAlignedAngle) {
    status.AddInformation(
        FMessage::WithThreeArguments(kIdsCentrelineIntersects, where, outline.GetName(), angleText).GetText());
    return nullptr;
  }
  status.AddInformation(FMessage::WithThreeArguments(kIdsCentrelineAligns, where, outline.GetName(), angleText).GetText());
  auto* change = new (std::nothrow) FLevelChange(this, outline);
  if (!change) {
    ReportMemory(site, GetQualifiedName());
    return nullptr;
  }
  if (asChild) AddChild(change);
  change->AssignID();
  return change;
}

// A segment that already has a zone or a level change is left as it is, and a centreline of one
// point has no leg to measure. The new change becomes a child, and MakeEdges later asks for it
// through GetLevelChange.
void FAirspaceSegment::MakeEndChange(FImportStatus& status) {
  if (!FAirspace::GetChartAirspace() || FindChild(airspace_kinds::kZone, 0) || GetLevelChange()) return;
  if (centreline_.GetPointCount() < 2) return;
  MakeChangeAt(centreline_.GetTail(), GetEndLine(), status, TRUE, "AirSeg:MkeEndChng:E001");
}

BOOL FAirspaceSegment::MakeStartChange(FImportStatus& status) {
  if (!FAirspace::GetChartAirspace()) return FALSE;
  if (FAirspaceEntity* owner = GetOwner()) {
    if (auto* pathChange = dynamic_cast<FLevelChange*>(owner->FindChild(airspace_kinds::kLevelChange, 0))) {
      // A level change belonging to the path takes precedence and is only borrowed here, so
      // ownStartChange_ is not touched.
      startLevelChange_ = pathChange;
      return TRUE;
    }
  }
  if (centreline_.GetPointCount() < 2) return FALSE;
  FLevelChange* change = MakeChangeAt(centreline_.GetHead(), GetStartLine(), status, FALSE, "AirSeg:MkeStrtChng:E001");
  if (!change) return FALSE;
  // A start change made here is held apart from the children, where the end change goes. Resetting
  // deletes any earlier one, so startLevelChange_ has to be set again straight away.
  ownStartChange_.reset(change);
  startLevelChange_ = change;
  return TRUE;
}

void FAirspaceSegment::MakeEdges(FAirspaceSegment* previous, FAirspaceSegment* next, FImportStatus& status) {
  FCrossSection* first = GetFirstCrossSection();
  FCrossSection* last = GetLastCrossSection();
  if (FindChild(airspace_kinds::kZone, 0) || !first || !last) return;
  // Assigning a new polyline replaces its name too, so the names are kept and passed on with each
  // assignment.
  const CString leftName = leftEdge_.GetName(), rightName = rightEdge_.GetName();
  leftEdge_ = FGridPolyline(leftName);
  rightEdge_ = FGridPolyline(rightName);

  const auto* previousChange = previous ? dynamic_cast<const FLevelChange*>(previous->GetLevelChange()) : nullptr;
  if (previousChange) {
    const FCrossSection* previousLast = previous->GetLastCrossSection();
    // Before the change, the edge follows the previous segment's line at this segment's width:
    // with 1000 m here and 2000 m there, it is taken at 1000. An end fixed on either side of the
    // joint leaves this part out.
    if (!first->IsLeftFixed() && (!previousLast || !previousLast->IsLeftFixed()))
      leftEdge_ = FGridPolyline(previousChange->CutEdge(previous->GetLeftEdgePoints(leftWidth_), FALSE, FALSE, status),
                                leftName);
    if (!first->IsRightFixed() && (!previousLast || !previousLast->IsRightFixed()))
      rightEdge_ = FGridPolyline(
          previousChange->CutEdge(previous->GetRightEdgePoints(rightWidth_), FALSE, FALSE, status), rightName);
    // The segment's own part goes after the previous one, so that GetFirst gives the outer end,
    // from which the boundary below is made.
    leftEdge_.AddPoints(previousChange->CutEdge(GetLeftEdgePoints(), TRUE, FALSE, status), TRUE);
    rightEdge_.AddPoints(previousChange->CutEdge(GetRightEdgePoints(), TRUE, FALSE, status), TRUE);
    startChange_ = FGridPolyline(previousChange->MakeBoundary(leftEdge_.GetFirst(), rightEdge_.GetFirst(), status),
                                 startChange_.GetName());
  } else if (!previous && MakeStartChange(status)) {
    const FLevelChange* start = startLevelChange_;
    if (!start) {
      ReportLogic("AirSeg:MkeEdgs:E001", GetQualifiedName());
      return;
    }
    leftEdge_ = FGridPolyline(start->CutEdge(GetLeftEdgePoints(), TRUE, FALSE, status), leftName);
    rightEdge_ = FGridPolyline(start->CutEdge(GetRightEdgePoints(), TRUE, FALSE, status), rightName);
    // The first segment has no earlier edge to borrow from, so its edges are extended at the start
    // by the change itself.
    start->ExtendEdgeStart(leftEdge_, status);
    start->ExtendEdgeStart(rightEdge_, status);
    startChange_ = FGridPolyline(start->MakeBoundary(leftEdge_.GetFirst(), rightEdge_.GetFirst(), status),
                                 startChange_.GetName());
  } else {
    // Without a change at the start, the edges begin uncut and the segment starts square, on the
    // cross line of its first section.
    leftEdge_ = FGridPolyline(GetLeftEdgePoints(), leftName);
    rightEdge_ = FGridPolyline(GetRightEdgePoints(), rightName);
    startChange_ = FGridPolyline(first->GetCrossLine(FALSE), startChange_.GetName());
  }

  const auto* endChange = dynamic_cast<const FLevelChange*>(GetLevelChange());
  if (!endChange) {
    endChange_ = FGridPolyline(last->GetCrossLine(FALSE), endChange_.GetName());
    return;
  }
  // The edges are cut at the end change before anything is added, or the next segment's part would
  // follow points beyond the cut.
  leftEdge_ = FGridPolyline(endChange->CutEdge(leftEdge_, FALSE, TRUE, status), leftName);
  rightEdge_ = FGridPolyline(endChange->CutEdge(rightEdge_, FALSE, TRUE, status), rightName);
  if (next) {
    const FCrossSection* nextFirst = next->GetFirstCrossSection();
    // Mirrors the start: the edge runs on along the next segment's line at this segment's width,
    // unless the end is fixed in either of the two sections that meet.
    if (!last->IsLeftFixed() && (!nextFirst || !nextFirst->IsLeftFixed()))
      leftEdge_.AddPoints(endChange->CutEdge(next->GetLeftEdgePoints(leftWidth_), TRUE, TRUE, status), TRUE);
    if (!last->IsRightFixed() && (!nextFirst || !nextFirst->IsRightFixed()))
      rightEdge_.AddPoints(endChange->CutEdge(next->GetRightEdgePoints(rightWidth_), TRUE, TRUE, status), TRUE);
  } else {
    endChange->ExtendEdgeEnd(leftEdge_, status);
    endChange->ExtendEdgeEnd(rightEdge_, status);
  }
  // Made last, because the boundary joins the final points of both edges, which the steps above
  // still move.
  endChange_ = FGridPolyline(endChange->MakeBoundary(leftEdge_.GetLast(), rightEdge_.GetLast(), status),
                             endChange_.GetName());
}

void FAirspaceSegment::MakeLabels(FImportStatus&) {
  FAirspaceZone* zone = GetZone();
  if (!zone || zone->CountLabels() > 0) return;
  // Walked once: by index the list would be walked from its head for every section.
  const FCrossSection* from = nullptr;
  // Segments merged into this one have handed over their sections, so the walk covers their legs
  // too.
  for (POSITION pos = crossSections_.GetHeadPosition(); pos;) {
    const auto* to = static_cast<const FCrossSection*>(static_cast<FObject*>(crossSections_.GetNext(pos)));
    // Hands back the section before this one and stores the current one in a single step. The
    // first pass gives null and is skipped, so three sections make two legs.
    const FCrossSection* previous = std::exchange(from, to);
    if (!previous) continue;
    FGridpointList points;
    AddLabelPoints(points, FGridLine(previous->GetCentre(), to->GetCentre()));
    for (int k = 0; k < points.GetPointCount(); ++k) zone->AddLabel(points.GetAt(k));
  }
}

// The earlier segment does the joining and takes this one's content. TRUE tells BuildSegments that
// this segment is spent and has to be removed.
BOOL FAirspaceSegment::MergeIntoPrevious(FAirspaceSegment* previous, FImportStatus& status) {
  if (!previous || FindChild(airspace_kinds::kZone, 0)) return FALSE;
  return previous->JoinWith(this, status) != 0;
}

void FAirspaceSegment::MergeWithRouteZones(FPointerList& zones) {
  ForEachAirspaceChild([&](FAirspaceEntity* child) { child->MergeWithRouteZones(zones); });
}
