/*
 * Moves three settings between storage, the dialog's members and its controls: the start waypoint
 * goes through the options document, the other two through program options. OnSave is the one
 * place that writes them, after reading the controls back into the members. The zone and
 * finish-line buttons only run further modal dialogs.
 */
#include "tasks_ui/task_options_dialog.h"

#include "foundation/dword_option.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "tasks_ui/finishline_dialog.h"
#include "tasks_ui/piezone_dialog.h"
#include "ui/options_document.h"

namespace {

const char kStartKey[] = "Start";
const char kBuildFlags[] = "TASK,BuildFlags,1,1";
const char kNameType[] = "TASK,NameType,0";

bool IsTaskClick(WPARAM wParam, int id) { return HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == id; }

}  // namespace

FTaskOptionsDialog::FTaskOptionsDialog(CWnd* parent) : FDialog(kTemplate, parent) {
  OnCommandId(kSaveButton, [this] { OnSave(); });
  OnCommandId(kBrowse, [this] { OnBrowse(); });
  // The defaults dialogs store their own options; what they end with does not matter here.
  OnCommandId(kStartZone, [this] { FZoneDefaultsDialog(0, this).DoModal(); });
  OnCommandId(kTurnPointZones, [this] { FZoneDefaultsDialog(1, this).DoModal(); });
  OnCommandId(kFinishLine, [this] { FFinishDefaultsDialog(this).DoModal(); });
}

BOOL FTaskOptionsDialog::OnInitDialog() {
  // The members must be filled before the base call, which passes them to the controls through
  // DoDataExchange. With nameType_ still at -1 neither radio button would be chosen.
  GetProfileValues();
  FDialog::OnInitDialog();
  const FOptionsDocument* document = GetOptionsDocument();
  CString shown;
  // The display name appears only when the chart finds the stored waypoint; otherwise the stored
  // name still stands in its own control.
  if (!startName_.IsEmpty() && document && document->FindChartWaypoint(startName_, &shown)) ShowWaypoint(shown);
  // Save starts disabled with Browse as the default button; OnBrowse reverses this once a waypoint
  // is chosen.
  DisableAndSwitchDefault(kSaveButton, IDCANCEL);
  SetDefaultButton(kBrowse);
  return TRUE;
}

void FTaskOptionsDialog::GetProfileValues() {
  const FOptionsDocument* document = GetOptionsDocument();
  // Empty without a current chart, whatever the file holds.
  startName_ = document ? document->ReadChartString(kStartKey, CString()) : CString();
  useForNewTasks_ = FFlagOption(kBuildFlags).IsSet() ? 1 : 0;
  nameType_ = static_cast<int>(FDwordOption(kNameType).GetValue());
}

void FTaskOptionsDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, kStartName, startName_);
  DDX_Check(dx, kUseForNewTasks, useForNewTasks_);
  // DDX_Radio exchanges the position within the group that starts at this button: 0 for names, 1
  // for labels, the same numbers the option stores.
  DDX_Radio(dx, kWaypointNames, nameType_);
}

BOOL FTaskOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsTaskClick(wParam, kUseForNewTasks) || IsTaskClick(wParam, kWaypointNames) || IsTaskClick(wParam, kWaypointLabels))
    OnOptionChanged();
  // The click is passed on in every case, so noticing a change does not swallow the command.
  return FDialog::OnCommand(wParam, lParam);
}

void FTaskOptionsDialog::OnBrowse() {
  const FOptionsDocument* document = GetOptionsDocument();
  CString name;
  CString shown;
  if (!document || !document->BrowseChartWaypoints(this, &name, &shown)) return;
  // What the person set meanwhile stays when the controls show the new name.
  UpdateData(TRUE);
  startName_ = name;
  UpdateData(FALSE);
  ShowWaypoint(shown);
  EnableAndMakeDefault(kSaveButton);
  FocusItem(kSaveButton);
}

void FTaskOptionsDialog::OnSave() {
  UpdateData(TRUE);
  // Without an options document the start name is not stored, but the two program options still
  // are.
  if (FOptionsDocument* document = GetOptionsDocument()) document->WriteChartString(kStartKey, startName_);
  FFlagOption(kBuildFlags).Set(useForNewTasks_);
  FDwordOption(kNameType).SetValue(static_cast<DWORD>(nameType_));
  EndDialog(IDOK);
}

void FTaskOptionsDialog::ShowWaypoint(const CString& displayName) {
  SetStaticTextFitted(kStartShown, displayName, FALSE);
}
