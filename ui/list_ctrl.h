#pragma once
// FListCtrl: the system's report-style list control wrapper. Its columns come from definition
// texts (report_columns.h), its rows from string maps keyed by the columns' keys.
#include "foundation/definition_list.h"
#include "foundation/item.h"
#include "platform/mfc/list_ctrl.h"

class FStringMap;

class FListCtrl : public CListCtrl {
 public:
  FListCtrl() = default;
  ~FListCtrl() override = default;

  // FALSE, without a report, when the item cannot be subclassed. An undefined rectangle leaves
  // the control where the dialog placed it.
  BOOL SubclassItem(UINT id, CWnd* dialog, const FDefinitionList& columns, const RECT& rect);
  // Column 0 shows its own value, not the index; a key missing from the map leaves its cell empty.
  int AddRow(int index, const FStringMap& values);
  // Row 0: "(empty)".
  int AddEmptyRow();
  // The cell of the first column whose key equals the key (case-sensitive); empty when none.
  CString GetCellText(int row, const CString& key) const;
  void Deselect(int row) { SetItemState(row, 0, LVIS_SELECTED); }

  virtual CString GetDisplayName() const { return item_.GetDisplayName(); }

 protected:
  FDefinitionList columns_;
  FItem item_;
};
