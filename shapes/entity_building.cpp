// Building an entity's outline command by command, keeping its points and bounds.
#include <cmath>
#include <memory>
#include <new>

#include "foundation/reporting.h"
#include "geo/grid_line.h"
#include "geo/grid_polyline.h"
#include "messages/object_describers.h"
#include "shapes/arc_commands.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "shapes/drawing_describers.h"
#include "shapes/drawing_entity.h"
#include "shapes/line_commands.h"
#include "shapes/poly_commands.h"
#include "shapes/shape_commands.h"

namespace {

// Commands shorter than this are not worth a segment.
constexpr double kDrawEntMinimumLength = 0.1;

}  // namespace

// The builders below allocate with nothrow and pass the result straight here, so null means the
// allocation failed. That is reported and the list stays as it was.
void FDrawingEntity::AppendCommand(FCommand* command) {
  if (!command) {
    ReportMemory("DrawEnt:AddCmd:E001", StrDescribeDrawingEntity(this));
    return;
  }
  commands_.Add(command);
}

// Adds no command: it only places the start and the pen, and the next line or arc decides how to
// store them.
void FDrawingEntity::MoveTo(const FGridPoint& point) {
  if (point.IsUndefined()) return;
  start_ = point;
  current_ = point;
  bounds_.Include(point);
}

// Returns 1 for each defined point, even when no command is added. For (0,0), (10,0), (10,10) the
// first point only sets the start, the second adds a line that stores both its ends, and the third
// adds a line-to that stores its end alone and relies on the pen.
int FDrawingEntity::AddLineTo(const FGridPoint& point) {
  if (point.IsUndefined()) return 0;
  if (start_.IsUndefined()) {
    MoveTo(point);
    return 1;
  }
  const FGridPoint pen = GetEndPoint();
  // A repeated point would give a line without length or direction, so it is passed over.
  if (point == pen) return 1;
  // Back exactly at the start (or only moved there), the outline begins anew with a line.
  if (pen != start_)
    AppendCommand(new (std::nothrow) FLinetoCommand(point, 0));
  else
    AppendCommand(new (std::nothrow) FLineCommand(start_, point, 0));
  current_ = point;
  bounds_.Include(point);
  RefreshAppendedDirectionFlags();
  return 1;
}

// Returns how far the radius drawn is from the one wanted, for the caller to judge; undefined
// input adds nothing and also returns 0. With the end at (30,40), the centre at (0,0) and radius
// 0, the wanted radius is the distance 50, so an arc drawn at 48 returns 2.
double FDrawingEntity::AddArcTo(const FGridPoint& end, const FGridPoint& centre, double radius, BOOL clockwise) {
  if (end.IsUndefined() || centre.IsUndefined() || start_.IsUndefined()) return 0;
  const FGridPoint pen = GetEndPoint();
  if (pen.IsUndefined() || pen != start_)
    AppendCommand(new (std::nothrow) FArctoCommand(end, centre, clockwise, 0));
  else
    AppendCommand(new (std::nothrow) FArcCommand(centre, start_, end, clockwise, 0));
  const double wanted = radius > 0 ? radius : end.DistanceTo(centre);
  // An arc can bulge beyond its two ends, so the bounds take in the whole arc.
  bounds_.Include(MakeCommandArc(centre, pen, end, clockwise).GetBounds());
  RefreshAppendedDirectionFlags();
  const auto* last = static_cast<const FCommand*>(commands_.GetTailOrNull());
  // The pen is passed in because an arc-to is built without a start point of its own.
  const double drawn = last ? last->GetArc(pen).GetRadius() : 0;
  current_ = end;
  third_ = centre;
  return std::fabs(drawn - wanted);
}

// Neither the start nor the pen moves. The direction flags are not refreshed here; a line added
// next finds the count grown by more than one and refreshes them all.
int FDrawingEntity::AddCircle(const FGridPoint& centre, double radius) {
  if (centre.IsUndefined() || radius <= 0) return 0;
  AppendCommand(new (std::nothrow) FCircleCommand(centre, radius));
  third_ = centre;
  bounds_.Include(FGridCircle(centre, radius).GetBounds());
  return 1;
}

