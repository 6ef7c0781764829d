// The drawings that replace a zone's outline where zones touch or overlap: the reused drawing
// of an airway zone along controlled zones, the shared and clipped drawings of the merging
// pass, and the type-boundary copies.
#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_drawing.h"
#include "airspace/airspace_zone.h"
#include "shapes/command_cursor.h"
#include "shapes/command_list.h"
#include "shapes/draw_command_names.h"
#include "foundation/dword_list.h"
#include "foundation/reporting.h"
#include "geo/dec_polyline.h"
#include "geo/grid_line.h"
#include "geo/grid_polyline.h"
#include "geo/gridpoint_list.h"
#include "platform/core/work_count.h"

namespace {

constexpr double kNearSideOfPoint = 250;
constexpr double kOverlapTolerance = 500;
constexpr double kParallelAngle = 0.1;
constexpr double kShortestShared = 62500;  // 250 m squared
constexpr double kTestOffset = 1000;
constexpr char kReusedName[] = "DRAWREUSE";
constexpr char kSharedName[] = "DRAWSHARE";
constexpr char kClippedName[] = "DRAWCLIP";

BOOL Near(const FGridLine& line, const FGridPoint& point, double distance) {
  const double d = line.DistanceToPoint(point, TRUE);
  return d >= 0 && d <= distance;
}

// The part of the piece that runs along the side, turned the side's way: from the piece's
// start when it lies near the side, else from the foot of the side's start on the piece; to
// the piece's end or the foot of the side's end likewise. Undefined without both ends.
FGridLine OverlapOf(const FGridLine& side, FGridLine piece) {
  if (!side.HasBothEnds() || !piece.HasBothEnds()) return FGridLine();
  const FGridPoint sd = side.GetEndPoint() - side.GetStartPoint();
  const FGridPoint pd = piece.GetEndPoint() - piece.GetStartPoint();
  if (sd.GetX() * pd.GetX() + sd.GetY() * pd.GetY() < 0) piece = piece.Reversed();
  FGridPoint begin, end;
  if (Near(side, piece.GetStartPoint(), kOverlapTolerance))
    begin = piece.GetStartPoint();
  else if (Near(piece, side.GetStartPoint(), kOverlapTolerance))
    begin = piece.GetPerpendicularFrom(side.GetStartPoint(), TRUE).GetEndPoint();
  if (Near(side, piece.GetEndPoint(), kOverlapTolerance))
    end = piece.GetEndPoint();
  else if (Near(piece, side.GetEndPoint(), kOverlapTolerance))
    end = piece.GetPerpendicularFrom(side.GetEndPoint(), TRUE).GetEndPoint();
  if (begin.IsUndefined() || end.IsUndefined()) return FGridLine();
  return FGridLine(begin, end);
}

// The foot of the point on the line taken whole.
FGridPoint FootOn(const FGridLine& line, const FGridPoint& point) {
  const FGridPoint foot = line.GetPerpendicularFrom(point, FALSE).GetEndPoint();
  return foot.IsDefined() ? foot : point;
}

double DistanceBetween(const FGridPoint& a, const FGridPoint& b) { return FGridLine(a, b).GetLength(); }

std::vector<FGridLine> LinePiecesOf(const FDrawingEntity* drawing) {
  FObjectList lines;
  if (drawing) drawing->CollectSegments(lines);
  std::vector<FGridLine> pieces;
  for (POSITION pos = lines.GetHeadPosition(); pos;)
    pieces.push_back(*static_cast<const FGridLine*>(static_cast<FObject*>(lines.GetNext(pos))));
  return pieces;
}

// The line's ends as bytes, in order: equal keys, equal lines to every test here.
std::string EndsKey(const FGridLine& line) {
  const double values[] = {line.GetStartPoint().GetX(), line.GetStartPoint().GetY(), line.GetEndPoint().GetX(),
                           line.GetEndPoint().GetY()};
  return std::string(reinterpret_cast<const char*>(values), sizeof values);
}

// Each piece's lines drawn in turn; cut(piece, lines) gives a piece's lines and a count, and
// runs once for each ends (the pieces of an outline that repeats its points repeat too): the
// airspace stands still meanwhile, so a piece met again is drawn as the first was. The counts
// of all pieces added.
template <typename Cut>
int DrawPiecesOnce(const std::vector<FGridLine>& pieces, FDrawingEntity& drawing, Cut cut) {
  std::unordered_map<std::string, std::pair<std::vector<FGridLine>, int>> done;
  int total = 0;
  for (const FGridLine& piece : pieces) {
    auto [found, first] = done.try_emplace(EndsKey(piece));
    auto& [lines, count] = found->second;
    if (first) count = cut(piece, lines);
    for (const FGridLine& line : lines) drawing.AddLine(line);
    total += count;
  }
  return total;
}

// A polygon's sides in order, the closing one last. A side whose ends repeat those of an earlier
// one, in the same order, answers every test as that one did: sameBefore holds the last such
// earlier side (-1 for none), and firsts the sides met for the first time.
struct PolygonSides {
  explicit PolygonSides(const FGridPolygon& polygon) {
    const int count = polygon.GetCount();
    std::unordered_map<std::string, int> last;
    for (int i = 0; i < count; ++i) {
      lines.emplace_back(polygon.GetAtWrapped(i), polygon.GetAtWrapped(i + 1));
      auto [found, fresh] = last.try_emplace(EndsKey(lines.back()), i);
      sameBefore.push_back(fresh ? -1 : found->second);
      found->second = i;
      if (fresh) firsts.push_back(i);
    }
  }
  std::vector<FGridLine> lines;
  std::vector<int> sameBefore;
  std::vector<int> firsts;
};

// The line's stretches that the zone draws beside the other zone's sides, from firstSide on,
// appended to kept; how many stretches the other zone draws instead. A side that repeats one
// this pass has tested already is passed over: it would answer alike.
int ShareLine(const FAirspaceZone& zone, const FGridLine& line, std::vector<FGridLine>& kept,
              const FAirspaceZone& other, const PolygonSides& sides, int firstSide) {
  if (!line.HasBothEnds()) return 0;
  const int count = static_cast<int>(sides.lines.size());
  const auto shares = [&](int i) -> int {
    platform::CountWork(1);
    const FGridLine overlap = OverlapOf(line, sides.lines[static_cast<std::size_t>(i)]);
    if (!overlap.HasBothEnds() || overlap.GetLengthSquared() < kShortestShared) return -1;
    const FAirspaceLevel base = zone.GetEffectiveBase(), top = zone.GetEffectiveTop();
    const FAirspaceLevel otherBase = other.GetEffectiveBase(), otherTop = other.GetEffectiveTop();
    BOOL keep = FALSE;
    if (base.Equals(otherBase) && top.Equals(otherTop)) {
      // The inside tests walk both outlines whole.
      platform::CountWork(zone.GetCommands().GetCount() + other.GetCommands().GetCount());
      const FGridPoint test = overlap.GetOffsetLeft(kTestOffset).GetCentre();
      const BOOL inThis = zone.ContainsPoint(test), inOther = other.ContainsPoint(test);
      keep = (inThis != 0) == (inOther != 0) && zone.GetQualifiedName().Compare(other.GetQualifiedName()) < 0;
    } else {
      keep = base.IsLowerThan(otherBase) || top.IsHigherThan(otherTop);
    }
    if (keep) return -1;
    const FGridPoint from = FootOn(line, overlap.GetStartPoint()), to = FootOn(line, overlap.GetEndPoint());
    return ShareLine(zone, FGridLine(line.GetStartPoint(), from), kept, other, sides, i + 1) +
           ShareLine(zone, FGridLine(to, line.GetEndPoint()), kept, other, sides, i + 1) + 1;
  };
  if (firstSide == 0) {
    for (int i : sides.firsts) {
      if (const int split = shares(i); split >= 0) return split;
    }
  } else {
    for (int i = firstSide; i < count; ++i) {
      if (sides.sameBefore[static_cast<std::size_t>(i)] >= firstSide) continue;
      if (const int split = shares(i); split >= 0) return split;
    }
  }
  kept.push_back(line);
  return 0;
}

// The stretches between the piece's crossings with other outlines that no zone covers over the
// zone's whole height, appended to kept; how many were covered.
int CutAtCrossings(const FAirspace& airspace, const FGridLine& piece, std::vector<FGridLine>& kept,
                   const FAirspaceZone* zone) {
  FGridpointList crossings;
  airspace.CollectCrossings(piece, crossings, zone);
  std::vector<FGridPoint> points{piece.GetStartPoint(), piece.GetEndPoint()};
  for (POSITION pos = crossings.GetHeadPosition(); pos;)
    points.push_back(*static_cast<const FGridPoint*>(static_cast<FObject*>(crossings.GetNext(pos))));
  const FGridPoint start = piece.GetStartPoint();
  std::stable_sort(points.begin(), points.end(), [&](const FGridPoint& a, const FGridPoint& b) {
    return DistanceBetween(start, a) < DistanceBetween(start, b);
  });
  int covered = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const FGridLine stretch(points[i], points[i + 1]);
    if (!stretch.HasLength()) continue;
    BOOL above = FALSE, below = FALSE;
    if (airspace.CheckCover(above, below, stretch, zone)) {
      ++covered;
      continue;
    }
    kept.push_back(stretch);
  }
  return covered;
}

