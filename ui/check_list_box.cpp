/*
 * Fills a check list box with rows that carry item ids and reads the checked ids back. Both attach
 * methods subclass the dialog control first, then pass their entries to AddItem, which stores the
 * id as row data. CheckItems and GetCheckedIds later rely on that data rather than on the text.
 * Resize fits the window to the height of its rows.
 */
#include "ui/check_list_box.h"

#include "foundation/definition_set.h"
#include "foundation/dword_list.h"
#include "foundation/item_list.h"
#include "foundation/string_list.h"
#include "graphics/application.h"
#include "platform/win/control_messages.h"
#include "ui/list_box.h"
#include "ui/window.h"

namespace {

// A null list includes nothing, so callers may pass none.
BOOL Lists(const FDWORDList* ids, DWORD value) { return ids && ids->Includes(FDWORDList::ToElement(value)); }

}  // namespace

void FCheckListbox::GetDescription(CString& description) const { description = StrDescribeWindow(this); }

int FCheckListbox::AddItem(const FItem& item, BOOL checked, BOOL enabled) {
  const int row = AddString((CString("  ") + item.GetNameRef()).GetString());
  if (row == LB_ERR || row == LB_ERRSPACE) return 0;
  int result = 0;
  if (SetItemData(row, static_cast<DWORD_PTR>(static_cast<DWORD>(item.GetId()))) != LB_ERR) {
    SetCheck(row, 0);
    SetCheck(row, checked ? 1 : 0);
    result = 1;
  }
  // Runs even when the item data could not be set; the result does not tell of it.
  if (!enabled) DisableItem(row);
  return result;
}

int FCheckListbox::SubclassItemWithItems(UINT id, CWnd* dialog, const FItemList* items, const FDWORDList* checked) {
  if (!items || !SubclassDlgItem(id, dialog)) return 0;
  for (int k = 0; k < items->GetCount(); ++k) {
    const FItem* item = items->GetItemAt(k);
    if (!item) continue;
    if (!AddItem(*item, Lists(checked, static_cast<DWORD>(item->GetId())), TRUE)) break;
  }
  // A skipped null entry makes the counts differ: three entries with one null give two rows and
  // the result 0.
  return GetCount() == items->GetCount() ? 1 : 0;
}

int FCheckListbox::SubclassItemWithDefinitions(UINT id, CWnd* dialog, FDefinitionSet* definitions,
                                               const FStringList& checkedCodes) {
  if (!definitions || !SubclassDlgItem(id, dialog)) return 0;
  FItemDefinitionCursor cursor(definitions);
  while (cursor.Next()) {
    const CString code = cursor.GetCurrentField(0);
    const CString meaning = cursor.GetCurrentField(1);
    const FItem item(cursor.GetCurrentId(), code.IsEmpty() ? meaning : code + " - " + meaning);
    if (!AddItem(item, checkedCodes.Contains(code, TRUE), TRUE)) break;
  }
  return GetCount() == definitions->GetCount() ? 1 : 0;
}

// Sets the check of each row anew, so rows whose id is not listed lose theirs.
int FCheckListbox::CheckItems(const FDWORDList& ids) {
  const int count = GetCount();
  for (int row = 0; row < count; ++row)
    SetCheck(row, Lists(&ids, static_cast<DWORD>(GetItemData(row))) ? 1 : 0);
  return count;
}

int FCheckListbox::SetAllChecks(int check) {
  const int count = GetCount();
  for (int row = 0; row < count; ++row) SetCheck(row, check);
  return count;
}

int FCheckListbox::CheckAll() { return SetAllChecks(1); }

int FCheckListbox::UncheckAll() { return SetAllChecks(0); }

void FCheckListbox::DisableItem(int row) {
  if (row >= 0 && row < GetCount()) Enable(row, FALSE);
}

FDWORDList FCheckListbox::GetCheckedIds() const {
  FDWORDList ids;
  // Without a window there are no rows to ask for, and the list comes back empty.
  const int count = m_hWnd ? GetCount() : 0;
  for (int row = 0; row < count; ++row)
    if (IsChecked(row)) ids.AddValue(static_cast<DWORD>(GetItemData(row)));
  return ids;
}

int FCheckListbox::GetItemsHeight() const { return GetListRowsHeight(*this, minimumRows_); }

int FCheckListbox::Resize(BOOL repaint) {
  FWindow view(this);
  FRect rect = view.GetRectInParent();
  if (!m_hWnd || rect.IsUndefined()) {
    CString description;
    GetDescription(description);
    if (FApplication* app = GetApplication()) app->ReportLogicError("ChkLstBox:Resze:E001", description);
    return 0;
  }
  // Measured on the client area but taken off the outer rectangle, so the border keeps its size:
  // client 160 with rows of 48 moves the bottom up by 112 and returns -112.
  const int spare = view.GetClientHeight() - GetItemsHeight();
  if (spare <= 0) return 0;
  rect.bottom -= spare;
  view.MoveTo(rect, repaint);
  return -spare;
}
