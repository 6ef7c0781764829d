// The entity tree: walks down through the children (depth first, this entity first) and up
// through the parents (never past the root), names, flags, counts and labels.
#include "foundation/flag_words.h"
#include "foundation/ularge_list.h"
#include "messages/str_build.h"
#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "shapes/drawing_entity.h"
#include "shapes/shape_commands.h"

namespace {

// GetNext moves pos on as it returns, so a loop must call this exactly once per turn; a second
// call would skip a child.
FDrawingEntity* ChildAt(const FEntityOblist& children, POSITION& pos) {
  return static_cast<FDrawingEntity*>(FPointerList::ElementAt(children.GetNext(pos)));
}

FCommand* CommandAt(const FCommandList& commands, POSITION& pos) {
  return static_cast<FCommand*>(FPointerList::ElementAt(commands.GetNext(pos)));
}

}  // namespace

void FDrawingEntity::AddChild(FDrawingEntity* child) {
  if (child) children_.Add(child);
}

// Only the root's container_ is read; one set on an entity further down has no effect on the
// answer.
FDrawings* FDrawingEntity::GetContainer() const {
  const FDrawingEntity* root = this;
  while (root->parent_) root = root->parent_;
  return root->container_;
}

// Counts the steps up to the root: the root gives 0, its child 1, a grandchild 2.
int FDrawingEntity::GetDepth() const {
  int depth = 0;
  for (const FDrawingEntity* up = parent_; up; up = up->parent_) ++depth;
  return depth;
}

// The condition groups as (same kind or no parent) ? 0 : depth. An entity two below the root gives
// 2, but 0 when asked about its own kind.
int FDrawingEntity::GetLevel(DWORD kind) const { return GetEntityKind() == kind || !parent_ ? 0 : GetDepth(); }

FDrawingEntity* FDrawingEntity::FindSelfOrAncestorOfKind(DWORD kind) {
  for (FDrawingEntity* entity = this; entity; entity = entity->parent_) {
    if (entity->GetEntityKind() == kind) return entity;
  }
  return nullptr;
}

// The entity counts as within itself. TakeCommandsOf relies on that to refuse itself as well as
// its ancestors.
BOOL FDrawingEntity::IsWithin(const FDrawingEntity* entity) const {
  if (!entity) return FALSE;
  for (const FDrawingEntity* up = this; up; up = up->parent_) {
    if (up == entity) return TRUE;
  }
  return FALSE;
}

// Compares addresses only and never reads through the argument. A match comes back as a non-const
// pointer, which a caller holding a const one can then use.
FDrawingEntity* FDrawingEntity::FindDescendant(const FDrawingEntity* entity) {
  if (!entity) return nullptr;
  if (entity == this) return this;
  for (POSITION pos = children_.GetHeadPosition(); pos;) {
    if (FDrawingEntity* found = ChildAt(children_, pos)->FindDescendant(entity)) return found;
  }
  return nullptr;
}

// The search starts at the children, so an entity does not contain itself here, whereas
// IsWithin(this) is TRUE.
BOOL FDrawingEntity::ContainsDescendant(const FDrawingEntity* entity) const {
  if (!entity) return FALSE;
  for (POSITION pos = children_.GetHeadPosition(); pos;) {
    if (ChildAt(children_, pos)->FindDescendant(entity)) return TRUE;
  }
  return FALSE;
}

FDrawingEntity* FDrawingEntity::FindChildOfKind(DWORD kind) const {
  for (POSITION pos = children_.GetHeadPosition(); pos;) {
    FDrawingEntity* child = ChildAt(children_, pos);
    if (child->GetEntityKind() == kind) return child;
  }
  return nullptr;
}

// Looks at direct children only. The child is taken off the list rather than removed through
// RemoveEntity, which would delete it, so the caller receives a live entity.
FDrawingEntity* FDrawingEntity::DetachChildOfKind(DWORD kind) {
  FDrawingEntity* child = FindChildOfKind(kind);
  if (child) children_.TakeElement(child);
  return child;
}

// Searches the whole subtree, and a removed entity is deleted: the caller's pointer must not be
// used after success.
BOOL FDrawingEntity::RemoveDescendant(FDrawingEntity* entity) {
  return children_.RemoveEntity(entity, TRUE);
}