struct Mark {
  double along;
  int depthChange;  // +1 a cover starts, -1 one ends
  FGridPoint point;
};

}  // namespace

void FAirspaceZone::DeleteDrawings() {
  while (FDrawingEntity* drawing = DetachChildOfKind(airspace_kinds::kDrawing)) delete drawing;
}

FGridPolygon FAirspaceZone::GetCommandPolygon() const {
  FGridPolygon polygon(GetQualifiedName());
  FCommandCursor cursor(&GetCommands());
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    if (IsLineCommandType(type) || IsArcCommandType(type)) polygon.AddPoint(cursor.GetCurrentEndPoint(), TRUE);
  }
  if (polygon.GetCount() > 1 && polygon.GetFirstPoint() == polygon.GetLastPoint()) polygon.RemoveTail();
  return polygon;
}

FGridPolyline FAirspaceZone::GetOutlineNear(const FGridPoint& point, const FAirspaceLevel& level) const {
  FGridPolyline sides(GetQualifiedName());
  if (GetEffectiveTop().IsLowerThan(level)) return sides;
  const FGridPolygon outline = GetCommandPolygon();
  const int count = outline.GetCount();
  if (count < 2) return sides;
  for (int i = 0; i < count; ++i) {
    if (!FGridLine(outline.GetAtWrapped(i), outline.GetAtWrapped(i + 1)).IsNearPoint(point, TRUE, kNearSideOfPoint))
      continue;
    for (int k = i - 1; k <= i + 2; ++k) sides.AddPoint(outline.GetAtWrapped(k), FALSE);
    break;
  }
  return sides;
}

