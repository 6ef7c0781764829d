/*
 * Attaches to a dialog's combo box, fills it and reads or changes its selection. The loading
 * methods empty the box, add entries through AddItem and finish with SetSelectionText, whose way
 * of selecting depends on the box style. Reading goes to the window while there is one. Without it
 * the getters answer from the values last stored by UpdateCache, which therefore has to be called
 * before the window goes.
 */
#include "ui/combo_box.h"

#include "foundation/item_list.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "messages/trace_format.h"
#include "platform/win/control_styles.h"
#include "ui/control_operations.h"
#include "ui/window.h"

BOOL FComboBox::SubclassItem(UINT id, CWnd* parent, int alignment) {
  if (parent && SubclassDlgItem(id, parent)) {
    alignment_ = FAlignment(alignment, this);
    return TRUE;
  }
  ReportSystem("CmboBox:Sub1:E001", StrTraceLong(static_cast<LONG>(id)) + " " + StrDescribeWindow(parent));
  return FALSE;
}

// FALSE may also mean that the box was attached but an entry could not be added.
BOOL FComboBox::SubclassWithItems(UINT id, CWnd* parent, const FItemList& items, int alignment) {
  return SubclassItem(id, parent, alignment) && LoadItemList(items, CString());
}

BOOL FComboBox::SubclassWithItemsIfAny(UINT id, CWnd* parent, const FItemList* items, int alignment) {
  return items && SubclassWithItems(id, parent, *items, alignment);
}

BOOL FComboBox::SubclassAndLoad(UINT id, CWnd* dialog, const FStringList& texts, const CString& selection, int limit) {
  if (!dialog || !SubclassDlgItem(id, dialog)) return FALSE;
  LoadStringList(texts, selection);
  // An editable box given a text outside the list has no current entry here, so the first entry
  // replaces that text.
  if (GetCurSel() == CB_ERR) SetCurSel(0);
  if (HasDropDownBit()) LimitText(limit);
  return TRUE;
}

BOOL FComboBox::SubclassAndLoadItems(UINT id, CWnd* dialog, const FItemList& items) {
  if (!dialog || !SubclassDlgItem(id, dialog)) return FALSE;
  LoadItemList(items, CString());
  SetCurSel(0);
  return TRUE;
}

BOOL FComboBox::AddItem(const CString& text, DWORD_PTR data, BOOL select) {
  const int index = AddString(text.GetString());
  if (index == CB_ERR || index == CB_ERRSPACE) {
    ReportSystem("CmboBox:Load2:E001", CString());
    return FALSE;
  }
  // The data goes to the index AddString returned, because a sorted box may insert the text
  // anywhere. If storing it fails, the result is FALSE but the text stays in the list.
  const int set = SetItemData(index, data);
  if (select) SetCurSel(index);
  if (set == CB_ERR) {
    ReportSystem("CmboBox:Load2:E002", CString());
    return FALSE;
  }
  return TRUE;
}

BOOL FComboBox::LoadStringList(const FStringList& texts, const CString& selection) {
  ResetContent();
  for (int i = 0; i < texts.GetCount(); ++i) {
    if (!AddItem(texts.GetAt(i), 0)) return FALSE;
  }
  SetSelectionText(selection);
  return TRUE;
}

BOOL FComboBox::LoadItemList(const FItemList& items, const CString& selection) {
  ResetContent();
  for (int i = 0; i < items.GetCount(); ++i) {
    const FItem* item = items.GetItemAt(i);
    if (item && !AddItem(item->GetName(), static_cast<DWORD>(item->GetId()))) return FALSE;
  }
  SetSelectionText(selection);
  return TRUE;
}

BOOL FComboBox::SelectByData(DWORD_PTR value) {
  for (int i = 0; i < GetCount(); ++i) {
    // Entries loaded by LoadStringList all carry 0, so a search for 0 there picks the first one.
    if (GetItemDataAt(i) == value) return SetCurSel(i) != CB_ERR;
  }
  return FALSE;
}

BOOL FComboBox::SelectByPrefix(const CString& text) {
  // FindString matches beginnings without regard to case, and -1 starts at the top: "pi" finds
  // "Pilot".
  const int index = FindString(-1, text.GetString());
  return index != CB_ERR && SetCurSel(index) != CB_ERR;
}

BOOL FComboBox::SelectByText(const CString& text) {
  return IsDropDownList() && SelectByPrefix(text);
}

void FComboBox::SetEditText(const CString& text) {
  if (IsDropDownList()) return;
  const int index = FindString(-1, text.GetString());
  if (index != CB_ERR)
    SetCurSel(index);
  else
    SetWindowText(text.GetString());
}

// TRUE means the text was accepted. An editable box accepts any text that is not empty, while a
// drop-down list needs an entry beginning with it and otherwise falls back to the first entry.
BOOL FComboBox::SetSelectionText(const CString& text) {
  if (text.IsEmpty()) {
    SetCurSel(0);
    return FALSE;
  }
  if (!IsDropDownList()) {
    SetEditText(text);
    return TRUE;
  }
  if (SelectByText(text)) return TRUE;
  SetCurSel(0);
  return FALSE;
}

DWORD_PTR FComboBox::GetItemDataAt(int index) const {
  if (index < 0 || index >= GetCount()) return 0;
  const DWORD_PTR data = GetItemData(index);
  return data == static_cast<DWORD_PTR>(CB_ERR) ? 0 : data;
}

// A disabled box counts as having no selection. Unlike GetSelectedValue, this returns the stored
// data as it is, without turning CB_ERR into 0.
DWORD_PTR FComboBox::GetSelectedItemData() const {
  if (!m_hWnd) return cachedData_;
  const int index = GetCurSel();
  if (index == CB_ERR || !IsWindowEnabled()) return 0;
  return GetItemData(index);
}

DWORD_PTR FComboBox::GetSelectedValue() const {
  if (!m_hWnd) return cachedData_;
  const int index = GetCurSel();
  return index != CB_ERR && IsWindowEnabled() ? GetItemDataAt(index) : 0;
}

CString FComboBox::GetText() const {
  if (!m_hWnd) return cachedText_;
  // With no current entry the result is empty, whatever the edit field shows.
  if (HasDropDownBit() && GetCurSel() == CB_ERR) return CString();
  CString text;
  GetWindowText(text);
  return text;
}

CString FComboBox::GetEntryText(int index) const {
  CString text;
  GetLBText(index, text);
  return text;
}

DWORD_PTR FComboBox::UpdateCache() {
  cachedText_ = GetText();
  cachedData_ = GetSelectedValue();
  return cachedData_;
}

void FComboBox::SetItemHeights(int selection, int list) {
  // Index -1 addresses the selection field and 0 the list entries. A list height of 0 or less
  // reuses the first value, so 20 and 0 give 20 for both.
  SetItemHeight(-1, static_cast<WORD>(selection));
  SetItemHeight(0, static_cast<WORD>(list > 0 ? list : selection));
}

// CBS_DROPDOWNLIST is 3, the bits of CBS_SIMPLE (1) and CBS_DROPDOWN (2) together, so both must be
// compared. The single-bit test below accepts both drop-down styles and rejects only the simple
// one.
bool FComboBox::IsDropDownList() const { return (GetStyle() & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST; }
bool FComboBox::HasDropDownBit() const { return (GetStyle() & CBS_DROPDOWN) != 0; }

LRESULT FComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // An alignment request answered here does not reach CComboBox.
  if (AnswerApplyAlignment(message, alignment_, this)) return 0;
  return CComboBox::WindowProc(message, wParam, lParam);
}