// A line shorter than 0.1 is refused with 0. One that begins exactly at the pen is stored as a
// line-to, otherwise with both its ends.
int FDrawingEntity::AddLine(const FGridLine& line) {
  const FGridPoint from = line.GetStartPoint();
  const FGridPoint to = line.GetEndPoint();
  if (from.IsUndefined() || to.IsUndefined() || from.IsWithin(to, kDrawEntMinimumLength)) return 0;
  const FGridPoint pen = GetEndPoint();
  if (pen.IsUndefined() || pen != from)
    AppendCommand(new (std::nothrow) FLineCommand(line, 0));
  else
    AppendCommand(new (std::nothrow) FLinetoCommand(to, 0));
  // MoveTo also puts the pen at the line's beginning, so current_ has to be set after it.
  if (start_.IsUndefined()) MoveTo(from);
  current_ = to;
  bounds_.Include(line.GetBounds());
  RefreshAppendedDirectionFlags();
  return 1;
}

// Compares with the last end point in the commands, not with the pen, so after a mere MoveTo the
// arc is still stored with its own start.
int FDrawingEntity::AddArc(const FGridArc& arc) {
  if (!arc.IsValid()) return 0;
  if (arc.GetStart() == commands_.GetLastEndPoint())
    AppendCommand(new (std::nothrow) FArctoCommand(arc, 0));
  else
    AppendCommand(new (std::nothrow) FArcCommand(arc, 0));
  if (start_.IsUndefined()) MoveTo(arc.GetStart());
  current_ = arc.GetEnd();
  third_ = arc.GetCentre();
  bounds_.Include(arc.GetBounds());
  RefreshAppendedDirectionFlags();
  return 1;
}

// The label returned already stands in the command list. The pen does not move; null means an
// undefined anchor or a failed allocation.
FCommand* FDrawingEntity::AddLabel(const FGridPoint& anchor) {
  if (anchor.IsUndefined()) return nullptr;
  auto* label = new (std::nothrow) FLabelCommand(anchor, GetInheritedLabel());
  AppendCommand(label);
  if (label) bounds_.Include(anchor);
  return label;
}

void FDrawingEntity::AddLabels(const FGridPolyline& points) {
  for (int i = 0; i < points.GetCount(); ++i) AddLabel(points.GetAt(i));
}

// For a command made elsewhere. Null is ignored without a report, and the direction flags wait for
// a later refresh.
void FDrawingEntity::AddCommand(FCommand* command) {
  if (!command) return;
  commands_.Add(command);
  UpdateGeometryFrom(command);
}

// The start and the third point are filled only while undefined, so the first command that has one
// decides. A command without an end point leaves the pen where it was.
void FDrawingEntity::UpdateGeometryFrom(const FCommand* command) {
  if (!command) return;
  bounds_.Include(command->GetBounds(GetEndPoint()));
  if (start_.IsUndefined()) start_ = command->GetStartPoint();
  const FGridPoint end = command->GetEndPoint();
  if (end.IsDefined()) current_ = end;
  if (third_.IsUndefined()) third_ = command->GetCentre();
}

// Fewer than three points leave the entity as it is, since the check comes before the reset. Four
// distinct points are visited as 0, 1, 2, 3, 0, giving four lines. If the polyline is already
// closed, the extra step repeats the pen position and AddLineTo drops it.
void FDrawingEntity::AddPolygon(const FGridPolyline& polyline) {
  const int n = polyline.GetCount();
  if (n < 3) return;
  ResetGeometry();
  // Index n comes back to the first point and closes the outline.
  for (int i = 0; i <= n; ++i) AddLineTo(polyline.GetAt(i % n));
}

// Nothing is reset, so an outline already begun is continued with a line from the pen to the first
// point visited. With three points, reverse visits 2, 1, 0.
int FDrawingEntity::AddPolyline(const FGridPolyline& polyline, BOOL reverse) {
  const int n = polyline.GetCount();
  for (int i = 0; i < n; ++i) AddLineTo(polyline.GetAt(reverse ? n - 1 - i : i));
  return 1;
}

void FDrawingEntity::CloseOutline() {
  if (start_ == current_) return;
  auto* polyline = dynamic_cast<FPolylineCommand*>(commands_.FindFirst(kDrawPolyline));
  // An outline that is a single polyline command is closed inside that command, so it stays one
  // command; anything else gets a closing line.
  if (polyline && CountDrawingCommands(FALSE) == 1) {
    FGridPolyline points(polyline->GetPoints());
    points.AddPoint(points.GetFirst(), FALSE);
    polyline->SetPoints(points);
    RecomputeGeometry();
    return;
  }
  AddLineTo(start_);
}

