/*
 * Asks for the name of a new logbook and returns it only once OK has found it long enough and
 * unused in the data folder; a refused name leaves the page open.
 */
#include "setup/logbook_name_dialog.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "platform/win/command_ids.h"
#include "setup/string_ids.h"

FLogbookNameDialog::FLogbookNameDialog(const CString& proposed, const CString& dataFolder, CWnd* parent)
    : FDialog(kTemplateId, parent), proposed_(proposed), dataFolder_(dataFolder) {
  m_nIDHelp = kTemplateId;
}

CString FLogbookNameDialog::GetName() {
  // Emptied first, so Cancel on a second run cannot return the earlier name.
  name_.Empty();
  DoModal();
  return name_;
}

BOOL FLogbookNameDialog::OnInitDialog() {
  SetItemText(kNameId, proposed_);
  FDialog::OnInitDialog();
  FocusItem(kNameId);
  // FALSE keeps the focus set above.
  return FALSE;
}

void FLogbookNameDialog::OnOK() {
  CString name = GetItemText(kNameId);
  if (!ValidateMinLength(name, StrLoad(kIdsLogbookNameField), kNameId, 1)) return;
  if (PathExists(PathMake(dataFolder_, name, "lbk"))) {
    FMessage::WithArgument(kIdsLogbookExists, name).ShowWarning();
    return;
  }
  name_ = name;
  EndDialog(IDOK);
}
