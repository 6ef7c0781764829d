/*
 * Offers the chart manager's charts by name in a modal dialog and hands back the one picked.
 * ChooseChart runs the dialog; while it opens, OnInitDialog makes the list over a placeholder
 * control and fills it from the manager. OnOK copies the selected entry into chosen_, which
 * ChooseChart reads after the dialog has closed.
 */
#include "charts/select_chart_dialog.h"

#include "charts/chart_manager.h"
#include "charts/string_ids.h"
#include "foundation/string_list.h"
#include "messages/str_build.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"

namespace {

constexpr int kDropDownItems = 6;

}  // namespace

FSelectChartDialog::FSelectChartDialog(const FChartManager* manager)
    : FDialog(kIdsSelectChartDialog), manager_(manager) {}

FSelectChartDialog::~FSelectChartDialog() = default;

CString FSelectChartDialog::ChooseChart() {
  chosen_.Empty();
  return DoModal() == IDOK ? chosen_ : CString();
}

BOOL FSelectChartDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  CWnd* placeholder = GetDlgItem(static_cast<int>(kIdSelectChartPlaceholder));
  if (!placeholder) return TRUE;
  RECT rect{};
  placeholder->GetWindowRect(&rect);
  ScreenToClient(&rect);
  const LONG itemHeight = rect.bottom - rect.top;
  RECT dropped = rect;
  // The height a drop-down list is created with includes its opened part: a placeholder 20 pixels
  // high gives 20 + 6 * 20 = 140.
  dropped.bottom = rect.bottom + kDropDownItems * itemHeight;
  if (!combo_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, dropped, this, kComboId)) return TRUE;
  // Index -1 means the closed selection field, which so keeps the placeholder's height.
  combo_.SetItemHeight(-1, static_cast<UINT>(itemHeight));
  if (!manager_) return TRUE;
  FStringList names;
  manager_->GetChartList().GetChartNames(names);
  const CString fallback = StrLoad(kIdsDefaultChart);
  BOOL hasDefault = FALSE;
  for (int i = 0; i < static_cast<int>(names.GetCount()); ++i) {
    const CString name = names.GetAt(i);
    if (name == fallback) hasDefault = TRUE;
    else combo_.AddString(name);
  }
  if (hasDefault) combo_.AddString(fallback);
  // A current name missing from the list gives -1, which selects nothing; OK then returns an empty
  // name.
  combo_.SetCurSel(combo_.FindStringExact(-1, manager_->GetChartList().GetCurrentName()));
  ::SetFocus(combo_.GetSafeHwnd());
  // FALSE keeps the dialog manager from moving the focus set just above.
  return FALSE;
}

void FSelectChartDialog::OnOK() {
  const int selected = combo_.GetCurSel();
  if (selected >= 0) combo_.GetLBText(selected, chosen_);
  FDialog::OnOK();
}