// Everything is read back from the commands, so bounds can shrink here, and a start set by MoveTo
// alone is not kept.
void FDrawingEntity::RecomputeGeometry() {
  // Commands may have gone: the next append refreshes every command's bits.
  flaggedCount_ = -1;
  flaggedTail_ = nullptr;
  bounds_ = commands_.GetBounds();
  start_ = commands_.GetFirstStartPoint();
  current_ = commands_.GetLastEndPoint();
  third_ = commands_.GetFirstCentre();
}

// Rebuilds the geometry and the direction flags in a single walk. While flags are deferred only
// the geometry is rebuilt, and DeferDirectionFlags(FALSE) makes up the rest.
void FDrawingEntity::RecomputeGeometryAndDirectionFlags() {
  if (deferDirectionFlags_) {
    RecomputeGeometry();
    return;
  }
  FGridRect bounds;
  FGridPoint start;
  FGridPoint third;
  FCommandCursor cursor(&commands_);
  while (cursor.Next()) {
    const FCommand* command = cursor.GetCurrentCommand();
    command->IncludeBoundsIn(bounds, cursor.GetPenPoint());
    if (start.IsUndefined()) start = command->GetStartPoint();
    if (third.IsUndefined()) third = command->GetCentre();
    cursor.SetCurrentDirectionFlags();
  }
  bounds_ = bounds;
  start_ = start.IsDefined() ? start : FGridPoint();
  third_ = third.IsDefined() ? third : FGridPoint();
  // Past the end the pen is the last end point that is defined.
  current_ = cursor.GetPenPoint();
  MarkDirectionFlagsCurrent();
}

// The command must be a label by both class and type and belong to this entity, otherwise 0 is
// returned and nothing changes. The geometry is recomputed in full because the old anchor may have
// been what held the bounds out.
int FDrawingEntity::MoveLabel(FCommand* command, const FGridPoint& point) {
  auto* label = dynamic_cast<FLabelCommand*>(command);
  if (!label || label->GetType() != kDrawLabel || !commands_.Includes(label)) return 0;
  label->SetAnchor(point);
  RecomputeGeometry();
  return 1;
}

void FDrawingEntity::DeleteCommand(FCommand* command) {
  if (!command || !commands_.DeleteElement(command)) return;
  RecomputeGeometry();
}

// Count and tail are kept together as the mark of what has been flagged; the count alone could not
// tell an appended command from an exchanged tail.
void FDrawingEntity::MarkDirectionFlagsCurrent() {
  flaggedCount_ = commands_.GetCount();
  flaggedTail_ = static_cast<const FCommand*>(commands_.GetTailOrNull());
}

void FDrawingEntity::RefreshDirectionFlags() {
  if (deferDirectionFlags_) return;
  FCommandCursor cursor(&commands_);
  while (cursor.Next()) cursor.SetCurrentDirectionFlags();
  MarkDirectionFlagsCurrent();
}

// Keeps the building of a long outline from walking all its commands at every append. With 5
// commands flagged and a sixth added, only the sixth is set; any other difference falls back to
// the full refresh.
void FDrawingEntity::RefreshAppendedDirectionFlags() {
  if (deferDirectionFlags_) return;
  POSITION pos = commands_.GetTailPosition();
  if (!pos || commands_.GetCount() != flaggedCount_ + 1) {
    RefreshDirectionFlags();
    return;
  }
  auto* appended = static_cast<FCommand*>(FPointerList::ElementAt(commands_.GetPrev(pos)));
  // GetPrev has moved pos to the node before the new command, or to null when the new one is
  // alone.
  const FCommand* before = pos ? static_cast<const FCommand*>(FPointerList::ElementAt(commands_.GetAt(pos))) : nullptr;
  // The count can match by chance: with 5 flagged, taking the tail away and adding two also gives
  // 6, but the command before the last is then not the flagged tail.
  if (before != flaggedTail_) {
    RefreshDirectionFlags();
    return;
  }
  // The pen: the end of the last command before it that has one.
  FGridPoint pen;
  while (pos) {
    const FGridPoint end = static_cast<const FCommand*>(FPointerList::ElementAt(commands_.GetPrev(pos)))->GetEndPoint();
    if (end.IsDefined()) {
      pen = end;
      break;
    }
  }
  appended->SetDirectionFlags(pen);
  flaggedCount_ = commands_.GetCount();
  flaggedTail_ = appended;
}

// Meant to bracket a run of appends, so that one full refresh at the end replaces one per append.
// It is a plain switch, not a counter: the first FALSE ends the deferral even inside nested
// brackets.
void FDrawingEntity::DeferDirectionFlags(BOOL defer) {
  deferDirectionFlags_ = defer;
  if (!defer) RefreshDirectionFlags();
}
