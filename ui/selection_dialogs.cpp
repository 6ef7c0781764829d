/*
 * Runs two modal choosers over copies of the caller's items, so the caller's list is not touched.
 * Each attaches its list as it starts, lets the list choose its height, moves the buttons below by
 * the same amount and fits the window round OK. The result has to be taken over in OnOK, while the
 * list window still exists, because the caller reads it after the modal loop has ended.
 */
#include "ui/selection_dialogs.h"

#include "foundation/point.h"
#include "graphics/application.h"
#include "messages/str_build.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/window_messages.h"

FSelectItemsDialog::FSelectItemsDialog(const FItemList& items, const FDWORDList* initialSelection, int titleStringId)
    : FDialog(kTemplate),
      items_(items),
      selection_(initialSelection ? *initialSelection : FDWORDList()),
      titleStringId_(titleStringId) {
  OnCommandId(kAll, [this] {
    list_.CheckAll();
    OnListChanged();
  });
  OnCommandId(kClear, [this] {
    list_.UncheckAll();
    OnListChanged();
  });
}

void FSelectItemsDialog::OnListChanged() {
  EnableItem(IDOK, TRUE);
  UpdateButtons();
}

FDWORDList FSelectItemsDialog::GetSelection() {
  if (DoModal() == IDOK) return selection_;
  return FDWORDList(FALSE);
}

BOOL FSelectItemsDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  if (titleStringId_ != 0) AppendWordToCaption(StrLoad(static_cast<UINT>(titleStringId_)));
  // The list gets the addresses of the members, which live as long as the dialog; the stored
  // selection supplies the first checks.
  if (!list_.SubclassItemWithItems(kList, this, &items_, &selection_)) return CloseDialog();
  // The height change is negative when the list shrinks. The buttons must be moved by it before
  // the client is fitted, because the fit measures from OK.
  const int dy = list_.Resize(FALSE);
  for (int id : {kAll, kClear, IDCANCEL, IDOK}) OffsetItem(id, FPoint(0, dy), FALSE);
  FitClientToItems(IDOK, IDOK, FALSE, TRUE);
  // OK stays enabled: the selection offered may be the one wanted, and Cancel gives none.
  UpdateButtons();
  return TRUE;
}

void FSelectItemsDialog::UpdateButtons() {
  const int rows = list_.GetCount();
  int checked = 0;
  for (int row = 0; row < rows; ++row) checked += list_.IsChecked(row);
  // With 4 rows, 2 checked enables both buttons and 4 checked only Clear; with no rows both are
  // disabled.
  EnableItem(kAll, checked < rows);
  EnableItem(kClear, checked > 0);
}

BOOL FSelectItemsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // A check changed by the user counts as a change of the list, as a new selection does.
  if (id == kList && (code == LBN_SELCHANGE || code == CLBN_CHKCHANGE)) {
    OnListChanged();
    return TRUE;
  }
  return FDialog::OnCommand(wParam, lParam);
}

void FSelectItemsDialog::OnOK() {
  // Read before the base class closes the dialog; after Cancel the member keeps its old value,
  // which GetSelection does not return.
  selection_ = list_.GetCheckedIds();
  FDialog::OnOK();
}

FPickItemDialog::FPickItemDialog(const FItemList& items, const CString& prompt)
    : FDialog(kTemplate),
      items_(items),
      hasCurrent_(items.HasCurrent()),
      currentId_(items.GetCurrentId()),
      prompt_(prompt) {}

FIntegerItem FPickItemDialog::Pick() {
  const auto result = static_cast<LONG>(DoModal());
  // Read after the dialog has closed, so the id comes from what OnOK had the list cache; a
  // cancelled run skips that step.
  return FIntegerItem(static_cast<LONG>(list_.GetSelectedValue()), result);
}

BOOL FPickItemDialog::OnInitDialog() {
  AppendWordToCaption(prompt_);
  if (!list_.SubclassWithItemsIfAny(kList, this, &items_, static_cast<COLORREF>(-1), CString())) return CloseDialog();
  const int dy = list_.FitHeight(FALSE);
  for (int id : {IDCANCEL, IDOK}) OffsetItem(id, FPoint(0, dy), FALSE);
  FitClientToItems(IDOK, IDOK, FALSE, TRUE);
  if (!list_.HasEntries()) {
    if (FApplication* app = GetApplication()) app->ReportLogicError("SelItmDlg:nIniDlg:E001", CString());
    return CloseDialog();
  }
  // Going through DWORD keeps a negative id from being sign-extended in a 64-bit build: -2 becomes
  // 0xFFFFFFFE.
  if (hasCurrent_) list_.SelectByData(static_cast<DWORD_PTR>(static_cast<DWORD>(currentId_)));
  FDialog::OnInitDialog();
  UpdateOk();
  return TRUE;
}

void FPickItemDialog::UpdateOk() {
  if (list_.HasSelection()) {
    EnableAndMakeDefault(IDOK);
  } else {
    DisableAndSwitchDefault(IDOK, IDCANCEL);
  }
}

BOOL FPickItemDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kList && HIWORD(wParam) == LBN_SELCHANGE) {
    UpdateOk();
    return TRUE;
  }
  return FDialog::OnCommand(wParam, lParam);
}

void FPickItemDialog::OnOK() {
  // Must come before the base class ends the dialog, for Pick asks for the selected value
  // afterwards.
  list_.UpdateCache();
  ShowWindow(SW_HIDE);
  FDialog::OnOK();
}
