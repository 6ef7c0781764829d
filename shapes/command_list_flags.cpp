// Flags a command list takes from other outlines: repeated segments hidden, commands split
// where they cross another entity's outline, borders shared with another list marked.
#include <memory>
#include <new>
#include <vector>

#include "geo/gridpoint_list.h"
#include "shapes/arc_commands.h"
#include "shapes/command_cursor.h"
#include "shapes/command_list.h"
#include "shapes/draw_command_names.h"
#include "shapes/drawing_entity.h"
#include "shapes/line_commands.h"
#include "shapes/merge_footprint.h"

namespace {

constexpr DWORD kSharedBorder = 0x1;
constexpr DWORD kOtherBeyond = 0x2;
constexpr DWORD kSharedFarSide = kSharedBorder | kOtherBeyond;
constexpr DWORD kInsideOther = 0x2;
constexpr DWORD kHidden = 0x4;
constexpr DWORD kDirectionBits = kCmdLeavesNorth | kCmdReachesNorth | kCmdLeavesSouth | kCmdReachesSouth;
// CommandPieces shorter than this are not worth a command.
constexpr double kPieceMinimum = 0.1;

bool IsWholeArcType(LONG type) { return type == kDrawClockwiseArc || type == kDrawAnticlockwiseArc; }

// The commands made to replace one command; deleted unless handed over to the list.
class CommandPieces {
 public:
  CommandPieces() = default;
  CommandPieces(const CommandPieces&) = delete;
  CommandPieces& operator=(const CommandPieces&) = delete;
  ~CommandPieces() {
    for (FCommand* piece : made_) delete piece;
  }
  // False once a piece could not be made.
  bool Add(FCommand* piece, const FGridPoint& start) {
    if (!piece) failed_ = true;
    if (failed_) {
      delete piece;
      return false;
    }
    piece->ClearFlags(kDirectionBits);
    piece->SetDirectionFlags(start);
    made_.push_back(piece);
    return true;
  }
  bool Complete() const { return !failed_ && !made_.empty(); }
  // The pieces take the command's place, which is deleted; nothing changes unless every
  // piece was made, so a failure never leaves a gap in the outline.
  bool Replace(FCommandList& list, FCommand* command) {
    if (!Complete()) return false;
    for (FCommand* piece : made_) list.InsertNextTo(command, piece, FALSE);
    made_.clear();
    delete list.RemoveElement(command);
    return true;
  }

 private:
  std::vector<FCommand*> made_;
  bool failed_ = false;
};

// A command with its pen point and, for the merge's quick test, its bounds as plain values.
struct Placed {
  FCommand* command;
  FGridPoint pen;
  double left, bottom, right, top;
  bool Meets(const Placed& o) const { return left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top; }
};

std::vector<Placed> PlaceCommands(const FCommandList& list) {
  std::vector<Placed> placed;
  FCommandCursor cursor(&list);
  while (cursor.Next()) {
    const FGridRect bounds = cursor.GetCurrentBounds();
    const bool known = !bounds.IsUndefined();
    placed.push_back({cursor.GetCurrentCommand(), cursor.GetPenPoint(), known ? bounds.Left() : 1, known ? bounds.Bottom() : 1,
                      known ? bounds.Right() : 0, known ? bounds.Top() : 0});
  }
  return placed;
}

DWORD InsideBit(const FDrawingEntity* other, const FGridPoint& point) {
  return other->ContainsPoint(point) ? kInsideOther : 0;
}

// Points from the start through the crossings to the end.
void FramePoints(FGridpointList& points, const FGridPoint& start, const FGridPoint& end) {
  points.AddPointAtHead(start);
  points.AddPoint(end);
}

}  // namespace

FCommand* FCommandList::NewLinePiece(const FGridLine& line, BOOL first, DWORD flags) const {
  if (first) return new (std::nothrow) FLineCommand(line, flags);
  return new (std::nothrow) FLinetoCommand(line.GetEndPoint(), flags);
}

FCommand* FCommandList::NewArcPiece(const FGridArc& arc, BOOL first, DWORD flags) const {
  if (first) return new (std::nothrow) FArcCommand(arc, flags);
  return new (std::nothrow) FArctoCommand(arc, flags);
}

