#pragma once
// PListCtrl: a report-style list control that draws its rows itself (LVS_OWNERDRAWFIXED): the
// whole row in its own highlight colours, plain text cells, and graphic cells (definition part
// 5 "G") in which the row's object draws itself. Rows hold an object pointer as their data.
// The image list of bitmap 1222 only keeps the rows at least 20 pixels high.
#include "foundation/definition_list.h"
#include "foundation/rect.h"
#include "platform/mfc/list_ctrl.h"

class FIntegerList;
class FObject;
class FPointerList;
class FStringMap;

class PListCtrl : public CListCtrl {
 public:
  PListCtrl();
  ~PListCtrl() override;

  virtual COLORREF GetRowBackColour(int highlighted) const;
  virtual COLORREF GetRowTextColour(int highlighted) const;

  // 0 when the item cannot be subclassed, else 1.
  int SubclassItemWithColumns(UINT id, CWnd* dialog, const FDefinitionList& columns, const RECT& rect);
  // The row's index, or -1.
  int AddRow(int index, const FStringMap& values, FObject* object);
  // At the end, unless unique is set and a row already holds the object.
  void AddRowUnlessPresent(const FStringMap& values, FObject* object, BOOL unique);
  // -1 when no row holds the object, and for none.
  int FindItemByData(const FObject* object) const;
  FIntegerList GetSelectedItems() const;
  // Not owning, in row order.
  FPointerList GetSelectedData() const;
  // From the last selected row to the first, with redrawing off; one redraw after.
  void DeleteSelectedItems();
  using CListCtrl::GetItemRect;
  // LVIR_BOUNDS; undefined when the row does not exist.
  FRect GetItemRect(int index) const;
  // Column 0 ends at its label's right edge (its bounds span the row).
  FRect GetCellRect(int index, int column) const;
  using CListCtrl::GetItemState;
  UINT GetItemState(int index) const { return CListCtrl::GetItemState(index, 0xFFFF); }
  int HasItemState(int index, UINT bits) const { return (GetItemState(index) & bits) == bits ? 1 : 0; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  FDefinitionList columns_;
  CImageList images_;
};
