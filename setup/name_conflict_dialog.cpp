/*
 * Renames an existing file from a title the user types, so that a new file can take its old name.
 * OnOK works in steps, first the title check, then the file, then the companion, and a failed step
 * leaves the dialog open for another try or Cancel.
 */
#include "setup/name_conflict_dialog.h"

#include "foundation/file.h"
#include "foundation/file_definitions.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/string_ids.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "platform/win/command_ids.h"
#include "setup/setup_strings.h"
#include "setup/string_ids.h"

FNameConflictDialog::FNameConflictDialog(CWnd* parent, int fileTypeId, const CString& existing, const CString& companion)
    : FDialog(kTemplateId, parent), fileTypeId_(fileTypeId), existing_(existing), companion_(companion) {
  m_nIDHelp = kTemplateId;
}

CString FNameConflictDialog::GetKindText(int fileTypeId) {
  const FFileDefinitions* types = GetFileDefinitions();
  if (!types) return StrLoad(kIdsUnknownWord);
  return StrLowerWordsExcept(types->GetDescription(fileTypeId), kSetupFileKinds);
}

BOOL FNameConflictDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  SetStaticTextFitted(kQuestionId,
                      FMessage::WithTwoArguments(kIdsExistingFile, GetKindText(fileTypeId_), PathGetFileName(existing_)).GetText(),
                      FALSE);
  FocusItem(kTitleId);
  // FALSE keeps the focus just set on the title; TRUE would let the dialog manager move it to the
  // first control.
  return FALSE;
}

void FNameConflictDialog::OnOK() {
  CString title = GetItemText(kTitleId);
  if (!ValidateMinLength(title, StrLoad(kIdsFileNameField), kTitleId, 1)) return;
  const CString target = PathReplaceTitle(existing_, title);
  if (!RenameFile(existing_, target)) return;
  // The companion's present path must come from existing_, as only the main file has moved by now:
  // alps.wpt with "tsk" gives alps.tsk.
  const CString companion = companion_.IsEmpty() ? CString() : PathReplaceExtension(existing_, companion_);
  if (!companion.IsEmpty() && PathExists(companion) &&
      !RenameFile(companion, PathReplaceExtension(target, companion_))) {
    // The file without its companion would be half a pair: it takes its old name back.
    RenameFile(target, existing_);
    return;
  }
  EndDialog(IDOK);
}
