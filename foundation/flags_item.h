#pragma once
// FFlagsItem: an item with a word of flags; FFlagsItemCursor walks a list of them and works on
// the flags of the item it stands on.
#include "foundation/item.h"
#include "foundation/item_cursor.h"

class FFlagsItem : public FItem {
 public:
  FFlagsItem(LONG id, const CString& name, DWORD flags) : FItem(id, name), Flags(flags) {}

  DWORD GetFlags() const { return Flags; }
  // Sets the mask's bits; true when that changed something (never for a zero mask).
  BOOL SetFlags(DWORD mask);
  // Clears the mask's bits; true when every bit of a non-zero mask was set before.
  BOOL ClearFlags(DWORD mask);
  // One trace line: the item's description and the flags; the detail comes back unchanged.
  CString Dump(const CString& detail) override;

 private:
  DWORD Flags;
};

class FFlagsItemCursor : public FItemCursor {
 public:
  // A cursor over no list for null.
  explicit FFlagsItemCursor(FItemList* list) : FItemCursor(list) {}

  FFlagsItem* GetCurrent() const { return static_cast<FFlagsItem*>(FItemCursor::GetCurrent()); }
  // The item operations on the current item; FALSE when there is none.
  BOOL SetCurrentFlags(DWORD mask);
  BOOL ClearCurrentFlags(DWORD mask);
  // There is a current item and it has every bit of the mask.
  BOOL CurrentHasFlags(DWORD mask) const;
};