void FCommandList::HideDuplicateLines() {
  // Plain coordinates: the list is compared pair by pair while a NOTAM feature is drawn.
  struct Segment {
    FCommand* command;
    double x1, y1, x2, y2;
    bool Repeats(const Segment& o) const {
      return (x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2) || (x1 == o.x2 && y1 == o.y2 && x2 == o.x1 && y2 == o.y1);
    }
  };
  std::vector<Segment> lines;
  FCommandCursor cursor(this);
  while (cursor.Next()) {
    if (!IsLineCommandType(cursor.GetCurrentType())) continue;
    const FGridLine line = cursor.GetCurrentLine();
    if (!line.HasBothEnds()) continue;
    lines.push_back({cursor.GetCurrentCommand(), line.GetStart().GetX(), line.GetStart().GetY(), line.GetEnd().GetX(),
                     line.GetEnd().GetY()});
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].command->GetFlags() & kHidden) continue;
    for (size_t j = i + 1; j < lines.size(); ++j)
      if (lines[i].Repeats(lines[j])) lines[j].command->AddFlags(kHidden);
  }
}

bool FCommandList::SplitAtCrossings(const FDrawingEntity* other) {
  if (!other) return false;
  // Worked out on the list as it is, then put in place: the pieces end where their commands
  // did, so every later command keeps its pen point.
  std::vector<std::pair<FCommand*, std::unique_ptr<CommandPieces>>> splits;
  FCommandCursor cursor(this);
  while (cursor.Next()) {
    FCommand* command = cursor.GetCurrentCommand();
    const LONG type = command->GetType();
    const DWORD flags = command->GetFlags();
    if (flags & kSharedBorder) continue;
    auto pieces = std::make_unique<CommandPieces>();
    FGridpointList points;
    if (IsLineCommandType(type)) {
      const FGridLine line = cursor.GetCurrentLine();
      if (!line.HasBothEnds()) continue;
      other->CrossingsWithLine(line, points);
      FramePoints(points, line.GetStartPoint(), line.GetEndPoint());
      for (int i = 0; i + 1 < points.GetPointCount(); ++i) {
        const FGridLine piece(points.GetAt(i), points.GetAt(i + 1));
        if (piece.GetStart() == piece.GetEnd()) continue;
        const BOOL first = pieces->Complete() ? FALSE : type == kDrawLine;
        pieces->Add(NewLinePiece(piece, first, flags | InsideBit(other, piece.GetCentre())), piece.GetStartPoint());
      }
    } else if (IsArcCommandType(type)) {
      const FGridArc arc = cursor.GetCurrentArc();
      if (!arc.IsValid()) continue;
      other->CrossingsWithArc(arc, points);
      FramePoints(points, arc.GetStart(), arc.GetEnd());
      for (int i = 0; i + 1 < points.GetPointCount(); ++i) {
        const FGridArc piece(FGridLine(points.GetAt(i), points.GetAt(i + 1)), arc, arc.GetDirection());
        if (!piece.IsValid() || piece.GetStart() == piece.GetEnd()) continue;
        const BOOL first = pieces->Complete() ? FALSE : IsWholeArcType(type);
        pieces->Add(NewArcPiece(piece, first, flags | InsideBit(other, piece.GetMidpoint())), piece.GetStart());
      }
    } else if (type == kDrawCircle) {
      const FGridCircle circle = cursor.GetCurrentCircle();
      other->CrossingsWithCircle(circle, points);
      if (points.GetPointCount() < 2) {
        command->AddFlags(InsideBit(other, circle.GetCentre()));
        continue;
      }
      points.AddPoint(points.GetHead());
      for (int i = 0; i + 1 < points.GetPointCount(); ++i) {
        const FGridArc piece(FGridLine(points.GetAt(i), points.GetAt(i + 1)), circle, kArcAnticlockwise);
        if (!piece.IsValid() || piece.GetStart() == piece.GetEnd()) continue;
        const BOOL first = !pieces->Complete();
        pieces->Add(NewArcPiece(piece, first, flags | InsideBit(other, piece.GetMidpoint())), piece.GetStart());
      }
    } else {
      continue;
    }
    splits.emplace_back(command, std::move(pieces));
  }
  for (auto& [command, pieces] : splits) pieces->Replace(*this, command);
  return GetPointCount() == 0 && CountCirclesWithFlags(kInsideOther) == CountCirclesWithFlags(0);
}

