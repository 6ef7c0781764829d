#pragma once
// FCommandList: the outline of a drawing entity, an ordered list of drawing commands that owns
// and deletes them (docs/drawing.md). Line-to and arc-to commands start at the pen point, the
// end of the command before them: walk the list with an FCommandCursor, which keeps it.
//
// Besides the list's own operations it answers questions about the outline (bounds, centre,
// vertices, orientation, nearest point), rewrites it end to end (reconnect, reverse), and
// turns single segments into GDI+ path figures and hatches for the renderer.
#include <memory>

#include "foundation/pointer_list.h"
#include "geo/grid_point.h"

class FCommand;
class FDecRect;
class FDrawingEntity;
class FGridArc;
class FGridLine;
class FGridPolygon;
class FGridRect;
class FRect;
class GGraphics;
class GGraphicsPath;
class GPen;
class ROroContext;
class ROroTransform;

class FCommandList : public FObjectList {
 public:
  FCommandList();
  // Clones of the other's commands; empty for none.
  explicit FCommandList(const FCommandList* other);
  FCommandList(const FCommandList& other) : FCommandList(&other) {}
  // Unless it is this list: deletes the own commands, then adds clones of the other's (a clone
  // that cannot be made is left out).
  FCommandList& operator=(const FCommandList& other);
  void AssignFrom(const FCommandList* other);
  // Unless it is this list: clones of the other's commands at the tail.
  void AppendCopies(const FCommandList& other);
  ~FCommandList() override = default;

  virtual int GetRecordsLength() const;
  FGridPoint GetLastEndPoint() const;
  FGridPoint GetFirstStartPoint() const;
  // Type 0 matches every command.
  FCommand* FindFirst(LONG type) const;
  FCommand* FindLast(LONG type) const;
  int GetPointCount() const;
  int CountCirclesWithFlags(DWORD mask) const;
  int HasLabelNear(const FGridPoint& point, double distance) const;
  // Lends the commands of the type to the other list, which must not own its elements (nothing
  // is added to one that does).
  void CollectOfType(FPointerList& other, LONG type) const;
  void DeleteOfType(LONG type);
  void ClearFlags(DWORD mask);
  void AddFlagsToLinesAndArcs(DWORD bits);

  // Outline geometry.
  FGridRect GetBounds() const;
  // The centre of the first command that has one (arcs, circles, labels, texts).
  FGridPoint GetFirstCentre() const;
  // The end points of the line-to, line, arc-to and arc commands.
  FGridPolygon GetVertexPolygon() const;
  // From the vertex polygon; with fewer than 3 vertices, the direction of the arc of strictly
  // smallest radius (false without an arc).
  bool IsClockwise() const;
  // The point of a line or circle nearest to the point within the tolerance, named by the
  // command's index from 0; the undefined point named -1 when none is.
  FGridPoint FindNearestPoint(const FGridPoint& point, double tolerance) const;
  // Rebuilds the list so that each command starts where the list so far ends.
  void Reconnect(double tolerance);
  // Rebuilds the list as the same outline run the other way.
  void Reverse();

  // Path figures and hatches. A failed GDI+ call keeps its status in the path or graphics and
  // is reported to the system-error reporter.
  void AddPathLine(GGraphicsPath& path, const ROroTransform& transform, const FGridPoint& start,
                   const FGridPoint& end) const;
  // 1, or 0 when GDI+ refused the arc; a circle of no pixel area adds the chord.
  int AddPathArc(GGraphicsPath& path, const ROroTransform& transform, const FGridArc& arc) const;
  // Lines every spacing pixels across the rectangle ("/", "\" and "|"); a spacing below 1
  // draws nothing.
  void HatchBackward(GGraphics& graphics, const FRect& rect, const GPen& pen, int spacing) const;
  void HatchForward(GGraphics& graphics, const FRect& rect, const GPen& pen, int spacing) const;
  void HatchVertical(GGraphics& graphics, const FRect& rect, const GPen& pen, int spacing) const;

  // Flags from other outlines (docs/drawing.md). Bit 1: on a border shared with another
  // outline; 2: the other lies beyond that border, or the piece lies inside the other; 4: the
  // segment repeats an earlier one and is not drawn.
  // Bit 4 on every line command whose segment an earlier visible one already draws.
  void HideDuplicateLines();
  // Cuts the lines, arcs and circles without bit 1 where they cross the other's outline, bit 2
  // on the pieces inside it. A command is replaced only when all its pieces could be made.
  // True when nothing with points is left and every circle lies inside.
  bool SplitAtCrossings(const FDrawingEntity* other);
  // Marks the borders this list shares with the other within 60 m in both lists, cutting
  // lines and arcs where a shared stretch begins or ends.
  void MergeFlags(FCommandList& other);
  // Whether MergeFlags of a copy of this list with another copy cuts neither and leaves every
  // line and arc of the second beyond the first (bit 2), as for an outline without borders of
  // its own within the merge's reach of each other.
  bool MergeLeavesCopyBeyond() const;
  // The pieces that replace a split or cut command: a line (arc) when it is the first piece of
  // a line (arc) command, else a line-to (arc-to); null when no memory is left.
  virtual FCommand* NewLinePiece(const FGridLine& line, BOOL first, DWORD flags) const;
  virtual FCommand* NewArcPiece(const FGridArc& arc, BOOL first, DWORD flags) const;

  // Rendering on a map context with the attributes pushed on its stacks (docs/drawing.md);
  // nothing without a context. Failures are reported, each site once, and end the drawing.
  // The GDI+ path: commands 101-107 that share no bit with the mask and lack flag 4; lines and
  // arcs start figures. The holder's close flag closes the last figure.
  void SetPlusPath(GGraphicsPath& holder, const ROroContext* context, DWORD mask) const;
  // Anti-aliased outline; plus-context flag 2 closes it and insets the pen.
  void DrawPlus(ROroContext* context) const;
  // The path DrawPlus strokes (closed as flag 2 asks), made for the context; and the stroke
  // with it, so that lines drawn over each other build it once, the stroke laid times over.
  std::unique_ptr<GGraphicsPath> MakePlusPath(const ROroContext* context) const;
  void DrawPlusPath(ROroContext* context, const GGraphicsPath& holder, int times = 1) const;
  void FillPlus(ROroContext* context) const;
  // Lines the second width apart inside the outline: "/" (0x100), "\" (0x200) or "|".
  void HatchPlus(ROroContext* context) const;
  // Every command 101-107 as the DC's current path (BeginPath ... EndPath).
  void SetGdiPath(ROroContext* context, BOOL close) const;
  void StrokeGdiPath(ROroContext* context) const;
  // The path filled black; non-zero when filled.
  int DrawSilhouette(ROroContext* context) const;
  // An outer line (second colour, width, alpha, style) under an inner one, as the line mode says.
  void DrawLines(ROroContext* context) const;
  // Command by command with the context's plain GDI drawing; polygons and polylines too.
  void DrawCommands(ROroContext* context, int mode) const;
};