void FAirspaceZone::MakeReusedDrawing() {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace || IsMerged() || levels_.GetCount() >= 2) return;
  FObjectList drawn;
  const FPointerList& controlled = airspace->GetControlledZones();
  for (POSITION pos = controlled.GetHeadPosition(); pos;)
    static_cast<const FAirspaceEntity*>(static_cast<FObject*>(controlled.GetNext(pos)))->CollectDrawnLines(drawn, this);
  std::vector<FGridLine> pieces;
  for (POSITION pos = drawn.GetHeadPosition(); pos;)
    pieces.push_back(*static_cast<const FGridLine*>(static_cast<FObject*>(drawn.GetNext(pos))));

  std::unique_ptr<FAirspaceDrawing> drawing(new (std::nothrow) FAirspaceDrawing(this, CString(kReusedName)));
  if (!drawing) return;
  const FGridPolygon outline = GetCommandPolygon();
  const int count = outline.GetCount();
  if (count < 2) return;

  FGridLine pending, closing;
  BOOL penDown = FALSE, firstFromStart = FALSE;
  int covered = 0;
  const auto add = [&](const FGridLine& piece) {
    if (piece.HasBothEnds()) drawing->AddLine(piece);
  };
  for (int i = 0; i < count; ++i) {
    const FGridLine side(outline.GetAtWrapped(i), outline.GetAtWrapped(i + 1));
    std::vector<Mark> marks;
    BOOL startCovered = FALSE, endCovered = FALSE;
    for (const FGridLine& piece : pieces) {
      if (side.GetAngleBetweenLines(piece) > kParallelAngle) continue;
      // A piece that only touches the side at a point covers none of it.
      const FGridLine overlap = OverlapOf(side, piece);
      if (!overlap.HasLength()) continue;
      const FGridPoint from = FootOn(side, overlap.GetStartPoint()), to = FootOn(side, overlap.GetEndPoint());
      marks.push_back({DistanceBetween(side.GetStartPoint(), from), +1, from});
      marks.push_back({DistanceBetween(side.GetStartPoint(), to), -1, to});
      if (Near(piece, side.GetStartPoint(), kOverlapTolerance)) startCovered = TRUE;
      if (Near(piece, side.GetEndPoint(), kOverlapTolerance)) endCovered = TRUE;
    }
    if (marks.empty()) {
      add(pending);
      pending = FGridLine();
      add(side);
      penDown = TRUE;
      if (i == 0) firstFromStart = TRUE;
      continue;
    }
    ++covered;
    std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) {
      return a.along < b.along || (a.along == b.along && a.depthChange > b.depthChange);
    });
    const FGridLine head(side.GetStartPoint(), marks.front().point);
    if (!startCovered) {
      add(pending);
      pending = FGridLine();
      add(head);
      penDown = TRUE;
      if (i == 0) firstFromStart = TRUE;
    } else {
      if (penDown) add(head);
      if (i == 0) closing = head;
    }
    int depth = 0;
    FGridPoint gapStart;
    for (const Mark& mark : marks) {
      if (mark.depthChange > 0) {
        if (depth == 0 && gapStart.IsDefined()) {
          add(FGridLine(gapStart, mark.point));
          penDown = TRUE;
        }
        ++depth;
        penDown = FALSE;
      } else if (depth > 0 && --depth == 0) {
        gapStart = mark.point;
      }
    }
    pending = FGridLine(marks.back().point, side.GetEndPoint());
    if (!endCovered) {
      add(pending);
      pending = FGridLine();
      penDown = TRUE;
    }
  }
  if (firstFromStart) add(pending);
  if (penDown) add(closing);
  if (covered == 0) return;
  AddChild(drawing.release());
}

