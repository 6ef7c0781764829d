/*
 * Supplies the neutral answers of the row protocol and the checking of conditions. PassesAll hands
 * each condition to PassesCondition, which calls the virtual Test, so a derived class that
 * overrides Test changes the outcome of both.
 */
#include "foundation/entity.h"

#include "foundation/colour_list.h"
#include "foundation/pointer_list.h"

FEntity& FEntity::operator=(const FEntity& other) {
  if (this != &other) {
    FItem::operator=(other);
    // The pointer is copied, not the owner: both entities then refer to the same object.
    Owner = other.Owner;
  }
  return *this;
}

int FEntity::Test(const FObject*) { return 1; }
int FEntity::IsSameAs(const FObject*) const { return 0; }
int FEntity::GetKind() const { return 0; }
CString FEntity::GetDescription() const { return CString(); }
FIndexRange FEntity::GetIndexRange() const { return FIndexRange(0, 0); }
FDecimal* FEntity::GetDecimal(int) const { return new FDecimal(0.0, kValueUndefined, CString(), kDecimalPicture); }
FTime FEntity::GetTime(int) const { return FTime(); }
CString FEntity::GetString(int) const { return CString(); }
COLORREF FEntity::GetTextColour(BOOL selected) const { return selected ? 0x808000 : 0xC0C0C0; }
COLORREF FEntity::GetBackColour(BOOL selected) const { return selected ? 0xFFFFFF : 0; }
FColourList FEntity::GetColourList() const { return FColourList(); }
void FEntity::DrawCell(CDC*, const RECT&) {}

void FEntity::DrawInRect(CDC*, const RECT&) {}
void FEntity::DrawRowSymbol(CDC*, const RECT&) {}
COLORREF FEntity::GetSymbolColour(BOOL) const { return 0; }

// Test is not reached with a null condition from here.
int FEntity::PassesCondition(const FObject* condition) { return condition ? Test(condition) : 1; }

int FEntity::PassesAll(const FPointerList& conditions) {
  for (POSITION pos = conditions.GetHeadPosition(); pos;) {
    // The first failure ends the walk, so later conditions are not tested; a null element counts
    // as passed.
    if (!PassesCondition(FPointerList::ElementAt(conditions.GetNext(pos)))) return 0;
  }
  return 1;
}
