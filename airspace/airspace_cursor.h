#pragma once
// FAirspaceCursor: a read cursor over an entity list (the airspace's top-level entities or an
// entity's children) that stops at airspace entities (kinds 3 to 10), by kind and type.
#include "shapes/entity_list.h"

class FAirspaceEntity;
class FDWORDList;

class FAirspaceCursor : public FEntityCursor {
 public:
  explicit FAirspaceCursor(const FEntityOblist& list) : FEntityCursor(const_cast<FEntityOblist*>(&list)) {}

  BOOL NextAirspaceEntity();
  // A kind outside 3 to 10 puts the cursor back before the first element and gives false.
  BOOL NextOfKind(DWORD kind);
  FAirspaceEntity* GetCurrentEntity() const;
  BOOL CurrentIsKind(DWORD kind) const;
  BOOL CurrentHasFlags(DWORD mask) const;
  BOOL CurrentHasType(DWORD type) const;
  BOOL CurrentHasTypeIn(const FDWORDList& types) const;
  CString GetCurrentName() const;
  CString GetCurrentTitle() const;
};

// The first element of the kind; null when none.
FAirspaceEntity* FindFirstOfKind(const FEntityOblist& list, DWORD kind);

// A cursor over the same lists that may delete the entity at the cursor (a deletion steps back
// to the member before). It keeps only the list and the position.
class FAirspaceUpdator : public FEntityUpdator {
 public:
  explicit FAirspaceUpdator(FEntityOblist& list) : FEntityUpdator(&list) {}

  // Null at no element or at an element that is no airspace entity.
  FAirspaceEntity* GetCurrentEntity() const;
  // Empty when there is none.
  CString GetCurrentTitle() const;
  CString GetCurrentAerodromeCode() const;
  BOOL CurrentHasType(DWORD type) const;
};
