// Questions put to an entity's outline: inside tests, labels near a point, crossings with
// lines, arcs and circles, the outline as a polyline or as named segments.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/digit_picture.h"
#include "geo/geometry_constants.h"
#include "geo/grid_polyline.h"
#include "geo/gridpoint_list.h"
#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "shapes/drawing_entity.h"

namespace {

// Within this the ray's line and a horizontal edge are the same line.
constexpr double kLevelTolerance = kSlopeTolerance;


// The arrival direction the command leaves behind: 1 north, 0 south, unchanged without one.
int ArrivalAfter(DWORD flags, int arrival) {
  if (flags & kCmdReachesNorth) return 1;
  if (flags & kCmdReachesSouth) return 0;
  return arrival;
}

// The point lies on the ray: at its northing, between its eastings (both included).
bool LiesOnRay(const FGridPoint& point, const FGridLine& ray) {
  return point.IsDefined() && point.GetY() == ray.GetEnd().GetY() && ray.SpansX(point.GetX());
}

bool IsOnLevelEdge(const FGridLine& edge, const FGridPoint& point) {
  return std::fabs(edge.GetStart().GetY() - point.GetY()) <= kLevelTolerance && edge.SpansX(point.GetX());
}

// The anticlockwise angle from east of the point about the centre, 0 .. 2 pi.
double AngleRound(const FGridPoint& centre, const FGridPoint& point) {
  const double angle = std::atan2(point.GetY() - centre.GetY(), point.GetX() - centre.GetX());
  return angle < 0 ? angle + kTwoPi : angle;
}

// Points keyed by where they lie along a curve, appended in that order, repeats left out.
void AppendInOrder(std::vector<std::pair<double, FGridPoint>>& points, FGridpointList& list) {
  std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<FGridPoint> kept;
  for (const auto& [key, point] : points) {
    if (std::find(kept.begin(), kept.end(), point) != kept.end()) continue;
    kept.push_back(point);
    list.AddPoint(point);
  }
}

void AddEnds(std::vector<std::pair<double, FGridPoint>>& points, const FGridLine& crossings) {
  for (const FGridPoint& p : {crossings.GetStartPoint(), crossings.GetEndPoint()})
    if (p.IsDefined()) points.emplace_back(0.0, p);
}

// A line's extent widened by more than any rounding of a crossing's computation: what lies
// beyond it cannot cross the line.
class CrossingReach {
 public:
  explicit CrossingReach(const FDecLine& line)
      : left_(std::min(line.GetStart().GetX(), line.GetEnd().GetX()) - kMargin),
        right_(std::max(line.GetStart().GetX(), line.GetEnd().GetX()) + kMargin),
        bottom_(std::min(line.GetStart().GetY(), line.GetEnd().GetY()) - kMargin),
        top_(std::max(line.GetStart().GetY(), line.GetEnd().GetY()) + kMargin) {}
  bool Misses(const FDecLine& other) const {
    const FDecPoint& a = other.GetStart();
    const FDecPoint& b = other.GetEnd();
    return Beyond(std::min(a.GetX(), b.GetX()), std::max(a.GetX(), b.GetX()), std::min(a.GetY(), b.GetY()),
                  std::max(a.GetY(), b.GetY()));
  }
  bool Misses(const FGridCircle& circle) const {
    const FGridPoint c = circle.GetCentre();
    const double r = circle.GetRadius();
    return Beyond(c.GetX() - r, c.GetX() + r, c.GetY() - r, c.GetY() + r);
  }

 private:
  static constexpr double kMargin = 1;
  bool Beyond(double left, double right, double bottom, double top) const {
    return right < left_ || left > right_ || top < bottom_ || bottom > top_;
  }
  double left_;
  double right_;
  double bottom_;
  double top_;
};

}  // namespace

