/*
 * Builds a level change line and divides edge polylines with it: it finds where an edge meets the
 * line, cuts the edge there, lengthens one that stops short, and returns the stretch of the line
 * between two edge ends. An edge that may not reach the line has to be extended before it is cut,
 * since CutEdge without a crossing gives the whole edge or none of it.
 */
#include "airspace/level_change.h"

#include <algorithm>

#include "airspace/string_ids.h"
#include "foundation/import_status.h"
#include "geo/grid_line.h"
#include "geo/gridpoint_list.h"
#include "messages/message.h"

namespace {

constexpr char kLevelChangePattern[] = "LV0000";

}  // namespace

// The caller's points are used up: the list gets the extension points and is then emptied into
// line_. With fewer than two distinct points there is no direction, so nothing is extended.
FLevelChange::FLevelChange(FAirspaceEntity* owner, FGridpointList& points, double before, double after)
    : FAirspaceEntity(airspace_kinds::kLevelChange, owner, CString(), CString(), 0, 0, FAirspaceLevel(),
                      FAirspaceLevel(), CString()) {
  before = std::max(before, kMinimumExtension);
  after = std::max(after, kMinimumExtension);
  // The first and last lines that have a length: repeated points give no direction.
  FGridPolyline distinct;
  for (int i = 0; i < points.GetPointCount(); ++i) distinct.AddPoint(points.GetAt(i), TRUE);
  if (distinct.GetCount() >= 2) {
    points.AddPointAtHead(distinct.GetFirstSegment().GetPointBeyond(before, TRUE));
    points.AddPoint(distinct.GetLastSegment().GetPointBeyond(after, FALSE));
  }
  while (!points.IsEmpty()) line_.AddPoint(points.RemoveHead(), TRUE);
}

FLevelChange::FLevelChange(FAirspaceEntity* owner, const FGridPolyline& outline)
    : FAirspaceEntity(airspace_kinds::kLevelChange, owner, CString(), CString(), 0, 0, FAirspaceLevel(),
                      FAirspaceLevel(), CString()),
      line_(outline) {}

void FLevelChange::MakeIdentifier() {
  if (GetName().IsEmpty()) SetName(GetTitle());
  if (GetName().IsEmpty()) SetName(line_.GetName());
  if (GetName().IsEmpty()) SetName(MakeNumberedName(kLevelChangePattern));
}

// Nothing goes to the file, so the link position comes back unchanged.
LONG FLevelChange::Write(FBinaryFile*, LONG linkPosition) { return linkPosition; }

FGridPoint FLevelChange::FindCrossing(const FGridPolyline& edge, BOOL first, FImportStatus& status) const {
  int side = -1;
  return FindCrossingOnSide(edge, first, status, side);
}

// On success side receives the index of the edge side holding the crossing; otherwise it stays as
// the caller set it.
FGridPoint FLevelChange::FindCrossingOnSide(const FGridPolyline& edge, BOOL first, FImportStatus& status,
                                            int& side) const {
  // The id of each point is the edge side it lies on.
  FGridpointList crossings;
  // Edge sides run in the outer loop, so the head of the list lies on the lowest side crossed and
  // the tail on the highest.
  for (int e = 0; e + 1 < edge.GetCount(); ++e) {
    const FGridLine edgeSide = edge.GetOpenSegment(e);
    for (int k = 0; k + 1 < line_.GetCount(); ++k) {
      const FGridPoint crossing = edgeSide.Intersection(line_.GetOpenSegment(k), TRUE);
      if (crossing.IsDefined()) crossings.AddPoint(crossing, e);
    }
  }
  // Runs only when nothing crosses: the first vertex of the line within kNear of a side counts
  // instead, so a line that stops just short of the edge still cuts it.
  for (int v = 0; crossings.IsEmpty() && v + 1 < line_.GetCount(); ++v) {
    const FGridPoint vertex = line_.GetAt(v);
    for (int e = 0; e + 1 < edge.GetCount(); ++e) {
      const FGridPoint near = edge.GetOpenSegment(e).SnapPoint(vertex, TRUE, kNear);
      if (near.IsDefined()) {
        crossings.AddPoint(near, e);
        break;
      }
    }
  }
  if (crossings.GetPointCount() > 1)
    status.AddWarning(
        FMessage::WithTwoArguments(kIdsMultipleIntersections, edge.GetName(), GetQualifiedName()).GetText());
  if (crossings.IsEmpty()) return FGridPoint();
  const FGridPoint found = first ? crossings.GetHead() : crossings.GetTail();
  side = found.GetId();
  return FGridPoint(found.GetX(), found.GetY());
}

