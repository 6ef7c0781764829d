/*
 * Gives airspace entities their drawing children, which either hold their own commands or, as
 * reference drawings, borrow the outline of another entity. Bounds and commands are redirected by
 * type, so code that asks for them need not know which case it has. Copying clones commands, and
 * the cleanup of small pieces works on the drawing's own commands alone. Visibility follows the
 * owner.
 */
#include "airspace/airspace_drawing.h"

#include <algorithm>
#include <new>
#include <vector>

#include "airspace/airspace_definition_sets.h"
#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "foundation/dword_list.h"
#include "geo/grid_rect.h"
#include "messages/str_build.h"

namespace {

constexpr char kDrawingPattern[] = "DW0000";
constexpr double kSmallPiece = 400;
constexpr double kClosedWithin = 0.1;

// A run of connected commands with its bounding box. The pointers are borrowed from the command
// list, which must outlive the piece.
struct Piece {
  std::vector<FCommand*> commands;
  bool empty = true;
  double left = 0, right = 0, bottom = 0, top = 0;
  void Include(const FGridPoint& point) {
    if (point.IsUndefined()) return;
    if (empty) {
      left = right = point.GetX();
      bottom = top = point.GetY();
      empty = false;
      return;
    }
    left = std::min(left, point.GetX());
    right = std::max(right, point.GetX());
    bottom = std::min(bottom, point.GetY());
    top = std::max(top, point.GetY());
  }
  // Two opposite corners are enough to widen this box over the other one. An empty box is left
  // out, as its zeros are not a real position.
  void Take(const Piece& other) {
    commands.insert(commands.end(), other.commands.begin(), other.commands.end());
    if (other.empty) return;
    Include(FGridPoint(other.left, other.bottom));
    Include(FGridPoint(other.right, other.top));
  }
  // Both sides must be under the limit, so a long thin piece stays, and so does one exactly 400 m
  // wide.
  bool IsSmall() const { return right - left < kSmallPiece && top - bottom < kSmallPiece; }
};

}  // namespace

FAirspaceDrawing::FAirspaceDrawing(FAirspaceEntity* owner, const CString& name)
    : FAirspaceEntity(airspace_kinds::kDrawing, owner, name, CString(), 0, 0, FAirspaceLevel(), FAirspaceLevel(),
                      CString()) {}

FAirspaceDrawing::FAirspaceDrawing(FAirspaceEntity* owner, DWORD drawingType)
    : FAirspaceDrawing(owner, FAirDrawingTypes().GetNameById(static_cast<LONG>(drawingType))) {
  SetType(drawingType);
}

FAirspaceDrawing::FAirspaceDrawing(const BYTE* record, FDrawingEntity* owner, FDrawings* container)
    : FAirspaceEntity(record, owner, container) {}

void FAirspaceDrawing::AddReference(FDrawingEntity* entity) {
  if (!entity) return;
  references_.Add(entity);
  if (!entity->GetName().IsEmpty()) SetName(GetName() + StrInParentheses(entity->GetName()));
}

void FAirspaceDrawing::ForgetReferences(const std::set<const void*>& gone) {
  for (POSITION pos = references_.GetHeadPosition(); pos;) {
    // GetNext moves pos on before the removal, so the walk does not continue from a removed
    // element. The test against the set compares addresses only.
    auto* referenced = static_cast<FObject*>(references_.GetNext(pos));
    if (gone.count(referenced)) references_.RemoveElement(referenced);
  }
}

const FDrawingEntity* FAirspaceDrawing::GetReferenced() const {
  return static_cast<const FDrawingEntity*>(references_.GetHeadOrNull());
}

FGridRect FAirspaceDrawing::GetBounds() const {
  if (GetType() == air_drawing_types::kNotamReference && GetReferenced()) return GetReferenced()->GetBounds();
  return FAirspaceEntity::GetBounds();
}