namespace {

// Which commands a merge pass compares.
enum class MergeShape { kLines, kArcs };

// The command cut where its common part with another outline begins and ends: pieces before
// and after keep its flags, the common piece gets the bits. When the common part is the whole
// command, it only gets the bits. True when the command was replaced.
bool CutLineCommand(FCommandList& list, FCommand* command, const FGridLine& line, const FGridLine& common,
                    DWORD bits) {
  const bool sameWay = common.IsSameDirection(line);
  const FGridPoint from = sameWay ? common.GetStartPoint() : common.GetEndPoint();
  const FGridPoint to = sameWay ? common.GetEndPoint() : common.GetStartPoint();
  const FGridLine before(line.GetStartPoint(), from);
  const FGridLine after(to, line.GetEndPoint());
  if (!before.HasLength() && !after.HasLength()) {
    command->AddFlags(bits);
    return false;
  }
  const DWORD flags = command->GetFlags();
  const bool whole = command->GetType() == kDrawLine;
  CommandPieces pieces;
  const FGridPoint commonStart = before.HasLength() ? from : line.GetStartPoint();
  const FGridPoint commonEnd = after.HasLength() ? to : line.GetEndPoint();
  if (before.HasLength()) pieces.Add(list.NewLinePiece(before, whole, flags), before.GetStartPoint());
  const FGridLine shared(commonStart, commonEnd);
  pieces.Add(list.NewLinePiece(shared, whole && !before.HasLength(), flags | bits), commonStart);
  if (after.HasLength()) pieces.Add(list.NewLinePiece(after, FALSE, flags), to);
  return pieces.Replace(list, command);
}

bool CutArcCommand(FCommandList& list, FCommand* command, const FGridArc& arc, const FGridArc& common, DWORD bits) {
  const bool sameWay = common.GetDirection() == arc.GetDirection();
  const FGridPoint from = sameWay ? common.GetStart() : common.GetEnd();
  const FGridPoint to = sameWay ? common.GetEnd() : common.GetStart();
  const bool hasBefore = !arc.GetStart().IsWithin(from, kPieceMinimum);
  const bool hasAfter = !arc.GetEnd().IsWithin(to, kPieceMinimum);
  if (!hasBefore && !hasAfter) {
    command->AddFlags(bits);
    return false;
  }
  const DWORD flags = command->GetFlags();
  const bool whole = IsWholeArcType(command->GetType());
  const auto part = [&](const FGridPoint& a, const FGridPoint& b) {
    return FGridArc(FGridLine(a, b), arc, arc.GetDirection());
  };
  CommandPieces pieces;
  const FGridPoint commonStart = hasBefore ? from : arc.GetStart();
  const FGridPoint commonEnd = hasAfter ? to : arc.GetEnd();
  if (hasBefore) pieces.Add(list.NewArcPiece(part(arc.GetStart(), from), whole, flags), arc.GetStart());
  pieces.Add(list.NewArcPiece(part(commonStart, commonEnd), whole && !hasBefore, flags | bits), commonStart);
  if (hasAfter) pieces.Add(list.NewArcPiece(part(to, arc.GetEnd()), FALSE, flags), to);
  return pieces.Replace(list, command);
}

constexpr int kFirstCut = 1;
constexpr int kSecondCut = 2;

int MergeLinePair(FCommandList& first, const Placed& c1, FCommandList& second, const Placed& c2, bool same) {
  const FGridLine l1 = c1.command->GetLine(c1.pen);
  const FGridLine l2 = c2.command->GetLine(c2.pen);
  if (!l1.HasBothEnds() || !l2.HasBothEnds() || !FGridRect::Intersects(l1.GetBounds(), l2.GetBounds(), TRUE)) return 0;
  if (l1.IsSameLine(l2)) {
    c1.command->AddFlags((l1 == l2) != same ? kSharedFarSide : kSharedBorder);
    c2.command->AddFlags(kSharedFarSide);
    return 0;
  }
  // Each list is cut on its own line, at the ends of what it shares with the other.
  const FGridLine common1 = l1.CommonPart(l2, kBorderMergeTolerance);
  const FGridLine common2 = l2.CommonPart(l1, kBorderMergeTolerance);
  if (!common1.HasBothEnds() || !common2.HasBothEnds()) return 0;
  int cuts = CutLineCommand(second, c2.command, l2, common2, kSharedFarSide) ? kSecondCut : 0;
  const bool sameWay = l1.IsSameDirection(common1);
  if (CutLineCommand(first, c1.command, l1, common1, sameWay != same ? kSharedFarSide : kSharedBorder)) cuts |= kFirstCut;
  return cuts;
}

int MergeArcPair(FCommandList& first, const Placed& c1, FCommandList& second, const Placed& c2, bool same) {
  const FGridArc a1 = c1.command->GetArc(c1.pen);
  const FGridArc a2 = c2.command->GetArc(c2.pen);
  if (!a1.IsValid() || !a2.IsValid() || !FGridRect::Intersects(a1.GetBounds(), a2.GetBounds(), TRUE)) return 0;
  if (a1 == a2 || a1 == a2.GetReversed()) {
    c1.command->AddFlags((a1 == a2) != same ? kSharedFarSide : kSharedBorder);
    c2.command->AddFlags(kSharedFarSide);
    return 0;
  }
  const FGridArc common1 = a1.CommonPart(a2, kBorderMergeTolerance);
  const FGridArc common2 = a2.CommonPart(a1, kBorderMergeTolerance);
  if (!common1.IsValid() || !common2.IsValid()) return 0;
  int cuts = CutArcCommand(second, c2.command, a2, common2, kSharedFarSide) ? kSecondCut : 0;
  const bool sameWay = a1.GetDirection() == common1.GetDirection();
  if (CutArcCommand(first, c1.command, a1, common1, sameWay != same ? kSharedFarSide : kSharedBorder)) cuts |= kFirstCut;
  return cuts;
}

void MergePass(FCommandList& first, FCommandList& second, bool same, MergeShape shape) {
  const auto takes = [shape](const FCommand* command) {
    return shape == MergeShape::kLines ? IsLineCommandType(command->GetType()) : IsArcCommandType(command->GetType());
  };
  std::vector<Placed> ones = PlaceCommands(first);
  std::vector<Placed> others = PlaceCommands(second);
  // Cuts of arcs whose ends lie off their circle can go on without end, each piece cut again
  // further along: the bound ends the pass in either list, and guards the drawing thread, which
  // waits on the layer's mutex meanwhile.
  int cutsLeft = 8 * static_cast<int>(ones.size() + others.size()) + 64;
  for (int i = 0; i < static_cast<int>(ones.size()) && cutsLeft > 0; ++i) {
    if (!takes(ones[i].command)) continue;
    for (int j = 0; j < static_cast<int>(others.size()) && cutsLeft > 0; ++j) {
      if (!takes(others[j].command) || !ones[i].Meets(others[j])) continue;
      const int cuts = shape == MergeShape::kLines ? MergeLinePair(first, ones[i], second, others[j], same)
                                                   : MergeArcPair(first, ones[i], second, others[j], same);
      if (cuts != 0) --cutsLeft;
      if (cuts & kSecondCut) others = PlaceCommands(second);
      if (cuts & kFirstCut) {
        // The pieces stand where the command stood: compare them from the first on.
        ones = PlaceCommands(first);
        --i;
        break;
      }
    }
  }
}

}  // namespace

void FCommandList::MergeFlags(FCommandList& other) {
  if (&other == this) return;
  const bool same = IsClockwise() == other.IsClockwise();
  MergePass(*this, other, same, MergeShape::kLines);
  MergePass(*this, other, same, MergeShape::kArcs);
}

bool FCommandList::MergeLeavesCopyBeyond() const {
  FCommandList first(this);
  FCommandList second(this);
  const int count = GetCount();
  if (first.GetCount() != count || second.GetCount() != count) return false;
  first.MergeFlags(second);
  if (first.GetCount() != count || second.GetCount() != count) return false;
  for (POSITION pos = second.GetHeadPosition(); pos;) {
    const auto* command = static_cast<const FCommand*>(ElementAt(second.GetNext(pos)));
    const bool compared = IsLineCommandType(command->GetType()) || IsArcCommandType(command->GetType());
    if (compared && !(command->GetFlags() & kOtherBeyond)) return false;
  }
  return true;
}
