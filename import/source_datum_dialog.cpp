/*
 * Offers the known datums for a file whose own is unknown. chosenCode_ starts as 0xFFFF and
 * changes only in OnOK, so Run needs no look at DoModal's result.
 */
#include "import/source_datum_dialog.h"

#include "foundation/dword_option.h"
#include "geo/geo_formats.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"

FSourceDatumDialog::FSourceDatumDialog(const CString& datumName, CWnd* parent)
    : FDialog(kTemplate, parent), datumName_(datumName) {}

WORD FSourceDatumDialog::Run() {
  DoModal();
  return chosenCode_;
}

BOOL FSourceDatumDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  SetStaticTextFitted(kDatumName, datumName_, FALSE);
  // Without a list there is nothing to choose, so the dialog ends as if cancelled.
  if (!datumCombo_.SubclassWithItems(kDatumCombo, this, FDatumList(), 0)) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  SetDefaultButton(IDOK);
  return TRUE;
}

void FSourceDatumDialog::DoDataExchange(CDataExchange* dx) {
  FDialog::DoDataExchange(dx);
  DDX_Check(dx, kAlways, always_);
}

void FSourceDatumDialog::OnOK() {
  // Nothing selected gives datum 0, as the option then stores it.
  chosenCode_ = static_cast<WORD>(datumCombo_.GetSelectedItemData());
  // Runs DoDataExchange to bring the check box into always_, which the next line tests.
  UpdateData(TRUE);
  if (always_ == BST_CHECKED) FDwordOption("IMPORT", "DefaultDatum", 0).SetValue(chosenCode_);
  EndDialog(IDOK);
}
