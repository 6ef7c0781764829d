/*
 * The copying runs inside the page's own modal loop. RunModal opens the dialog, OnInitDialog posts
 * WM_POST_INIT, OnWndMsg hands that message to OnCopyFiles, and OnCopyFiles ends the dialog with
 * the result RunModal tests. The failed_ flag both stops the loop and decides between IDOK and
 * IDCANCEL.
 */
#include "setup/copy_files_dialog.h"

#include "foundation/main_window_progress.h"
#include "foundation/paths.h"
#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "setup/file_copy.h"
#include "setup/setup_messages.h"
#include "setup/setup_paths.h"

FCopyFilesDialog::FCopyFilesDialog(const FStringList& files, const CString& source, const CString& destination,
                                   const CString& title, CWnd* parent)
    : FDialog(kTemplateId, parent), source_(source), destination_(destination), title_(title) {
  files_.AssignCopies(files);
  m_nIDHelp = kTemplateId;
}

BOOL FCopyFilesDialog::RunModal() { return DoModal() == IDOK; }

BOOL FCopyFilesDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  AppendToCaption(title_);
  progress_.Create(this, kProgressId, FProgressBar::kNoColour, FProgressBar::kNoColour);
  // Posted, not sent, so OnInitDialog returns before the first byte is copied.
  PostMessage(WM_POST_INIT, 0, 0);
  return TRUE;
}

void FCopyFilesDialog::OnCopyFiles() {
  SendProgressBegin(0, 0);
  // A first pass adds up all the sizes, so the bar has its full range before any piece is
  // reported.
  for (int i = 0; i < files_.GetCount(); ++i)
    progress_.AddToTotal(static_cast<int>(PathGetFileSize(PathCombine(source_, files_.GetNestedField(i, 0)))));
  for (int i = 0; i < files_.GetCount() && !failed_; ++i) {
    const CString entry = files_.GetAt(i);
    const CString from = files_.GetNestedField(i, 0);
    CString to = files_.GetNestedField(i, 1);
    // "a.wpt" keeps its name, while "a.wpt,b.wpt" arrives as b.wpt.
    if (to.IsEmpty()) to = from;
    SetStaticTextFitted(kEntryId, entry, FALSE);
    if (!PathCopyFile(PathCombine(source_, from), PathCombine(destination_, to), &progress_)) failed_ = TRUE;
  }
  SendProgressEnd();
  EndDialog(failed_ ? IDCANCEL : IDOK);
}

BOOL FCopyFilesDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_POST_INIT) {
    OnCopyFiles();
    *result = 0;
    return TRUE;
  }
  return FDialog::OnWndMsg(message, wParam, lParam, result);
}
