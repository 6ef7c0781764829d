/*
 * Finds the stretch that a line or ring has in common with another line or a polygon edge,
 * although the two differ by small distances. Each end gets a code: 1 when the own end lies near
 * the other shape, 2 when the other's end lies near the own line, 3 for both. The own end is taken
 * whenever 1 is in the code; otherwise the other's end is carried onto the own line. An end with
 * code 0 gives no stretch, and neither do ends too close together.
 */
#include "geo/dec_polyline.h"
#include "geo/grid_line.h"

namespace {

// Neighbouring outlines are digitised apart: their shared border is found within this.
constexpr double kStretchTolerance = 500.0;

// The point with the end code in its identifier.
FGridPoint Coded(const FDecPoint& point, int code) { return FGridPoint(point, CString(), code); }

}  // namespace

// Picks the point of this line that stands for a polygon vertex: an end of the line if one is
// near, else the closer crossing with the two edges meeting at the vertex, else the foot of the
// perpendicular.
FGridPoint FGridLine::GetVertexMatch(const FDecPolyline& polygon, int index) const {
  const FGridPoint vertex = polygon.GetAtWrapped(index);
  if (!IsNearPoint(vertex, TRUE, kStretchTolerance)) return FGridPoint();
  if (vertex.IsWithin(first_, kStretchTolerance)) return first_;
  if (vertex.IsWithin(second_, kStretchTolerance)) return second_;
  FGridPoint before = Intersection(polygon.GetSegmentWrapped(index - 1), FALSE);
  if (!ContainsPoint(before)) before = FGridPoint();
  FGridPoint after = Intersection(polygon.GetSegmentWrapped(index), FALSE);
  if (!ContainsPoint(after)) after = FGridPoint();
  // For a vertex 100 from the line, a crossing is kept up to 500 away, which means an edge at
  // about 11.5 degrees or more to the line.
  FGridPoint kept = vertex.Nearer(before, after);
  // A crossing far beyond the vertex's foot belongs to an edge that meets this line at a
  // shallow angle.
  if (kept.IsDefined() && !vertex.IsWithin(kept, 5.0 * DistanceToPoint(vertex, FALSE))) kept = FGridPoint();
  return kept.IsDefined() ? kept : GetPerpendicularFrom(vertex, FALSE).GetEndPoint();
}

FGridLine FGridLine::GetSharedStretchWithEdge(const FDecPolyline& polygon, int edge) const {
  if (!HasBothEnds() || polygon.GetCount() < 3) return FGridLine();
  const FGridLine side = polygon.GetSegmentWrapped(edge);
  FGridLine aligned(*this);
  aligned.AlignDirectionWith(side);
  const int startCode = (side.IsNearPoint(aligned.first_, TRUE, kStretchTolerance) ? 1 : 0) +
                        (aligned.IsNearPoint(polygon.GetAtWrapped(edge), TRUE, kStretchTolerance) ? 2 : 0);
  if (startCode == 0) return FGridLine();
  const FGridPoint start = (startCode & 1) ? aligned.GetStartPoint() : aligned.GetVertexMatch(polygon, edge);
  const int endCode = (side.IsNearPoint(aligned.second_, TRUE, kStretchTolerance) ? 1 : 0) +
                      (aligned.IsNearPoint(polygon.GetAtWrapped(edge + 1), TRUE, kStretchTolerance) ? 2 : 0);
  if (endCode == 0) return FGridLine();
  const FGridPoint end = (endCode & 1) ? aligned.GetEndPoint() : aligned.GetVertexMatch(polygon, edge + 1);
  if (start.IsWithin(end, kStretchTolerance)) return FGridLine();
  return FGridLine(Coded(start, startCode), Coded(end, endCode), Name);
}