BOOL FDrawingEntity::ContainsPoint(const FGridPoint& point) const {
  const FGridRect bounds = GetBounds();
  if (!bounds.Contains(point)) return FALSE;
  int arrival = 0;
  {
    FCommandCursor walk(&commands_);
    while (walk.Next()) arrival = ArrivalAfter(walk.GetCurrentFlags(), arrival);
  }
  const FGridLine ray(FGridPoint(bounds.Left() - 1, point.GetY()), point);
  // What lies clear of the ray neither crosses it nor has a vertex on it.
  const CrossingReach clear(ray);
  int crossings = 0;
  FCommandCursor cursor(&commands_);
  while (cursor.Next()) {
    arrival = ArrivalAfter(cursor.GetCurrentFlags(), arrival);
    const LONG type = cursor.GetCurrentType();
    FGridPoint start;
    FGridPoint end;
    if (IsLineCommandType(type)) {
      const FGridLine edge = cursor.GetCurrentLine();
      if (!edge.HasBothEnds()) continue;
      if (clear.Misses(edge)) continue;
      if (edge.IsHorizontal()) {
        if (IsOnLevelEdge(edge, point)) return TRUE;
        continue;
      }
      start = edge.GetStartPoint();
      end = edge.GetEndPoint();
      if (!LiesOnRay(end, ray) && !LiesOnRay(start, ray)) {
        if (edge.Intersection(ray, TRUE).IsDefined()) ++crossings;
        continue;
      }
    } else if (IsArcCommandType(type)) {
      const FGridArc arc = cursor.GetCurrentArc();
      if (!arc.IsValid()) continue;
      if (clear.Misses(arc)) continue;
      start = arc.GetStart();
      end = arc.GetEnd();
      if (!LiesOnRay(end, ray) && !LiesOnRay(start, ray)) {
        crossings += arc.CountCrossingsWest(point);
        continue;
      }
    } else {
      if (type == kDrawCircle && cursor.GetCurrentCircle().Contains(point)) return TRUE;
      continue;
    }
    // A vertex on the ray counts once, at the command that ends there, when the outline
    // passes on through it rather than turning back.
    if (LiesOnRay(end, ray) && cursor.NextStartHeadsNorth() == arrival) ++crossings;
  }
  return crossings % 2 == 1;
}

BOOL FDrawingEntity::HasLabelNear(const FGridPoint& point, double distance) const {
  if (!GetBounds().Contains(point)) return FALSE;
  FEntityCursor children(const_cast<FEntityOblist*>(&children_));
  while (children.Next())
    if (children.GetEntity()->HasLabelNear(point, distance)) return TRUE;
  return commands_.HasLabelNear(point, distance) != 0;
}

BOOL FDrawingEntity::ContainsPolylinePoints(const FGridPolyline& polyline, BOOL all) const {
  const int first = all ? 0 : 1;
  const int last = all ? polyline.GetCount() - 1 : polyline.GetCount() - 2;
  for (int i = first; i <= last; ++i)
    if (!ContainsPoint(polyline.GetAt(i))) return FALSE;
  return TRUE;
}

BOOL FDrawingEntity::ContainsRect(const FGridRect& rect) const {
  for (const FGridPoint& corner : {rect.GetTopLeft(), rect.GetTopRight(), rect.GetBottomRightCorner(), rect.GetBottomLeft()})
    if (!ContainsPoint(corner)) return FALSE;
  for (const FGridLine& side : {rect.GetTopSide(), rect.GetRightSide(), rect.GetBottomSide(), rect.GetLeftSide()}) {
    FGridpointList crossings;
    CrossingsWithLine(side, crossings);
    if (!crossings.IsEmpty()) return FALSE;
  }
  return TRUE;
}

namespace {

// The crossings of the line with the outline, in order of distance from the line's start.
void CollectLineCrossings(const FCommandList& commands, const FGridRect& bounds, const FGridLine& line,
                          FGridpointList& sorted) {
  if (!FGridRect::Intersects(line.GetBounds(), bounds, TRUE)) return;
  sorted.AddPoint(line.GetStartPoint());
  // A line of no length meets what its point lies on, by the circles' own tolerance.
  const bool prefilter = line.HasBothEnds() && !line.IsDegenerate();
  const CrossingReach reach(line);
  FCommandCursor cursor(&commands);
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    if (IsLineCommandType(type)) {
      const FGridLine edge = cursor.GetCurrentLine();
      if (prefilter && edge.HasBothEnds() && reach.Misses(edge)) continue;
      sorted.InsertByDistance(edge.Intersection(line, TRUE), TRUE);
    } else if (type == kDrawCircle) {
      const FGridCircle circle = cursor.GetCurrentCircle();
      if (prefilter && circle.IsDefined() && reach.Misses(circle)) continue;
      sorted.InsertLineEnds(circle.IntersectLine(line, TRUE), TRUE);
    } else if (IsArcCommandType(type)) {
      const FGridArc arc = cursor.GetCurrentArc();
      if (prefilter && arc.IsDefined() && reach.Misses(arc)) continue;
      sorted.InsertLineEnds(arc.IntersectLine(line, TRUE), TRUE);
    }
  }
  sorted.RemoveHead();
}

}  // namespace

