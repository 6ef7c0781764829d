/*
 * Fills the page from the string table when the dialog starts, then takes out the empty space
 * under the contents list. The list must have its lines before FitContents runs, because the
 * shrink is worked out from its line count. Colour requests for the list are answered here and the
 * others go on to FDialog.
 */
#include "setup/setup_welcome_dialog.h"

#include "messages/str_build.h"
#include "platform/gdi/cdc.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/system_metrics.h"
#include "setup/string_ids.h"

BOOL FSetupWelcomeDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  SetStaticTextFitted(kCaptionId, StrLoad(kIdsProductCaption), FALSE);
  if (CWnd* list = GetListbox(kContentsId))
    for (UINT id = kIdsWelcomeFirstLine; id <= kIdsWelcomeLastLine; ++id)
      list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(StrLoad(id).GetString()));
  SetItemText(kTermsId, StrLoad(kIdsWelcomeTerms));
  SetItemText(170, StrLoad(kIdsWelcomeNext));
  FitContents();
  return TRUE;
}

void FSetupWelcomeDialog::FitContents() {
  CWnd* list = GetListbox(kContentsId);
  if (!list) return;
  RECT client{};
  list->GetClientRect(&client);
  const LRESULT lines = list->SendMessage(LB_GETCOUNT, 0, 0);
  const LRESULT lineHeight = list->SendMessage(LB_GETITEMHEIGHT, 0, 0);
  // A client height of 200 with 10 lines of 16 gives a shrink of 40; a list with more lines than
  // fit gives a negative one and keeps its size.
  const int shrink = static_cast<int>((client.bottom - client.top) - lines * lineHeight);
  if (lines < 0 || lineHeight <= 0 || shrink <= 0) return;
  RECT r{};
  list->GetWindowRect(&r);
  // MoveWindow takes coordinates relative to the dialog, while GetWindowRect gives screen ones.
  ScreenToClient(&r);
  list->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top - shrink, TRUE);
  for (int id : {164, 162, 170, 171, 166, IDCANCEL, IDOK, 1199}) {
    CWnd* item = GetDlgItem(id);
    if (!item) continue;
    item->GetWindowRect(&r);
    ScreenToClient(&r);
    item->MoveWindow(r.left, r.top - shrink, r.right - r.left, r.bottom - r.top, TRUE);
  }
}

HBRUSH FSetupWelcomeDialog::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
  if (kind == CTLCOLOR_LISTBOX && control && control->GetDlgCtrlID() == kContentsId) {
    if (dc) dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
    // The brush belongs to the system and must not be deleted.
    return GetSysColorBrush(COLOR_BTNFACE);
  }
  return FDialog::OnCtlColor(dc, control, kind);
}