namespace {

// The part of the line that runs along the other within the tolerance, in the other's
// direction, its ends coded; undefined unless it is longer than the minimum.
FGridLine SharedPart(const FGridLine& line, const FDecLine& other, double tolerance, double minimum) {
  if (!line.HasBothEnds() || !other.HasBothEnds()) return FGridLine();
  const FGridLine side(other);
  FGridLine aligned(line);
  aligned.AlignDirectionWith(side);
  // With tolerance 500, a line from x = 0 to 2000 on y = 0 and another from 300 to 1900 on y = 100
  // get 3 at both ends, (0, 0) being about 316 from the other's start. The own ends win, so the
  // part runs from 0 to 2000.
  const int startCode = (side.IsNearPoint(aligned.GetStart(), TRUE, tolerance) ? 1 : 0) +
                        (aligned.IsNearPoint(side.GetStart(), TRUE, tolerance) ? 2 : 0);
  if (startCode == 0) return FGridLine();
  const FGridPoint start = (startCode & 1) ? aligned.GetStartPoint() : aligned.SnapPoint(side.GetStart(), TRUE, tolerance);
  const int endCode = (side.IsNearPoint(aligned.GetEnd(), TRUE, tolerance) ? 1 : 0) +
                      (aligned.IsNearPoint(side.GetEnd(), TRUE, tolerance) ? 2 : 0);
  if (endCode == 0) return FGridLine();
  const FGridPoint end = (endCode & 1) ? aligned.GetEndPoint() : aligned.SnapPoint(side.GetEnd(), TRUE, tolerance);
  if (start.IsWithin(end, minimum)) return FGridLine();
  return FGridLine(Coded(start, startCode), Coded(end, endCode), line.GetName());
}

}  // namespace

FGridLine FGridLine::GetCommonStretch(const FDecLine& other, double tolerance) const {
  // However close the caller looks, a common stretch is longer than the merge tolerance.
  return SharedPart(*this, other, tolerance, kStretchTolerance);
}

// The caller's tolerance is also the minimum: at tolerance 10 an overlap of 300 is returned, while
// GetCommonStretch drops it.
FGridLine FGridLine::CommonPart(const FDecLine& other, double tolerance) const {
  return SharedPart(*this, other, tolerance, tolerance);
}

// Walks this ring against the direction of the other's edge, from its far end to its near one. The
// indices first and last name the own edges where the stretch starts and ends; they can be set
// even when the returned line is undefined, so test the line before using them.
FGridLine FGridPolygon::FindSharedStretch(const FDecPolyline& other, int edge, int& first, int& last) const {
  first = kUndefinedIndex;
  last = kUndefinedIndex;
  const int n = GetCount();
  const FGridLine side = other.GetSegmentWrapped(edge);
  const FGridPoint near = other.GetAtWrapped(edge);
  const FGridPoint far = other.GetAtWrapped(edge + 1);
  // Starting at a vertex away from the edge keeps a shared run that passes index 0 in one piece.
  int outside = 0;
  while (outside < n && side.IsNearPoint(GetAt(outside), TRUE, kStretchTolerance)) ++outside;
  if (outside == n) return FGridLine();
  FGridPoint start;
  FGridPoint end;
  // For the ring (0, 0), (10000, 0), (10000, 10000), (0, 10000) and an edge from (10000, 10000) to
  // (10000, 0), own edge 0 stops at the far end and is skipped; own edge 1 gives both ends, so
  // first and last are 1.
  for (int k = outside; k < outside + n; ++k) {
    const FGridPoint p = GetAtWrapped(k);
    const FGridPoint next = GetAtWrapped(k + 1);
    const FGridLine own = GetSegmentWrapped(k);
    if (p.IsWithin(near, kStretchTolerance)) break;
    if (next.IsWithin(far, kStretchTolerance)) continue;
    if (start.IsUndefined()) {
      const int code = (side.IsNearPoint(p, TRUE, kStretchTolerance) ? 1 : 0) +
                       (own.IsNearPoint(far, TRUE, kStretchTolerance) ? 2 : 0);
      if (code == 0) continue;
      first = k % n;
      start = Coded((code & 1) ? p : own.GetVertexMatch(other, edge + 1), code);
    }
    const int code = (side.IsNearPoint(next, TRUE, kStretchTolerance) ? 1 : 0) +
                     (own.IsNearPoint(near, TRUE, kStretchTolerance) ? 2 : 0);
    if (code == 0) break;
    last = k % n;
    end = Coded((code & 1) ? next : own.GetVertexMatch(other, edge), code);
    if (code & 2) break;
  }
  if (start.IsWithin(end, kStretchTolerance)) return FGridLine();
  return FGridLine(start, end);
}

// Both rings must wind the same way, because neighbours then run along their border in opposite
// directions, as the walk in FindSharedStretch expects. Only the copy is reversed.
BOOL FGridPolygon::SharesBoundaryWith(const FDecPolyline& other) const {
  FGridPolygon aligned(other, CString());
  if (aligned.IsClockwise() != IsClockwise()) aligned.ReverseRing();
  int first = 0;
  int last = 0;
  for (int b = 0; b < aligned.GetCount(); ++b)
    if (FindSharedStretch(aligned, b, first, last).HasBothEnds()) return TRUE;
  return FALSE;
}