void FDrawingEntity::CrossingsWithLine(const FGridLine& line, FGridpointList& list) const {
  FGridpointList sorted;
  CollectLineCrossings(commands_, GetBounds(), line, sorted);
  list.InsertAll(sorted, TRUE);
}

void FDrawingEntity::CrossingsWithPolyline(const FGridPolyline& polyline, FGridpointList& list) const {
  for (int i = 0; i + 1 < polyline.GetCount(); ++i) {
    FGridpointList sorted;
    CollectLineCrossings(commands_, GetBounds(), FGridLine(polyline.GetAt(i), polyline.GetAt(i + 1)), sorted);
    list.MoveAllFrom(sorted, FALSE);
  }
}

void FDrawingEntity::CrossingsWithArc(const FGridArc& arc, FGridpointList& list) const {
  if (!arc.IsValid() || !FGridRect::Intersects(arc.GetBounds(), GetBounds(), TRUE)) return;
  std::vector<std::pair<double, FGridPoint>> points;
  FCommandCursor cursor(&commands_);
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    if (IsLineCommandType(type))
      AddEnds(points, arc.IntersectLine(cursor.GetCurrentLine(), TRUE));
    else if (type == kDrawCircle)
      AddEnds(points, cursor.GetCurrentCircle().IntersectArc(arc));
    else if (IsArcCommandType(type))
      AddEnds(points, arc.IntersectArc(cursor.GetCurrentArc()));
  }
  for (auto& [key, point] : points) key = arc.GetAngleFromStart(point);
  AppendInOrder(points, list);
}

void FDrawingEntity::CrossingsWithCircle(const FGridCircle& circle, FGridpointList& list) const {
  if (!circle.IsDefined() || !FGridRect::Intersects(circle.GetBounds(), GetBounds(), TRUE)) return;
  std::vector<std::pair<double, FGridPoint>> points;
  FCommandCursor cursor(&commands_);
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    if (IsLineCommandType(type))
      AddEnds(points, circle.IntersectLine(cursor.GetCurrentLine(), TRUE));
    else if (type == kDrawCircle)
      AddEnds(points, circle.IntersectCircle(cursor.GetCurrentCircle()));
    else if (IsArcCommandType(type))
      AddEnds(points, circle.IntersectArc(cursor.GetCurrentArc()));
  }
  for (auto& [key, point] : points) key = AngleRound(circle.GetCentre(), point);
  AppendInOrder(points, list);
}

void FDrawingEntity::ToPolyline(FGridPolyline& polyline, double deviation) const {
  FCommandCursor cursor(&commands_);
  // One list for every arc's chords, cleared by each: its room is made once.
  FGridPolyline chords;
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    if (IsLineCommandType(type)) {
      polyline.AddPoint(cursor.GetCurrentEndPoint(), TRUE);
    } else if (type == kDrawCircle) {
      FGridPolyline ring;
      cursor.GetCurrentCircle().GetPolygon(ring, deviation);
      polyline.AddPoints(ring, FALSE);
    } else if (IsArcCommandType(type)) {
      // Each arc's chords are worked out on their own, so that a long outline does not use
      // up the polyline's bound; the arc's start is the point before it.
      const FGridArc arc = cursor.GetCurrentArc();
      arc.GetPolyline(chords, deviation, TRUE);
      for (int i = 1; i < chords.GetCount(); ++i) polyline.AddPoint(chords.GetAt(i), TRUE);
      // An arc flatter than the deviation is its chord: its end still belongs to the outline.
      if (chords.GetCount() < 2) polyline.AddPoint(arc.GetEnd(), TRUE);
    }
  }
}

void FDrawingEntity::CollectSegments(FObjectList& lines) const {
  const CString prefix = GetQualifiedName() + ".";
  int index = 0;
  FCommandCursor cursor(&commands_);
  for (; cursor.Next(); ++index)
    if (IsLineCommandType(cursor.GetCurrentType()))
      AddGridLineToList(lines, cursor.GetCurrentLine(), prefix + FormatByPicture(index, kIntegerPicture));
}
