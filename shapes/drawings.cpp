/*
 * Holds a layer's root entities and answers questions about the whole layer by walking them in
 * list order and handing each question down to the root's own subtree. Every AddOrReplaceEntity or
 * AddOrExchangeEntity call ends in the four-parameter AddOrExchangeEntity, which either appends or
 * swaps in place and counts the outcome in the import status. The bounds are a stored union that
 * these calls leave alone, so RecomputeBounds has to follow a change of roots before GetBounds is
 * right again.
 */
#include "shapes/drawings.h"

#include "shapes/drawing_entity.h"
#include "shapes/string_ids.h"
#include "foundation/import_status.h"
#include "foundation/paths.h"
#include "geo/projection.h"
#include "messages/active_views.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"

namespace {

// Each pointer leaves the list before its object is deleted, so the list never holds a pointer to
// a dead object.
void DeleteObjects(FPointerList& objects) {
  while (!objects.IsEmpty()) delete objects.PopTail();
}

}  // namespace

// A null projection is accepted and gives the projection id 1.
FDrawings::FDrawings(FProjection* projection, const CString& name)
    : FContainer(-1, name, nullptr), projection_(projection), projectionId_(projection ? projection->GetId() : 1) {}

// The roots are deleted here in the body, while all the members declared in this class still
// exist, because an entity can reach its container through its pointer.
FDrawings::~FDrawings() {
  DeleteObjects(firstObjects_);
  DeleteObjects(secondObjects_);
  formats_.RemoveAll();
  entities_.RemoveAll();
}

CString FDrawings::GetDisplayName() const { return PathGetFileName(filePath_); }

// Only the entities go; the file path, strings, formats, text and both object lists stay. The
// recomputation over the empty list leaves a default rectangle.
void FDrawings::ClearAll(BOOL sendHint) {
  entities_.RemoveAll();
  RecomputeBounds();
  if (sendHint) UpdateActiveViews(kHintDrawingsCleared);
}

FDrawingEntity* FDrawings::CreateEntityFromBlock(const BYTE*, FDrawingEntity*) { return nullptr; }

// Starts again from a default rectangle, because Include can only widen the bounds and could not
// follow a root that has shrunk or gone.
FGridRect FDrawings::RecomputeBounds() {
  bounds_ = FGridRect();
  for (POSITION pos = entities_.GetHeadPosition(); pos;) bounds_.Include(FEntityList::EntityAt(entities_.GetNext(pos))->GetBounds());
  return bounds_;
}

// Looks at the roots only, not their descendants, and returns the first match in list order. The
// walk is linear, so adding many entities by name costs one pass for each.
FDrawingEntity* FDrawings::FindEntityByName(const CString& name) const {
  if (name.IsEmpty()) return nullptr;
  for (POSITION pos = entities_.GetHeadPosition(); pos;) {
    FDrawingEntity* entity = FEntityList::EntityAt(entities_.GetNext(pos));
    if (entity->GetName() == name) return entity;
  }
  return nullptr;
}

// An empty name finds no old root, so unnamed entities are appended each time. Adding "A", "A", ""
// and "" to an empty layer leaves three roots, with three counted as inserted and one as replaced.
void FDrawings::AddOrReplaceEntity(FDrawingEntity* entity, FImportStatus& status) {
  if (!entity) return;
  AddOrReplaceEntity(entity, FindEntityByName(entity->GetName()), status);
}

// When the entity was appended the exchange returns null, and deleting null does nothing.
void FDrawings::AddOrReplaceEntity(FDrawingEntity* entity, FDrawingEntity* old, FImportStatus& status) {
  delete AddOrExchangeEntity(entity, old, status);
}

FDrawingEntity* FDrawings::AddOrExchangeEntity(FDrawingEntity* entity, FDrawingEntity* old, FImportStatus& status,
                                               POSITION at) {
  if (!entity) return nullptr;
  // A root reaches its container through this pointer, its subtree through the root.
  entity->SetContainer(this);
  if (!old) {
    entities_.Add(entity);
    status.AddInserted(1);
    return nullptr;
  }
  // The new root takes over the old one's node, so the order of the roots is kept. The old root
  // must stand in this list and differ from the new one.
  FDrawingEntity* replaced = entities_.ExchangeAt(at, old, entity);
  status.AddReplaced(1);
  status.AddInformation(FillMessagePlaceholders(StrLoad(kIdsDefinitionReplaced), {entity->GetQualifiedName()}));
  return replaced;
}

int FDrawings::CountEntities() const {
  int count = 0;
  for (POSITION pos = entities_.GetHeadPosition(); pos;) count += FEntityList::EntityAt(entities_.GetNext(pos))->CountEntities();
  return count;
}

int FDrawings::CountOfKind(DWORD kind) const {
  int count = 0;
  for (POSITION pos = entities_.GetHeadPosition(); pos;) count += FEntityList::EntityAt(entities_.GetNext(pos))->CountOfKind(kind);
  return count;
}

void FDrawings::CollectByKind(FPointerList& list, DWORD kind, DWORD required, DWORD excluded) const {
  list.RemoveAll();
  for (POSITION pos = entities_.GetHeadPosition(); pos;)
    FEntityList::EntityAt(entities_.GetNext(pos))->CollectByKind(list, kind, required, excluded);
}

int FDrawings::CountCommandsOfType(LONG type) const {
  int count = 0;
  for (POSITION pos = entities_.GetHeadPosition(); pos;)
    count += FEntityList::EntityAt(entities_.GetNext(pos))->CountCommandsOfType(type, FScale(), TRUE);
  return count;
}

// Null both for an entity outside any container and for a container made without a projection, so
// callers have to allow for it.
FProjection* FDrawingEntity::GetProjection() const {
  const FDrawings* container = GetContainer();
  return container ? container->GetProjection() : nullptr;
}

CString FDrawingEntity::GetContainerPath() const {
  const FDrawings* container = GetContainer();
  return container ? container->GetFilePath() : CString();
}

// The cursor takes a non-const list, hence the cast; the walk adds and removes nothing.
BOOL FDrawings::HasLabelNear(const FGridPoint& point, double distance) const {
  FEntityCursor roots(const_cast<FEntityOblist*>(&GetEntities()));
  while (roots.Next())
    if (roots.GetEntity()->HasLabelNear(point, distance)) return TRUE;
  return FALSE;
}

void FDrawings::AddFeaturesToLayer(ROroLayer* layer) const {
  if (!layer) return;
  for (FEntityCursor root(const_cast<FEntityOblist*>(&entities_)); root.Next();) root.GetEntity()->AddFeaturesToLayer(layer);
}
