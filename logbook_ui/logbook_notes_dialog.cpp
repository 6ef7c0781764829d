/*
 * Lets the user edit a copy of a text and hands it back only on OK. CNoteEdit asks the dialog to
 * refresh the buttons after a key or click; the button commands go the other way, as messages sent
 * to the edit. A change of the text enables OK and makes it the default button.
 */
#include "logbook_ui/logbook_notes_dialog.h"

#include <utility>

#include "logbook/string_ids.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/focus.h"
#include "platform/win/window_messages.h"

LRESULT CNoteEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The edit handles the message first, so that GetSel then sees the new selection.
  const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
  if ((message == WM_KEYUP || message == WM_LBUTTONUP) && dialog_) dialog_->UpdateEditButtons();
  return result;
}

FLogbookNotesDlg::FLogbookNotesDlg(CString* notes, CWnd* parent, int mode)
    : FDialog(kTemplateId, parent), notes_(notes), mode_(mode) {
  const std::pair<int, UINT> forwarded[] = {
      {kUndoId, EM_UNDO}, {kCutId, WM_CUT}, {kCopyId, WM_COPY}, {kPasteId, WM_PASTE}};
  for (const auto& [id, message] : forwarded) {
    OnCommandId(id, [this, message] {
      edit_.SendMessage(message, 0, 0);
      UpdateEditButtons();
    });
  }
}

BOOL FLogbookNotesDlg::OnInitDialog() {
  FDialog::OnInitDialog();
  if (mode_ == 2) SetButtonTextFromId(IDOK, kIdsSaveWord);
  if (notes_) text_ = *notes_;
  edit_.dialog_ = this;
  edit_.SubclassDlgItem(kEditId, this);
  UpdateData(FALSE);
  DisableAndSwitchDefault(IDOK, IDCANCEL);
  FocusItem(IDCANCEL);
  UpdateEditButtons();
  // FALSE keeps the focus that was set on Cancel above.
  return FALSE;
}

void FLogbookNotesDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, kEditId, text_); }

void FLogbookNotesDlg::UpdateEditButtons() {
  // The handle is null until SubclassDlgItem has run.
  if (!edit_.m_hWnd) return;
  int start = 0;
  int end = 0;
  edit_.GetSel(start, end);
  EnableItem(kUndoId, edit_.CanUndo());
  EnableItem(kCutId, start != end);
  EnableItem(kCopyId, start != end);
}

BOOL FLogbookNotesDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  if (id == kEditId && code == EN_SETFOCUS) {
    // Equal ends select nothing; in a shorter text the caret lands at its end.
    edit_.SetSel(0xFFFF, 0xFFFF);
    edit_.SendMessage(EM_SCROLLCARET, 0, 0);
  } else if (id == kEditId && code == EN_CHANGE) {
    const bool cancelFocused = ::GetFocus() == ::GetDlgItem(m_hWnd, IDCANCEL);
    EnableAndMakeDefault(IDOK);
    // While the user types, the focus stays in the edit.
    if (cancelFocused) FocusItem(IDOK);
    UpdateEditButtons();
  }
  return FDialog::OnCommand(wParam, lParam);
}

void FLogbookNotesDlg::OnOK() {
  UpdateData(TRUE);
  if (notes_) *notes_ = text_;
  EndDialog(IDOK);
}
