/*
 * Connects the dialog's four option lists and its Save and Default buttons. A changed selection in
 * one of the lists is reported through OnOptionChanged, and Save stores the lists, tells the
 * document's views and closes the dialog.
 */
#include "ui/units_select_dialog.h"

#include "graphics/application.h"
#include "platform/mfc/document.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"

FUnitsSelectDlg::FUnitsSelectDlg(CWnd* parent) : FDialog(kTemplate, parent) {
  OnCommandId(kSaveButton, [this] { OnSave(); });
  // Default puts no list back.
  OnCommandId(kDefaultButton, [this] { OnOptionChanged(); });
}

BOOL FUnitsSelectDlg::OnInitDialog() {
  FDialog::OnInitDialog();
  // A list without a units list of its id stays unbound; its Save then writes no key.
  for (int i = 0; i < 4; ++i) lists_[i].Subclass(static_cast<UINT>(kLists[i]), this, -1);
  DisableAndSwitchDefault(kSaveButton, IDCANCEL);
  SetDefaultButton(kDefaultButton);
  return TRUE;
}

BOOL FUnitsSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // CBN_SELCHANGE has the value 1, which an accelerator's WM_COMMAND also carries, so the id must
  // match one of the four lists as well.
  if (code == CBN_SELCHANGE) {
    for (int list : kLists) {
      if (id == list) OnOptionChanged();
    }
  }
  return FDialog::OnCommand(wParam, lParam);
}

void FUnitsSelectDlg::OnSave() {
  // The lists are stored before the views are told, so a view that reads the units on the hint
  // finds the new ones.
  for (FOptionsListWnd& list : lists_) list.Store();
  FApplication* app = GetApplication();
  // Without an application or an active document nobody is told, but the choices are stored and
  // the dialog still closes with 1.
  if (CDocument* document = app ? app->GetActiveDocument() : nullptr) {
    document->UpdateAllViews(nullptr, kUnitsChangedHint, nullptr);
  }
  EndDialog(1);
}