void FAirspaceZone::ShareDrawings(FPointerList& zones) {
  if (IsMerged()) return;
  for (POSITION pos = zones.GetHeadPosition(); pos;) {
    auto* other = dynamic_cast<FAirspaceZone*>(static_cast<FObject*>(zones.GetNext(pos)));
    if (other && other != this) ShareDrawing(other);
  }
}

void FAirspaceZone::ShareDrawing(FAirspaceZone* other) {
  if (!other || GetEffectiveClass() != other->GetEffectiveClass() || !BoundsMeet(other)) return;
  const BOOL hadDrawing = FindChildOfKind(airspace_kinds::kDrawing) != nullptr;
  std::unique_ptr<FAirspaceDrawing> drawing(new (std::nothrow) FAirspaceDrawing(this, CString(kSharedName)));
  if (!drawing) return;
  const PolygonSides sides(other->GetCommandPolygon());
  const int left = DrawPiecesOnce(LinePiecesOf(GetDrawingOrSelf(this)), *drawing,
                                  [&](const FGridLine& piece, std::vector<FGridLine>& kept) {
                                    return ShareLine(*this, piece, kept, *other, sides, 0);
                                  });
  DeleteDrawings();
  if (hadDrawing || left > 0) AddChild(drawing.release());
}

void FAirspaceZone::ClipDrawing() {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (IsMerged() || !airspace) return;
  std::unique_ptr<FAirspaceDrawing> drawing(new (std::nothrow) FAirspaceDrawing(this, CString(kClippedName)));
  if (!drawing) {
    ReportMemory("AirZone:ClpDrwg:E001", GetQualifiedName());
    return;
  }
  const BOOL hadDrawing = FindChildOfKind(airspace_kinds::kDrawing) != nullptr;
  const int leftOut = DrawPiecesOnce(LinePiecesOf(GetDrawingOrSelf(this)), *drawing,
                                     [&](const FGridLine& piece, std::vector<FGridLine>& kept) {
                                       return CutAtCrossings(*airspace, piece, kept, this);
                                     });
  DeleteDrawings();
  if (!hadDrawing && leftOut == 0) return;
  drawing->DropSmallPieces();
  AddChild(drawing.release());
}

void FAirspaceZone::MakeBoundaryDrawing(FEntityList& list) {
  DeleteDrawings();
  auto* drawing = new (std::nothrow) FAirspaceDrawing(this, air_drawing_types::kBoundary);
  if (!drawing) return;
  FDWORDList outlineTypes;
  for (LONG type = kDrawLineto; type <= kDrawCircle; ++type) outlineTypes.AddValue(static_cast<DWORD>(type));
  drawing->CopyCommands(GetCommands(), &outlineTypes);
  AddChild(drawing);
  list.Add(drawing);
}
