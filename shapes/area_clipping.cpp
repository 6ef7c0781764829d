// Clipping an entity's outline to a grid rectangle: runs of the outline inside and outside
// the rectangle become pieces, and the inside runs are closed along the rectangle's boundary
// wherever that way stays inside the outline.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "foundation/reporting.h"
#include "geo/grid_polyline.h"
#include "geo/gridpoint_list.h"
#include "messages/object_describers.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "shapes/drawing_describers.h"
#include "shapes/drawing_entity.h"

namespace {

constexpr DWORD kInsidePiece = 0;
constexpr DWORD kOutsidePiece = 0x10000;
// Crossings this close to a boundary path's ends are the ends themselves.
constexpr double kPathEndTolerance = 0.1;

using ClipPiece = std::unique_ptr<FDrawingEntity>;
using ClipPieces = std::vector<ClipPiece>;

bool IsOutside(const FDrawingEntity* piece) { return piece->GetFlags() == kOutsidePiece; }

// The part continues the last piece when that is of the same side, else starts a new one.
template <typename Shape>
void AddPart(ClipPieces& pieces, const Shape& part, DWORD side) {
  if (!pieces.empty() && pieces.back()->GetFlags() == side) {
    if constexpr (std::is_same_v<Shape, FGridArc>)
      pieces.back()->AddArc(part);
    else
      pieces.back()->AddLine(part);
    return;
  }
  // A piece that cannot be made leaves its run out, as a degenerate part would be.
  ClipPiece piece(new (std::nothrow) FDrawingEntity(side, part));
  if (!piece) return;
  // The runs only grow at their ends until the walk is over.
  piece->DeferDirectionFlags(TRUE);
  pieces.push_back(std::move(piece));
}

void AddLinePart(ClipPieces& pieces, const FGridLine& part, DWORD side) {
  if (part.HasLength()) AddPart(pieces, part, side);
}

void AddArcParts(ClipPieces& pieces, const FGridArc& arc, const FGridRect& area) {
  FObjectList parts;
  area.ClipArc(arc, parts);
  for (int i = 0; i < static_cast<int>(parts.GetCount()); i += 2) {
    const auto* outside = static_cast<const FGridArc*>(parts.GetAtOrNull(i));
    if (outside->IsValid()) AddPart(pieces, *outside, kOutsidePiece);
    const auto* inside = static_cast<const FGridArc*>(parts.GetAtOrNull(i + 1));
    if (inside && inside->IsValid()) AddPart(pieces, *inside, kInsidePiece);
  }
}

// The area less a margin and the area plus one: a command within the first lies wholly
// inside the area, one beyond the second on a side wholly outside, with no crossing that
// rounding could find, so neither needs clipping.
class AreaMargins {
 public:
  explicit AreaMargins(const FGridRect& area)
      : left_(area.Left()), right_(area.Right()), bottom_(area.Bottom()), top_(area.Top()) {}
  bool Inside(double left, double right, double bottom, double top) const {
    return left_ + kMargin <= left && right <= right_ - kMargin && bottom_ + kMargin <= bottom &&
           top <= top_ - kMargin;
  }
  // Beyond a side, and not reaching the lines of the sides across it (where clipping takes
  // a line along them as entering at the corner).
  bool Outside(double left, double right, double bottom, double top) const {
    const bool eastOrWest = right < left_ - kMargin || left > right_ + kMargin;
    const bool northOrSouth = top < bottom_ - kMargin || bottom > top_ + kMargin;
    return (eastOrWest && !Reaches(bottom, top, bottom_) && !Reaches(bottom, top, top_)) ||
           (northOrSouth && !Reaches(left, right, left_) && !Reaches(left, right, right_));
  }