FGridPolyline FLevelChange::CutEdge(const FGridPolyline& edge, BOOL first, BOOL keepBefore,
                                    FImportStatus& status) const {
  int side = -1;
  const FGridPoint crossing = FindCrossingOnSide(edge, first, status, side);
  // Without a crossing, the part before the first or after the last is an empty line with the
  // edge's name; the other two pairings give the whole edge.
  if (crossing.IsUndefined()) return (first != 0) == (keepBefore != 0) ? FGridPolyline(edge.GetName()) : edge;
  FGridPolyline cut(edge.GetName());
  if (keepBefore) {
    // For an edge of points 0 to 3 crossed on side 1 this keeps 0, 1 and the crossing; the other
    // branch keeps the crossing, 2 and 3.
    for (int i = 0; i <= side; ++i) cut.AddPoint(edge.GetAt(i), TRUE);
    cut.AddPoint(crossing, TRUE);
  } else {
    cut.AddPoint(crossing, TRUE);
    for (int i = side + 1; i < edge.GetCount(); ++i) cut.AddPoint(edge.GetAt(i), TRUE);
  }
  return cut;
}

namespace {

// The crossings of the line's segments with the search line, in the line's order.
void SearchCrossings(const FGridPolyline& line, const FGridLine& search, FGridpointList& found) {
  for (int k = 0; k + 1 < line.GetCount(); ++k) {
    const FGridPoint crossing = search.Intersection(line.GetOpenSegment(k), TRUE);
    if (crossing.IsDefined()) found.AddPoint(crossing);
  }
}

}  // namespace

void FLevelChange::ExtendEdgeStart(FGridPolyline& edge, FImportStatus& status) const {
  if (edge.GetCount() < 2 || FindCrossing(edge, TRUE, status).IsDefined()) return;
  const FGridLine firstSide = edge.GetFirstSegment();
  const FGridLine search(edge.GetFirst(), firstSide.GetPointBeyond(kSearchLength, TRUE));
  FGridpointList found;
  SearchCrossings(line_, search, found);
  if (found.IsEmpty()) return;
  FGridPolyline extended(edge.GetName());
  // Where the search meets the line more than once, the last crossing along the line is taken
  // here, the first in ExtendEdgeEnd.
  extended.AddPoint(found.GetTail(), TRUE);
  extended.AddPoints(edge, TRUE);
  edge = extended;
}

void FLevelChange::ExtendEdgeEnd(FGridPolyline& edge, FImportStatus& status) const {
  if (edge.GetCount() < 2 || FindCrossing(edge, TRUE, status).IsDefined()) return;
  const FGridLine lastSide = edge.GetLastSegment();
  const FGridLine search(edge.GetLast(), lastSide.GetPointBeyond(kSearchLength, FALSE));
  FGridpointList found;
  SearchCrossings(line_, search, found);
  if (!found.IsEmpty()) edge.AddPoint(found.GetHead(), TRUE);
}

FGridPolyline FLevelChange::MakeBoundary(const FGridPoint& leftEnd, const FGridPoint& rightEnd,
                                         FImportStatus& status) const {
  FGridPolyline boundary;
  BOOL leftFound = FALSE, rightFound = FALSE;
  for (int i = 0; i + 1 < line_.GetCount(); ++i) {
    const FGridLine side = line_.GetOpenSegment(i);
    if (!boundary.IsEmpty()) boundary.AddPoint(line_.GetAt(i), TRUE);
    if (!leftFound && leftEnd.IsDefined() && side.IsNearPoint(leftEnd, TRUE, kNear)) {
      boundary.AddPoint(leftEnd, TRUE);
      leftFound = TRUE;
    }
    if (!rightFound && rightEnd.IsDefined() && side.IsNearPoint(rightEnd, TRUE, kNear)) {
      boundary.AddPoint(rightEnd, TRUE);
      rightFound = TRUE;
    }
    // A line A B C D with the right end on A-B and the left on C-D gathers right, B, C, left, and
    // is reversed to run left to right.
    if (leftFound && rightFound) {
      if (boundary.GetFirst() == rightEnd && boundary.GetLast() == leftEnd) boundary.Reverse();
      if (boundary.GetFirst() == leftEnd && boundary.GetLast() == rightEnd) break;
    }
  }
  if (leftFound && rightFound) return boundary;
  // An end not found near the line leaves no stretch to follow, so the result is made from the two
  // ends alone.
  status.AddWarning(FMessage::WithArgument(kIdsEdgesMissLevelChange, GetQualifiedName()).GetText());
  FGridPolyline straight;
  straight.AddPoint(leftEnd, TRUE);
  straight.AddPoint(rightEnd, TRUE);
  return straight;
}
