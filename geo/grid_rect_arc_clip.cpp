/*
 * Cuts an arc at the edges of a rectangle. IntersectArc gives the arc's start, its crossings in
 * the order the arc meets them, and its end; with nothing crossed that is just the chord. ClipArc
 * turns neighbouring points into pieces on the same centre and puts an empty arc in front when the
 * first piece lies inside.
 */
#include <memory>
#include <vector>

#include "foundation/pointer_list.h"
#include "foundation/reporting.h"
#include "geo/grid_arc.h"
#include "geo/grid_polyline.h"
#include "geo/grid_rect.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

FGridPolyline FGridRect::IntersectArc(const FGridArc& arc) const {
  const FGridPolyline chord(arc.GetChord(), CString());
  if (IsEmpty()) return chord;
  if (!arc.IsValid()) return FGridPolyline();
  if (ContainsArc(arc) || !Intersects(arc.GetBounds(), *this, TRUE) || arc.ContainsRectCorners(*this)) return chord;

  FGridArc turned(arc);
  if (!turned.IsClockwise()) turned.Reverse();
  // Clockwise round the edges from the top-left corner, as the clockwise arc meets them.
  std::vector<FGridPoint> ring;
  const auto keep = [&](const FGridPoint& point) {
    if (point.IsDefined() && Contains(point)) ring.push_back(point);
  };
  FGridPoint a;
  FGridPoint b;
  turned.CrossHorizontal(Top(), a, b);
  keep(a);
  keep(b);
  turned.CrossVertical(Right(), a, b);
  keep(a);
  keep(b);
  // The second crossing goes first here and on the left, because clockwise the bottom runs
  // leftwards and the left side upwards.
  turned.CrossHorizontal(Bottom(), a, b);
  keep(b);
  keep(a);
  turned.CrossVertical(Left(), a, b);
  keep(b);
  keep(a);

  FGridPolyline result;
  result.AddPoint(turned.GetStart(), TRUE);
  const int n = static_cast<int>(ring.size());
  if (n >= 2) {
    const FGridCircle circle(turned.GetCentre(), turned.GetRadius());
    // The arc starts in the gap after ring[first], so the next ring point is the first crossing it
    // meets and ring[first] the last.
    int first = -1;
    for (int i = 0; i < n && first < 0; ++i)
      if (FGridArc(FGridLine(ring[i], ring[(i + 1) % n]), circle, kArcClockwise).ContainsDirectionOf(turned.GetStart()))
        first = i;
    bool allRepeated = true;
    for (int k = 0; k < n && allRepeated; ++k)
      allRepeated = ring[k] == ring[(k + n - 1) % n] || ring[k] == ring[(k + 1) % n];
    // Touching the boundary only (a tangent point or a corner, each found twice) is no
    // crossing at all: the arc stays whole.
    if (first < 0 && !allRepeated) {
      ReportLogic("GrdRect:Insct2:E001", StrJoin(StrDescribeItem(this), StrDescribeDecCircle(arc), StrTraceInt(n)));
      return result;
    }
    // Tangent points and corner crossings come twice in a row: both copies are left out.
    for (int j = 1; first >= 0 && j <= n; ++j) {
      const int k = (first + j) % n;
      const FGridPoint& point = ring[k];
      // A circle about (7000, 6000) of radius 5000 meets a square of side 10000 at (4000, 10000),
      // twice at the corner (10000, 10000), and at (10000, 2000). The indices wrap, so a top-left
      // corner found first and last is caught too.
      if (point == ring[(k + n - 1) % n] || point == ring[(k + 1) % n]) continue;
      result.AddPoint(point, TRUE);
    }
  } else if (n == 1) {
    result.AddPoint(ring[0], TRUE);
  }
  result.AddPoint(turned.GetEnd(), TRUE);
  if (!arc.IsClockwise()) result.Reverse();
  return result;
}

void FGridRect::ClipArc(const FGridArc& arc, FPointerList& list) const {
  if (IsUndefined() || !arc.IsValid()) {
    auto copy = std::make_unique<FGridArc>(arc);
    list.AddAndRelease(copy);
    return;
  }
  // Cleared only on this path: the early return above adds its copy to whatever the list holds.
  list.RemoveAll();
  const FGridPolyline points = IntersectArc(arc);
  for (int i = 0; i + 1 < points.GetCount(); ++i) {
    auto piece = std::make_unique<FGridArc>(arc.GetCentre(), points.GetAt(i), points.GetAt(i + 1), arc.GetDirection());
    list.AddAndRelease(piece);
  }
  const auto* first = static_cast<const FGridArc*>(list.GetHeadOrNull());
  // Only the first piece is tested. The empty arc moves an inside one to index 1, leaving index 0
  // for an outside piece.
  if (first && Contains(first->GetMidpoint())) list.AddHeadAlways(new FGridArc());
}