 private:
  static constexpr double kMargin = 1;
  static bool Reaches(double low, double high, double at) { return low <= at + kMargin && at - kMargin <= high; }
  double left_;
  double right_;
  double bottom_;
  double top_;
};

// The line's part when it lies inside or outside whole, as clipping would give it; false
// when it needs clipping.
bool AddWholeLine(ClipPieces& pieces, const FGridLine& line, const AreaMargins& margins) {
  if (!line.HasBothEnds()) return false;
  const FGridPoint a = line.GetStartPoint();
  const FGridPoint b = line.GetEndPoint();
  const double left = std::min(a.GetX(), b.GetX());
  const double right = std::max(a.GetX(), b.GetX());
  const double bottom = std::min(a.GetY(), b.GetY());
  const double top = std::max(a.GetY(), b.GetY());
  if (margins.Inside(left, right, bottom, top)) {
    AddLinePart(pieces, FGridLine(a, b), kInsidePiece);
    return true;
  }
  if (margins.Outside(left, right, bottom, top)) {
    AddLinePart(pieces, line, kOutsidePiece);
    return true;
  }
  return false;
}

// The same for an arc: clipping gives it back (its circle taken again through its ends),
// marked inside when its midpoint is.
bool AddWholeArc(ClipPieces& pieces, const FGridArc& arc, const FGridRect& area, const AreaMargins& margins) {
  if (!arc.IsValid() || arc.IsFullCircle()) return false;
  const FGridRect bounds = arc.GetBounds();
  const bool inside = margins.Inside(bounds.Left(), bounds.Right(), bounds.Bottom(), bounds.Top());
  if (!inside && !margins.Outside(bounds.Left(), bounds.Right(), bounds.Bottom(), bounds.Top())) return false;
  const FGridArc piece(arc.GetCentre(), arc.GetStart(), arc.GetEnd(), arc.GetDirection());
  if (!piece.IsValid() || (area.Contains(piece.GetMidpoint()) != FALSE) != inside) return false;
  AddPart(pieces, piece, inside ? kInsidePiece : kOutsidePiece);
  return true;
}

// Every command of the piece a line along one side of the area: a run of the outline that
// only runs along the boundary and never enters.
bool RunsAlongTheBoundary(const FDrawingEntity& piece, const FGridRect& area) {
  bool along = false;
  FCommandCursor cursor(&piece.GetCommands());
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    if (IsArcCommandType(type) || type == kDrawCircle) return false;
    if (!IsLineCommandType(type)) continue;
    const FGridLine line = cursor.GetCurrentLine();
    const FGridPoint a = line.GetStartPoint();
    const FGridPoint b = line.GetEndPoint();
    const bool onSide = (a.GetX() == area.Left() && b.GetX() == area.Left()) ||
                        (a.GetX() == area.Right() && b.GetX() == area.Right()) ||
                        (a.GetY() == area.Bottom() && b.GetY() == area.Bottom()) ||
                        (a.GetY() == area.Top() && b.GetY() == area.Top());
    if (!onSide) return false;
    along = true;
  }
  return along;
}

}  // namespace

BOOL FDrawingEntity::ClipToArea(FEntityOblist& out, const FGridRect& area) const {
  if (area.IsUndefined() || area.IsEmpty()) return FALSE;
  const FGridRect bounds = GetBounds();
  if (!FGridRect::Intersects(bounds, area, TRUE)) return FALSE;
  // Well inside: the caller takes the whole entity.
  const double halfDiagonal = bounds.GetFirst().DistanceTo(bounds.GetSecond()) / 2;
  if (area.ContainsRect(FGridRect(bounds.GetCentre(), halfDiagonal))) return TRUE;

  const INT_PTR before = out.GetCount();
  ClipPieces pieces;
  const AreaMargins margins(area);
  FCommandCursor cursor(&commands_);
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    if (IsLineCommandType(type)) {
      const FGridLine line = cursor.GetCurrentLine();
      if (AddWholeLine(pieces, line, margins)) continue;
      FGridLine ahead;
      FGridLine behind;
      const FGridLine inside = area.ClipLine(line, ahead, behind);
      AddLinePart(pieces, ahead, kOutsidePiece);
      AddLinePart(pieces, inside, kInsidePiece);
      AddLinePart(pieces, behind, kOutsidePiece);
    } else if (type == kDrawCircle) {
      ClipToGridCircle(cursor.GetCurrentCircle(), out, area);
    } else if (IsArcCommandType(type)) {
      const FGridArc arc = cursor.GetCurrentArc();
      if (!AddWholeArc(pieces, arc, area, margins)) AddArcParts(pieces, arc, area);
    }
  }
  for (ClipPiece& piece : pieces) piece->DeferDirectionFlags(FALSE);
  // An outline that meets the area only on its boundary (a vertex touching a side or a corner,
  // an edge along a side) neither enters nor leaves it: the area lies wholly inside the outline
  // or wholly outside, as its centre does.
  const bool enters = std::any_of(pieces.begin(), pieces.end(), [&](const ClipPiece& piece) {
    return !IsOutside(piece.get()) && !RunsAlongTheBoundary(*piece, area);
  });
  if (!pieces.empty() && !enters) {
    if (ContainsPoint(area.GetCentre())) {
      ClipPiece whole(new (std::nothrow) FDrawingEntity(kInsidePiece, area));
      if (whole) out.Add(whole.release());
    }
  } else if (pieces.size() == 1) {
    out.Add(pieces.front().release());
  } else if (pieces.size() > 1) {
    // The first and the last piece are the two halves of the run through the outline's start.
    if (IsOutside(pieces.front().get()) == IsOutside(pieces.back().get())) {
      pieces.back()->TakeCommandsOf(pieces.front().release());
      pieces.erase(pieces.begin());
    }
    if (IsOutside(pieces.front().get())) {
      pieces.push_back(std::move(pieces.front()));
      pieces.erase(pieces.begin());
    }
    ClipPieces open;
    for (ClipPiece& piece : pieces) {
      FDrawingEntity* last = open.empty() ? nullptr : open.back().get();
      if (IsOutside(piece.get())) {
        ExtendAlongRect(last, piece->GetCurrentPoint(), area);
        piece.reset();
      } else {
        ExtendAlongRect(last, piece->GetStartPoint(), area);
        if (last && last->GetCurrentPoint() == piece->GetStartPoint())
          last->TakeCommandsOf(piece.release());
        else
          open.push_back(std::move(piece));
      }
      if (!open.empty() && CloseAlongRect(open.back().get(), area)) {
        out.Add(open.back().release());
        open.pop_back();
      }
    }
  }
  return out.GetCount() > before;
}

