#pragma once
// Lists of drawing entities. FEntityList lends its entities (it never deletes them);
// FEntityOblist owns them although its owning flag stays clear: its RemoveAll and destructor
// delete every member, tail first, and the operations below that remove a member delete it.
// FPointerList::RemoveAll called by name only empties it.
#include "foundation/list_cursor.h"
#include "geo/grid_entity.h"

class FDrawingEntity;

class FEntityList : public FGridList {
 public:
  FEntityList() = default;

  // Around every member's child bounds; undefined for an empty list.
  FGridRect GetChildBoundsOfAll() const;

  static FDrawingEntity* EntityAt(void* slot);
};

class FEntityOblist : public FEntityList {
 public:
  FEntityOblist() = default;
  FEntityOblist(const FEntityOblist&) = delete;
  FEntityOblist& operator=(const FEntityOblist&) = delete;
  ~FEntityOblist() override;

  int RemoveAll() override;

  // 1 when a member was removed and deleted; deep: else whether a member's subtree held it.
  BOOL RemoveEntity(FDrawingEntity* entity, BOOL deep);
  FDrawingEntity* FindEntity(const FDrawingEntity* entity, BOOL deep) const;
  // Members only, not their children.
  void DeleteEntitiesOfKind(DWORD kind);
  // After the entity, on to the end, then from the head up to (not including) the entity.
  FDrawingEntity* FindNextFlagged(const FDrawingEntity* entity, DWORD mask) const;
  // Before the first member whose name sorts after it, ignoring case.
  void InsertSortedByName(FDrawingEntity* entity);
  // Equal names keep their order.
  void SortByName();

  enum FindModes : int {
    kFindName = 1,
    kFindInChildren = 2,
    kFindNamePrefix = 4,
    kFindQualifiedName = 8,
  };
  FDrawingEntity* FindByName(const CString& name, int mode) const;
  // The first member that accepts the entity through JoinWith.
  BOOL JoinAny(const FDrawingEntity* entity, double tolerance);
  // The new entity takes the old one's place and the old one is deleted.
  void Replace(FDrawingEntity* old, FDrawingEntity* replacement);
  // The same, handing the old one back instead (null when it was not a member).
  FDrawingEntity* Exchange(FDrawingEntity* old, FDrawingEntity* replacement);
  // The same where the caller knows the node old stands at (null: it is looked for).
  FDrawingEntity* ExchangeAt(POSITION at, FDrawingEntity* old, FDrawingEntity* replacement);
};

// Walks an entity list with tests of kind, flags and names; each test is false (or empty,
// undefined) off the list.
class FEntityCursor : public FConstantCursor {
 public:
  explicit FEntityCursor(FPointerList* list) : FConstantCursor(list) {}
  FEntityCursor(FPointerList* list, FObject* element) : FConstantCursor(list, element) {}
  FEntityCursor(const FEntityCursor& other) = default;
  FEntityCursor& operator=(const FEntityCursor& other) = default;
  ~FEntityCursor() override = default;

  FDrawingEntity* GetEntity() const;
  // Kind 0: any member.
  BOOL NextOfKind(DWORD kind);
  BOOL NextKindInRange(const FULarge& range);
  DWORD GetKind() const;
  BOOL IsKind(DWORD kind) const;
  BOOL HasFlags(DWORD mask, BOOL all) const;
  CString GetName() const;
  CString GetTitle() const;
  FGridPoint GetThirdPoint() const;
  FGridRect GetBounds() const;
};

// Deletes members while walking; a deletion steps back to the member before.
class FEntityUpdator : public FListCursor {
 public:
  explicit FEntityUpdator(FEntityOblist* list) : FListCursor(list) {}

  FDrawingEntity* GetEntity() const;
  BOOL NextOfKind(DWORD kind);
  void DeleteCurrent();
  CString GetName() const;
};