FCommandList* FAirspaceDrawing::GetCommandList() {
  if (GetType() != air_drawing_types::kNotamReference) return FAirspaceEntity::GetCommandList();
  // A reference drawing that refers to nothing gives null here, so callers must check, whereas
  // GetBounds falls back to the drawing's own bounds.
  auto* referenced = const_cast<FDrawingEntity*>(GetReferenced());
  return referenced ? referenced->GetCommandList() : nullptr;
}

BOOL FAirspaceDrawing::IsHidden() const {
  const FAirspaceEntity* owner = GetOwner();
  return owner ? owner->IsHidden() : FALSE;
}

int FAirspaceDrawing::WriteAttributes(FBinaryFile* file, LONG linkPosition) {
  (void)file, (void)linkPosition;
  // Nothing is written, so the drawing type is not kept in the file and a reloaded drawing has
  // type 0.
  return 1;
}

int FAirspaceDrawing::ReloadAttributes(FBinaryFile* file, const FBlockHeader32& link) {
  (void)file, (void)link;
  return 1;
}

void FAirspaceDrawing::CopyCommands(const FCommandList& commands, const FDWORDList* filter) {
  ResetGeometry();
  for (POSITION pos = commands.GetHeadPosition(); pos;) {
    const auto* command = static_cast<const FCommand*>(commands.GetNext(pos));
    if (filter && !filter->Includes(FDWORDList::ToElement(static_cast<DWORD>(command->GetType())))) continue;
    // Cloning gives this drawing its own command objects, separate from those in the source list.
    AddCommand(command->Clone());
  }
  RecomputeGeometry();
}

void FAirspaceDrawing::MakeDrawingCopies(FEntityList& list) {
  auto* copy = new (std::nothrow) FAirspaceDrawing(this, air_drawing_types::kBoundary);
  if (!copy) return;
  // GetCommandList is the redirected one, so copying a reference drawing copies the outline it
  // shows.
  if (const FCommandList* commands = GetCommandList()) copy->CopyCommands(*commands, nullptr);
  AddChild(copy);
  list.Add(copy);
}

void FAirspaceDrawing::MakeIdentifier() {
  // The number counts the drawings among the siblings, so the drawing should be added to its
  // parent first. The first one then becomes DW0001.
  if (GetName().IsEmpty()) SetName(MakeNumberedName(kDrawingPattern));
}

void FAirspaceDrawing::DropSmallPieces() {
  // The base version is called on purpose: a reference drawing's redirected list belongs to
  // another entity, whose commands must not be deleted here.
  FCommandList* commands = FAirspaceEntity::GetCommandList();
  std::vector<Piece> pieces;
  FGridPoint first, last;
  FCommandCursor cursor(commands);
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    if (!IsLineCommandType(type) && !IsArcCommandType(type)) continue;
    FCommand* command = cursor.GetCurrentCommand();
    // A command with a start point of its own begins a new piece. One without continues from the
    // previous end and joins the current piece.
    if (pieces.empty() || command->GetStartPoint().IsDefined()) pieces.emplace_back();
    Piece& piece = pieces.back();
    piece.commands.push_back(command);
    piece.Include(cursor.GetCurrentStartPoint());
    piece.Include(cursor.GetCurrentEndPoint());
    if (first.IsUndefined()) first = cursor.GetCurrentStartPoint();
    last = cursor.GetCurrentEndPoint();
  }
  // If the last end meets the first start within 0.1 m, the outline runs through its starting
  // point. Lines of 250 m on either side of it then count as one piece 500 m wide and are kept.
  if (pieces.size() > 1 && first.IsDefined() && last.IsDefined() && last.DistanceSquaredTo(first) <= kClosedWithin * kClosedWithin) {
    pieces.front().Take(pieces.back());
    pieces.pop_back();
  }
  BOOL dropped = FALSE;
  for (const Piece& piece : pieces) {
    if (!piece.IsSmall()) continue;
    // Deletion waits until the cursor has finished, since the cursor walks this same list.
    for (FCommand* command : piece.commands) commands->DeleteElement(command);
    dropped = TRUE;
  }
  if (dropped) RecomputeGeometry();
}
