/*
 * Cuts a polygon along a line and joins two polygons that share part of their boundary. Joining
 * settles containment first, then runs the other ring the same way round and looks for the first
 * common stretch, whose end identifiers tell which ring has a vertex there. MergeBoundary joins
 * the two rings at that stretch. MergeBoundaries first uses SplitByLine to cut off what overhangs
 * it, then tries MergeBoundary on the pieces and passes the rest to the leftovers.
 */
#include <memory>

#include "foundation/pointer_list.h"
#include "foundation/reporting.h"
#include "geo/dec_polyline.h"
#include "geo/grid_line.h"
#include "geo/grid_polyline.h"

namespace {

void AddPolygon(FPointerList& list, const FDecPolyline& points) {
  auto polygon = std::make_unique<FGridPolygon>(points, CString());
  list.AddAndRelease(polygon);
}

// The other polygon run the same way round as this one.
FGridPolygon Aligned(const FDecPolyline& polygon, const FDecPolyline& other) {
  FGridPolygon aligned(other, CString());
  // Rings of neighbours that run the same way pass their common border in opposite directions, so
  // one can be followed after the other without reversing a range.
  if (aligned.IsClockwise() != polygon.IsClockwise()) aligned.ReverseRing();
  return aligned;
}

}  // namespace

void FGridPolygon::SplitByLine(const FDecLine& line, FPointerList& list, BOOL bounded, BOOL clear) const {
  if (clear) list.RemoveAll();
  const int n = GetCount();
  if (n < 3) return;
  const FGridLine cut(line);
  FGridPolyline a;
  FGridPolyline b;
  a.AddPoint(GetAt(0), TRUE);
  for (int k = 0; k < n; ++k) {
    const FGridLine edge = GetSegmentWrapped(k);
    const FGridPoint next = GetAtWrapped(k + 1);
    FGridPoint crossing = cut.Intersection(edge, bounded);
    // A crossing outside the edge counts as none, and the edge then only adds its end point.
    if (!edge.ContainsPoint(crossing)) crossing = FGridPoint();
    if (crossing.IsUndefined()) {
      (b.IsEmpty() ? a : b).AddPoint(next, TRUE);
    } else if (!b.IsEmpty()) {
      // The second crossing closes b as a finished piece, and the walk goes on in a; both get the
      // crossing, so the pieces share the cut.
      b.AddPoint(crossing, TRUE);
      a.AddPoint(crossing, TRUE);
      a.AddPoint(next, TRUE);
      AddPolygon(list, b);
      b = FGridPolyline();
    } else {
      a.AddPoint(crossing, TRUE);
      b.AddPoint(crossing, TRUE);
      b.AddPoint(next, TRUE);
    }
  }
  // With an odd number of crossings b is still open here, and its points return to a so that no
  // vertex is lost.
  a.AddPoints(b, TRUE);
  AddPolygon(list, a);
}

namespace {

// The other run the same way round as the polygon, the first of its edges along which the
// polygon's boundary runs, the indexes of the polygon's first and last edges on it, and the
// stretch (undefined when there is none).
struct SharedStretch {
  FGridPolygon aligned;
  int edge = 0;
  int first = 0;
  int last = 0;
  FGridLine line;
};

SharedStretch FindFirstStretch(const FGridPolygon& polygon, const FDecPolyline& other) {
  SharedStretch found;
  found.aligned = Aligned(polygon, other);
  // The loop counts in the result itself, so a break leaves the edge index where MergeBoundary
  // needs it.
  for (found.edge = 0; found.edge < found.aligned.GetCount(); ++found.edge) {
    found.line = polygon.FindSharedStretch(found.aligned, found.edge, found.first, found.last);
    if (found.line.HasBothEnds()) break;
  }
  return found;
}

// When one of the two holds the other, this polygon becomes the larger and covers both.
bool CoverIfContained(FGridPolygon& polygon, const FDecPolyline& other) {
  if (polygon.ContainsPoints(other, TRUE)) return true;
  if (!other.ContainsPoints(polygon, TRUE)) return false;
  polygon.Assign(other);
  return true;
}

}  // namespace

