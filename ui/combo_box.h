#pragma once
// FComboBox: the system's wrapper of a combo box, attached to a dialog's item or created
// (CComboBox::Create). Entries carry pointer-sized item data (an item's id when loaded from an
// item list, 0 from a string list, a sample object's address in graphic combos). The text and
// item data can be kept in a cache that answers once the window has gone. The owner-drawn kinds
// (graphic, item, item-definition and vector-sample combos) derive from it.
#include "foundation/item.h"
#include "ui/alignment.h"
#include "platform/mfc/controls.h"
#include "platform/win/control_messages.h"

class FItemList;
class FStringList;

class FComboBox : public CComboBox {
 public:
  // Attaches to the dialog's item; "CmboBox:Sub1:E001" (system) when there is none.
  BOOL SubclassItem(UINT id, CWnd* parent, int alignment);
  // The same without alignment (mode 0), as other parts of the program call it.
  BOOL SubclassItem(UINT id, CWnd* dialog) { return SubclassItem(id, dialog, 0); }
  // SubclassItem, then the items' names loaded with their ids (nothing selected by text).
  BOOL SubclassWithItems(UINT id, CWnd* parent, const FItemList& items, int alignment);
  // False without a list, else SubclassWithItems.
  BOOL SubclassWithItemsIfAny(UINT id, CWnd* parent, const FItemList* items, int alignment);
  // Attaches (no report), loads the texts with data 0, shows the selection text (entry 0 when
  // nothing is selected) and limits a drop-down's text.
  BOOL SubclassAndLoad(UINT id, CWnd* dialog, const FStringList& texts, const CString& selection = CString(),
                       int limit = 0);
  // Attaches (no report), loads the items' names with their ids, selects entry 0.
  BOOL SubclassAndLoadItems(UINT id, CWnd* dialog, const FItemList& items);

  // "CmboBox:Load2:E001" / "E002" when the entry or its data cannot be added.
  BOOL AddItem(const CString& text, DWORD_PTR data, BOOL select = FALSE);
  BOOL LoadStringList(const FStringList& texts, const CString& selection);
  BOOL LoadItemList(const FItemList& items, const CString& selection);

  BOOL SelectCurSel(int index) { return SetCurSel(index) != CB_ERR; }
  BOOL SelectByData(DWORD_PTR value);
  // The first entry beginning with the text, case ignored.
  BOOL SelectByPrefix(const CString& text);
  BOOL SelectByText(const CString& text);
  // SelectByText, under the name other parts of the program use.
  BOOL SelectString(const CString& text) { return SelectByText(text); }
  using CComboBox::SelectString;
  void SetEditText(const CString& text);
  BOOL SetSelectionText(const CString& text);

  BOOL HasEntries() const { return GetCount() > 0; }
  DWORD_PTR GetItemDataAt(int index) const;
  // 0 when nothing is selected or the box is disabled.
  DWORD_PTR GetSelectedItemData() const;
  DWORD_PTR GetSelectedValue() const;
  // Empty for a drop-down without a selection.
  CString GetText() const;
  CString GetEntryText(int index) const;
  DWORD_PTR UpdateCache();

  // The height of the selection field.
  int GetSelectionHeight() const { return GetItemHeight(-1); }
  // The selection field's height, then the list items' (the selection height when list is not
  // above 0).
  void SetItemHeights(int selection, int list);
  // Both heights at once, under the name other parts of the program use.
  void SetItemHeight(int height) { SetItemHeights(height, 0); }
  using CComboBox::SetItemHeight;

  virtual CString GetDisplayName() const { return item_.GetDisplayName(); }
  // Answers WM_APPLY_ALIGNMENT by its alignment.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  bool IsDropDownList() const;
  bool HasDropDownBit() const;

  FAlignment alignment_;
  CString cachedText_;
  DWORD_PTR cachedData_ = 0;
  FItem item_;
};