// Adds a parent before its children, and goes down even where the entity itself does not match. A
// required mask of 0 demands nothing, since flags & 0 equals 0.
void FDrawingEntity::CollectByKind(FPointerList& list, DWORD kind, DWORD required, DWORD excluded) {
  if (GetEntityKind() == kind && HasFlags(required, TRUE) && !TestFlags(flags_, excluded, FALSE)) list.Add(this);
  for (POSITION pos = children_.GetHeadPosition(); pos;) ChildAt(children_, pos)->CollectByKind(list, kind, required, excluded);
}

// Children and children_ are two different lists: the first supplies the features, the second is
// the tree walked. AddUnique keeps a feature shared by several entities from being listed twice.
void FDrawingEntity::CollectFeatures(FPointerList& features) const {
  for (POSITION pos = Children.GetHeadPosition(); pos;) features.AddUnique(FPointerList::ElementAt(Children.GetNext(pos)));
  for (POSITION pos = children_.GetHeadPosition(); pos;) ChildAt(children_, pos)->CollectFeatures(features);
}

// The recursion reaches the root before anything is appended, so names read from the root down: C
// under B under A gives A.B.C.
CString FDrawingEntity::GetQualifiedName() const {
  CString name = parent_ ? parent_->GetQualifiedName() : CString();
  return StrAppendSeparated(name, GetName(), '.');
}

CString FDrawingEntity::GetFullTitle() const {
  CString title = parent_ ? parent_->GetFullTitle() : CString();
  return StrAppendWord(title, GetTitle());
}

// The nearest title wins, beginning with the entity's own; ancestors are asked only while it is
// empty.
CString FDrawingEntity::GetInheritedTitle() const {
  for (const FDrawingEntity* entity = this; entity; entity = entity->parent_) {
    if (!entity->displayName_.IsEmpty()) return entity->displayName_;
  }
  return CString();
}

// Leaves the argument as it was when no title is found, so a caller can put a default in it first.
void FDrawingEntity::GetInheritedTitle(CString& title) const {
  const CString inherited = GetInheritedTitle();
  if (!inherited.IsEmpty()) title = inherited;
}

CString FDrawingEntity::GetInheritedLabel() const {
  for (const FDrawingEntity* entity = this; entity; entity = entity->parent_) {
    if (!entity->label_.IsEmpty()) return entity->label_;
  }
  return CString();
}

// The nearest entity with notes supplies the whole list; nothing is merged from further up.
// Without notes anywhere up to the root, the argument keeps its contents.
void FDrawingEntity::GetInheritedNotes(FStringList& notes) const {
  for (const FDrawingEntity* entity = this; entity; entity = entity->parent_) {
    const FStringList own = entity->GetNotes();
    if (!own.IsEmpty()) {
      notes = own;
      return;
    }
  }
}

CString FDrawingEntity::GetNotesWithAncestors() const {
  CString text = parent_ ? parent_->GetNotesWithAncestors() : CString();
  // The separator depends on the text gathered so far, so ancestors without notes put no blank
  // line in front.
  if (!text.IsEmpty()) text += "\r\n";
  text += GetNotes().GetLines();
  return text;
}

// With all FALSE this asks whether some bit of the mask is missing, not whether one is set. Flags
// 1 against mask 3 give FALSE for all and TRUE otherwise; mask 0 gives TRUE and FALSE.
BOOL FDrawingEntity::HasFlags(DWORD mask, BOOL all) const {
  const bool every = (flags_ & mask) == mask;
  return all ? every : !every;
}

// A partly set mask counts as not set and is filled up first: flags 1 with mask 3 become 3 and
// FALSE is returned, and a second call clears both bits and returns TRUE.
BOOL FDrawingEntity::ToggleFlags(DWORD mask) {
  const BOOL was = HasFlags(mask, TRUE);
  if (was)
    flags_ &= ~mask;
  else
    flags_ |= mask;
  return was;
}

// The low and high halves of the range are the first and last kind accepted, both included.
BOOL FDrawingEntity::IsKindInRange(const FULarge& range) const {
  const DWORD kind = GetEntityKind();
  return kind >= range.GetLow() && kind <= range.GetHigh();
}

