/*
 * Works out the bounds, centre, vertices, direction and nearest point of an outline by walking its
 * commands with a cursor, which supplies the pen point that line-to and arc-to commands start
 * from. The direction is read from the vertex polygon, or from the arcs when there are too few
 * vertices. Reversing and reconnecting build new commands in a second list; reversing ends with a
 * reconnect, so that commands that meet are joined again.
 */
#include <memory>
#include <vector>

#include "foundation/digit_picture.h"
#include "geo/dec_polyline.h"
#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/command_list.h"
#include "shapes/draw_command_names.h"

FGridRect FCommandList::GetBounds() const {
  FGridRect bounds;
  FCommandCursor cursor(this);
  while (cursor.Next()) bounds.Include(cursor.GetCurrentBounds());
  return bounds;
}

FGridPoint FCommandList::GetFirstCentre() const {
  FCommandCursor cursor(this);
  while (cursor.Next()) {
    const FGridPoint centre = cursor.GetCurrentCentre();
    if (centre.IsDefined()) return centre;
  }
  return FGridPoint();
}

namespace {

// A numeric range test: the line and arc types must stay consecutive, with the circle type outside
// them.
bool IsLineOrArc(LONG type) { return type >= kDrawLineto && type <= kDrawAnticlockwiseArc; }
bool IsClockwiseArc(LONG type) { return type == kDrawClockwiseArcto || type == kDrawClockwiseArc; }

}  // namespace

FGridPolygon FCommandList::GetVertexPolygon() const {
  FGridPolygon polygon;
  FCommandCursor cursor(this);
  while (cursor.Next()) {
    if (IsLineOrArc(cursor.GetCurrentType())) polygon.AddPoint(cursor.GetCurrentEndPoint(), TRUE);
  }
  return polygon;
}

bool FCommandList::IsClockwise() const {
  const FGridPolygon polygon = GetVertexPolygon();
  // Two vertices enclose no area, so the arc of smallest radius decides, the first among equals.
  // Without arcs the answer is false.
  if (polygon.GetCount() > 2) return polygon.IsClockwise();
  LONG keptType = 0;
  double keptRadius = 0;
  FCommandCursor cursor(this);
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    if (!IsArcCommandType(type)) continue;
    const double radius = cursor.GetCurrentRadius();
    if (keptType == 0 || radius < keptRadius) {
      keptType = type;
      keptRadius = radius;
    }
  }
  return IsClockwiseArc(keptType);
}

FGridPoint FCommandList::FindNearestPoint(const FGridPoint& point, double tolerance) const {
  // The result's name carries the index of the command it lies on; -1 on an undefined point means
  // nothing was found.
  FGridPoint nearest(FGridPoint(), FormatByPicture(-1, kIntegerPicture), 0);
  double best = -1;
  FCommandCursor cursor(this);
  for (int index = 0; cursor.Next(); ++index) {
    FGridPoint candidate;
    const LONG type = cursor.GetCurrentType();
    if (IsLineCommandType(type)) {
      candidate = cursor.GetCurrentLine().FindNearestPoint(point, tolerance);
    } else if (type == kDrawCircle) {
      candidate = cursor.GetCurrentCircle().FindNearestPoint(point, tolerance);
    }
    if (candidate.IsUndefined()) continue;
    const double distance = candidate.DistanceSquaredTo(point);
    // On equal distances the earlier command is kept.
    if (best >= 0 && distance >= best) continue;
    best = distance;
    nearest = FGridPoint(candidate.GetX(), candidate.GetY(), 0, FormatByPicture(index, kIntegerPicture));
  }
  return nearest;
}

void FCommandList::Reconnect(double tolerance) {
  FCommandList old;
  old.TakeAll(*this);
  // A command whose new form cannot be made stays as it was rather than leave a gap.
  std::vector<FObject*> kept;
  FCommandCursor cursor(&old);
  while (cursor.Next()) {
    // The last end point is that of the list being rebuilt, so each command is fitted to its new
    // predecessor.
    std::unique_ptr<FCommand> made(cursor.StartCurrentAt(GetLastEndPoint(), tolerance));
    if (!made || !AddAndRelease(made)) {
      if (Add(cursor.GetCurrent())) kept.push_back(cursor.GetCurrent());
    }
  }
  // Kept commands stand in both lists while the cursor still walks the old one; they leave it
  // here, before it is destroyed.
  for (FObject* command : kept) old.TakeElement(command);
}

void FCommandList::Reverse() {
  FCommandList reversed;
  FCommandCursor cursor(this);
  while (cursor.Next()) {
    std::unique_ptr<FCommand> made(cursor.ReverseCurrent());
    // Adding at the head turns the order round.
    if (made && reversed.AddHeadIfSet(made.get())) {
      made.release();
      continue;
    }
    // A line-to or arc-to from nowhere has no reverse and is left out; any other failure
    // leaves the outline as it was.
    const FCommand* command = cursor.GetCurrentCommand();
    const bool fromNowhere = command->GetStartPoint().IsUndefined() && cursor.GetPenPoint().IsUndefined();
    if (!fromNowhere) return;
  }
  // The original is untouched up to here, which is what makes the early return harmless.
  RemoveAll();
  TakeAll(reversed);
  Reconnect(0);
}