int FDrawingEntity::ClipToGridCircle(const FGridCircle& circle, FEntityOblist& out, const FGridRect& area) const {
  if (!circle.IsDefined() || !FGridRect::Intersects(circle.GetBounds(), area, TRUE)) return 0;
  ClipPiece piece(new (std::nothrow) FDrawingEntity(kInsidePiece, FGridLine()));
  if (!piece) {
    ReportMemory("DrawEnt:ClpGrdCirc:E001", StrDescribeDrawingEntity(this));
    return 0;
  }
  const FGridPoint c = circle.GetCentre();
  const double r = circle.GetRadius();
  FDrawingEntity& e = *piece;
  if (area.ContainsRect(FGridRect(c, r * std::sqrt(2.0)))) {
    e.AddCircle(c, r);
    out.Add(piece.release());
    return 1;
  }
  // Along the circle to the point when the trace has begun, else a start there.
  const auto arcOrLineTo = [&](const FGridPoint& point) {
    if (e.GetCurrentPoint().IsDefined())
      e.AddArcTo(point, c, r, TRUE);
    else
      e.AddLineTo(point);
  };
  const double left = area.Left();
  const double top = area.Top();
  const double right = area.Right();
  const double bottom = area.Bottom();
  const FGridLine topChord = circle.GetHorizontalChord(top);
  if (topChord.HasBothEnds() && area.OverlapsInX(topChord)) {
    e.MoveTo(topChord.GetStart().GetX() < left ? area.GetTopLeft() : topChord.GetStartPoint());
    e.AddLineTo(topChord.GetEnd().GetX() > right ? area.GetTopRight() : topChord.GetEndPoint());
  }
  const FGridLine rightChord = circle.GetVerticalChord(right);
  if (rightChord.HasBothEnds() && area.OverlapsInY(rightChord)) {
    if (rightChord.GetStart().GetY() > top)
      e.AddLineTo(area.GetTopRight());
    else
      arcOrLineTo(rightChord.GetStartPoint());
    e.AddLineTo(rightChord.GetEnd().GetY() < bottom ? area.GetBottomRightCorner() : rightChord.GetEndPoint());
  }
  const FGridLine bottomChord = circle.GetHorizontalChord(bottom);
  if (bottomChord.HasBothEnds() && area.OverlapsInX(bottomChord)) {
    if (bottomChord.GetEnd().GetX() > right)
      e.AddLineTo(area.GetBottomRightCorner());
    else
      arcOrLineTo(bottomChord.GetEndPoint());
    e.AddLineTo(bottomChord.GetStart().GetX() < left ? area.GetBottomLeft() : bottomChord.GetStartPoint());
  }
  const FGridLine leftChord = circle.GetVerticalChord(left);
  if (leftChord.HasBothEnds() && area.OverlapsInY(leftChord)) {
    if (leftChord.GetEnd().GetY() < bottom)
      e.AddLineTo(area.GetBottomLeft());
    else
      arcOrLineTo(leftChord.GetEndPoint());
    e.AddLineTo(leftChord.GetStart().GetY() > top ? area.GetTopLeft() : leftChord.GetStartPoint());
  }
  if (e.GetCurrentPoint() != e.GetStartPoint()) e.AddArcTo(e.GetStartPoint(), c, r, TRUE);
  // A circle that no side reaches lies wholly inside the area, or wholly outside it.
  if (e.GetCommands().IsEmpty() && area.ContainsCircle(circle)) e.AddCircle(c, r);
  if (e.GetCommands().IsEmpty()) return 0;
  out.Add(piece.release());
  return 1;
}