// Counts itself, so an entity without children gives 1.
int FDrawingEntity::CountEntities() const {
  int count = 1;
  for (POSITION pos = children_.GetHeadPosition(); pos;) count += ChildAt(children_, pos)->CountEntities();
  return count;
}

int FDrawingEntity::CountOfKind(DWORD kind) const {
  int count = GetEntityKind() == kind ? 1 : 0;
  for (POSITION pos = children_.GetHeadPosition(); pos;) count += ChildAt(children_, pos)->CountOfKind(kind);
  return count;
}

// Relies on the numeric order of the type constants: a new type numbered between kDrawLineto and
// kDrawCircle would count as drawing too.
BOOL FDrawingEntity::IsDrawingType(LONG type) {
  return (type >= kDrawLineto && type <= kDrawCircle) || type == kDrawPolygon || type == kDrawPolyline;
}

int FDrawingEntity::CountDrawingCommands(BOOL deep) const {
  int count = 0;
  for (POSITION pos = commands_.GetHeadPosition(); pos;) count += IsDrawingType(CommandAt(commands_, pos)->GetType()) ? 1 : 0;
  if (!deep) return count;
  for (POSITION pos = children_.GetHeadPosition(); pos;) count += ChildAt(children_, pos)->CountDrawingCommands(TRUE);
  return count;
}

int FDrawingEntity::CountLabels() const {
  int count = 0;
  for (POSITION pos = commands_.GetHeadPosition(); pos;) count += CommandAt(commands_, pos)->GetType() == kDrawLabel ? 1 : 0;
  return count;
}

int FDrawingEntity::GetPointCount(BOOL deep) const {
  int count = commands_.GetPointCount();
  if (!deep) return count;
  for (POSITION pos = children_.GetHeadPosition(); pos;) count += ChildAt(children_, pos)->GetPointCount(TRUE);
  return count;
}

// The scale matters only when filter is set. The children are always included, unlike in
// CountDrawingCommands, where the caller chooses.
int FDrawingEntity::CountCommandsOfType(LONG type, const FScale& scale, BOOL filter) const {
  int count = 0;
  for (POSITION pos = commands_.GetHeadPosition(); pos;) {
    const FCommand* command = CommandAt(commands_, pos);
    if (command->GetType() == type && (!filter || command->GetScale() == scale)) ++count;
  }
  for (POSITION pos = children_.GetHeadPosition(); pos;) count += ChildAt(children_, pos)->CountCommandsOfType(type, scale, filter);
  return count;
}

void FDrawingEntity::CollectScales(FULargeList& scales) const {
  for (POSITION pos = commands_.GetHeadPosition(); pos;) scales.AddCopy(CommandAt(commands_, pos)->GetScale());
  for (POSITION pos = children_.GetHeadPosition(); pos;) ChildAt(children_, pos)->CollectScales(scales);
}

FGridRect FDrawingEntity::GetMarginBounds() const {
  FGridRect bounds = GetBounds();
  bounds.Inflate(kMargin, kMargin);
  return bounds;
}

// The text is kept in label_ even when there is no label command to show it; labels of the
// children stay as they are.
void FDrawingEntity::SetLabelText(const CString& text) {
  label_ = text;
  for (POSITION pos = commands_.GetHeadPosition(); pos;) {
    if (auto* label = dynamic_cast<FLabelCommand*>(CommandAt(commands_, pos))) label->SetText(text);
  }
}

int FDrawingEntity::CopyLabelsFrom(const FDrawingEntity* other) {
  // Leaves before anything is deleted, so an entity keeps its own labels when the other has none
  // to give.
  if (!other || other->CountLabels() == 0) return 0;
  // From itself: deleting first would lose them.
  if (other == this) return CountLabels();
  commands_.DeleteOfType(kDrawLabel);
  for (POSITION pos = other->commands_.GetHeadPosition(); pos;) {
    const FCommand* command = CommandAt(other->commands_, pos);
    // A clone is appended because the other entity keeps its own command.
    if (command->GetType() == kDrawLabel) AppendCommand(command->Clone());
  }
  return CountLabels();
}
