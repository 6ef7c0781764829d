#pragma once
// FComboBox: the system's wrapper of a dialog's combo box. Entries carry pointer-sized item data
// (an item's id when loaded from an item list, 0 from a string list, a sample object's address
// in graphic combos). The text and item data can
// be kept in a cache that answers once the window has gone.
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

  virtual CString GetDisplayName() const { return Item.GetDisplayName(); }
  // Answers WM_APPLY_ALIGNMENT by its alignment.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  bool IsDropDownList() const;
  bool HasDropDownBit() const;

  FAlignment Alignment;
  CString CachedText;
  DWORD_PTR CachedData = 0;
  FItem Item;
};