BOOL FDrawingEntity::IntersectsArea(const FDecRect& area) const {
  FEntityOblist pieces;
  return ClipToArea(pieces, FGridRect(area));
}

FGridPolyline FDrawingEntity::BoundaryPathInside(const FGridRect& area, const FGridPoint& from,
                                                 const FGridPoint& to) const {
  // Where a run leaves the area at a vertex of the outline on its side, the clipped edge before
  // the vertex and the one after it meet the side a few units in the last place apart: one
  // crossing, joined straight (the way between lies on the outline, inside by neither test).
  if (from.IsWithin(to, kPathEndTolerance)) {
    FGridPolyline joint("polyClockwise");
    joint.AddPoint(from, TRUE);
    joint.AddPoint(to, TRUE);
    return joint;
  }
  for (const BOOL clockwise : {TRUE, FALSE}) {
    const FGridPolyline path =
        clockwise ? area.BoundaryPathClockwise(from, to) : area.BoundaryPathAnticlockwise(from, to);
    if (path.GetCount() >= 2 && StretchesInside(path)) return path;
  }
  return FGridPolyline();
}

// The path cut where the outline meets it, crossings within the tolerance taken as one (a
// vertex of the outline lies on both its edges), and the middle of every stretch inside. An
// outline that only touches the path (a vertex on it, from one side) leaves both stretches
// beside the touch inside, where counting crossings would refuse the path; one that crosses
// it leaves a stretch outside.
BOOL FDrawingEntity::StretchesInside(const FGridPolyline& path) const {
  for (int i = 0; i + 1 < path.GetCount(); ++i) {
    const FGridLine segment(path.GetAt(i), path.GetAt(i + 1));
    FGridpointList crossings;
    CrossingsWithLine(segment, crossings);
    std::vector<FGridPoint> stops{segment.GetStartPoint()};
    for (int k = 0; k < crossings.GetPointCount(); ++k) {
      const FGridPoint crossing = crossings.GetAt(k);
      if (!crossing.IsWithin(stops.back(), kPathEndTolerance)) stops.push_back(crossing);
    }
    if (stops.size() > 1 && stops.back().IsWithin(segment.GetEndPoint(), kPathEndTolerance)) stops.pop_back();
    stops.push_back(segment.GetEndPoint());
    for (size_t k = 0; k + 1 < stops.size(); ++k)
      if (!ContainsPoint(FGridLine(stops[k], stops[k + 1]).GetCentre())) return FALSE;
  }
  return TRUE;
}

BOOL FDrawingEntity::ExtendAlongRect(FDrawingEntity* piece, const FGridPoint& point, const FGridRect& area) const {
  if (!piece || piece->IsClosed()) return FALSE;
  if (piece->GetCurrentPoint() == point) return TRUE;
  const FGridPolyline path = BoundaryPathInside(area, piece->GetCurrentPoint(), point);
  if (path.IsEmpty()) return FALSE;
  piece->AddPolyline(path, FALSE);
  return TRUE;
}

BOOL FDrawingEntity::CloseAlongRect(FDrawingEntity* piece, const FGridRect& area) const {
  if (!piece) return FALSE;
  if (piece->IsClosed()) return TRUE;
  const FGridPolyline path = BoundaryPathInside(area, piece->GetCurrentPoint(), piece->GetStartPoint());
  if (!path.IsEmpty()) piece->AddPolyline(path, FALSE);
  return piece->IsClosed();
}
