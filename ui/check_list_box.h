#pragma once
// FCheckListbox: a dialog's check list box whose rows stand for items: each row reads two blanks
// and the item's name, holds the item's id as its data and carries a check mark; rows may be
// disabled. Filled from an item list or a definition set, read back as the ids of the checked
// rows, and shrunk to the height of its rows.
#include "foundation/item.h"
#include "platform/mfc/check_list_box.h"

class FDefinitionSet;
class FDWORDList;
class FItemList;
class FStringList;

class FCheckListbox : public CCheckListBox {
 public:
  explicit FCheckListbox(int minimumRows = 0) : minimumRows_(minimumRows) {}

  virtual void GetDescription(CString& description) const;
  virtual void GetDisplayName(CString& name) const { name = item_.GetDisplayName(); }

  // Appends a row; 1 when its item data was set (its check then set to checked).
  int AddItem(const FItem& item, BOOL checked, BOOL enabled);
  // One enabled row per item, checked when its id is listed (a null list counts as empty); 1
  // when every item got its row. The first failing row ends the filling.
  int SubclassItemWithItems(UINT id, CWnd* dialog, const FItemList* items, const FDWORDList* checked);
  // One row per definition: its id, and its first and second fields as "first - second" (the
  // second alone when the first is empty); checked when the codes list its first field.
  int SubclassItemWithDefinitions(UINT id, CWnd* dialog, FDefinitionSet* definitions, const FStringList& checkedCodes);

  // Each returns the row count.
  int CheckItems(const FDWORDList& ids);
  int CheckAll();
  int UncheckAll();
  // The indeterminate state does not count.
  int IsChecked(int row) const { return GetCheck(row) == 1 ? 1 : 0; }
  void DisableItem(int row);
  // The data of the checked rows, in row order.
  FDWORDList GetCheckedIds() const;

  // The rows' height (at least the minimum rows of fixed rows), at most 32767.
  int GetItemsHeight() const;
  // Shrinks (never grows) to the rows' height; the change of height (0 or negative).
  // "ChkLstBox:Resze:E001" without a window.
  int Resize(BOOL repaint);

 private:
  int SetAllChecks(int check);

  int minimumRows_ = 0;
  FItem item_;
};
