/*
 * Binds a dialog's list control to column definitions and fills its rows. SubclassItem has to come
 * first: the copy of the definitions it keeps is what later matches keys to columns.
 */
#include "ui/list_ctrl.h"

#include "foundation/string_map.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "ui/report_columns.h"

namespace {

constexpr int kKeyPart = 1;

}  // namespace

BOOL FListCtrl::SubclassItem(UINT id, CWnd* dialog, const FDefinitionList& columns, const RECT& rect) {
  if (!AttachReportList(*this, id, dialog, rect, nullptr)) return FALSE;
  columns_ = columns;
  InsertReportColumns(*this, columns_);
  return TRUE;
}

int FListCtrl::AddRow(int index, const FStringMap& values) { return InsertReportRow(*this, index, values, columns_, 0, 0); }

int FListCtrl::AddEmptyRow() { return InsertItem(0, StrInParentheses(StrLoad(kIdsEmptyWord)).GetString()); }

CString FListCtrl::GetCellText(int row, const CString& key) const {
  // A negative position means that no column has the key; the control is then not asked at all.
  const int column = columns_.FindPositionByField(kKeyPart, key, TRUE);
  return column < 0 ? CString() : GetItemText(row, column);
}