int FGridPolygon::MergeBoundary(const FDecPolyline& other) {
  if (GetCount() < 3 || other.GetCount() < 3) return 0;
  if (CoverIfContained(*this, other)) return 1;
  const SharedStretch found = FindFirstStretch(*this, other);
  const FGridLine& stretch = found.line;
  if (!stretch.HasBothEnds()) return 0;
  const LONG s = stretch.GetStart().GetId();
  const LONG e = stretch.GetEnd().GetId();
  if (s == 0 || e == 0) {
    ReportLogic(s == 0 ? "GridPoly:MgeBdry:E001" : "GridPoly:MgeBdry:E002", CString());
    return 0;
  }
  FGridPolyline merged;
  merged.AddPoint(stretch.GetStart(), TRUE);
  // Bit 2 in an identifier marks a vertex of the other ring, bit 1 one of this ring. Such a vertex
  // is already represented by the stretch's end and is left out: with s = e = 3 and edge 3 of a
  // square, the range is 5 to 2, points 1 and 2.
  merged.AddRange(found.aligned, found.edge + ((s & 2) ? 2 : 1), found.edge - ((e & 2) ? 1 : 0));
  merged.AddPoint(stretch.GetEnd(), TRUE);
  merged.AddRange(*this, found.last + ((e & 1) ? 2 : 1), found.first - ((s & 1) ? 1 : 0));
  // The merged ring was read from this polygon's points, so they can be dropped only now.
  RemoveAll();
  AddPoints(merged, FALSE);
  return 1;
}

int FGridPolygon::MergeBoundaries(const FDecPolyline& other, FPointerList& leftovers) {
  if (GetCount() < 3) {
    AddPolygon(leftovers, other);
    return 0;
  }
  if (other.GetCount() < 3) return 0;
  if (CoverIfContained(*this, other)) return 1;
  const SharedStretch found = FindFirstStretch(*this, other);
  const FGridLine& stretch = found.line;
  if (!stretch.HasBothEnds()) {
    AddPolygon(leftovers, found.aligned);
    return 0;
  }
  const LONG s = stretch.GetStart().GetId();
  if (s == 0) {
    ReportLogic("GridPoly:MgeBdry:E001", CString());
    return 0;
  }
  FPointerList pieces;
  pieces.SetOwnsElements(TRUE);
  // The other runs on past the start of the stretch: cut it along this polygon's edge there.
  if (s == 1)
    found.aligned.SplitByLine(GetSegmentWrapped(found.first - 1), pieces, FALSE, TRUE);
  else
    AddPolygon(pieces, found.aligned);
  const LONG e = stretch.GetEnd().GetId();
  if (e == 0) {
    ReportLogic("GridPoly:MgeBdry:E002", CString());
    return 0;
  }
  // The end is a vertex of this polygon alone, so the other runs on past it and each piece is cut
  // along the edge that follows. The list is not cleared between cuts, as it gathers the parts of
  // all pieces.
  if (e == 1) {
    FPointerList cut;
    cut.SetOwnsElements(TRUE);
    while (FObject* piece = pieces.PopHead()) {
      const std::unique_ptr<FGridPolygon> owned(static_cast<FGridPolygon*>(piece));
      owned->SplitByLine(GetSegmentWrapped(found.last + 1), cut, FALSE, FALSE);
    }
    while (FObject* piece = cut.PopHead()) pieces.Add(piece);
  }
  // Pieces are tested against the polygon as it was, so one that touches only an already merged
  // piece is not taken in.
  const FGridPolygon before(*this);
  FGridPolygon merged(*this);
  while (FObject* piece = pieces.PopHead()) {
    std::unique_ptr<FGridPolygon> owned(static_cast<FGridPolygon*>(piece));
    if (before.SharesBoundaryWith(*owned) && merged.MergeBoundary(*owned) == 1) continue;
    leftovers.AddAndRelease(owned);
  }
  RemoveAll();
  AddPoints(merged, FALSE);
  return 1;
}
