/*
 * Loads the import options from the profile into three dialogs and writes them back on Save. Each
 * OnInitDialog binds its controls, closing the dialog if one is lacking, and leaves Save disabled
 * with Cancel as the default button. OnCommand watches for changes and calls OnOptionChanged,
 * which makes Save available. Check boxes go through int members, which must be set before the
 * base class initialises the dialog and read back with UpdateData before they are stored.
 */
#include "ui/import_option_dialogs.h"

#include "foundation/csv_list.h"
#include "foundation/dword_option.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "messages/str_build.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "storage/datum_list.h"
#include "storage/igc_altitude_types.h"
#include "storage/string_ids.h"

namespace {

constexpr UINT kTextFileTypes[] = {23093, 23094, 23095};  // igc, ewx, flx

// The options of the fields 1284 to 1288, in that order; the threshold's defaults are a
// glider's and a hang glider's.
const char* const kDecimalOptions[] = {"IMPORT,SpeedPeriod,30", "IMPORT,SpeedThreshold,(10.29559,2.5738975)",
                                       "IMPORT,ClimbPeriod,20", "IMPORT,ClimbInitial,1.029559",
                                       "IMPORT,ClimbAverage,3.088677"};
const char* const kFieldSites[] = {"ImptOptDlg:GetPflVals:E001", "ImptOptDlg:GetPflVals:E002",
                                   "ImptOptDlg:GetPflVals:E003", "ImptOptDlg:GetPflVals:E004",
                                   "ImptOptDlg:GetPflVals:E005"};
const char kGpsDatum[] = "IMPORT,GpsDatum,100";

const char kTextFile[] = "IMPORT,TextFile,igc";
const char kIgcTask[] = "IMPORT,IgcTask,2";

FDwordOption FilserOptions() { return FDwordOption("IMPORT", "Filser", 1); }

// WM_COMMAND carries the control's id in the low word of wParam and the notification in the high
// word; both must match.
bool IsClick(WPARAM wParam, int id) { return HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == id; }
bool IsSelectionChange(WPARAM wParam, int id) { return HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == id; }

}  // namespace

FImportOptionsDialog::FImportOptionsDialog(CWnd* parent)
    : FDialog(kTemplate, parent),
      fields_{FDecimalOptionWnd(kDecimalOptions[0]), FDecimalOptionWnd(kDecimalOptions[1]),
              FDecimalOptionWnd(kDecimalOptions[2]), FDecimalOptionWnd(kDecimalOptions[3]),
              FDecimalOptionWnd(kDecimalOptions[4])} {
  OnCommandId(kSaveButton, [this] { OnSave(); });
  OnCommandId(kDefaultButton, [this] { OnDefault(); });
}

BOOL FImportOptionsDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  if (!GetProfileValues()) {
    CloseDialog();
    return TRUE;
  }
  DisableAndSwitchDefault(kSaveButton, IDCANCEL);
  fields_[0].FocusFirstElement(FALSE);
  // FALSE tells Windows that the focus has been set here; TRUE would let it move the focus to a
  // control of its own choice.
  return FALSE;
}

// Stops at the first failure, so one report is made and the controls after it stay unbound. The
// fields give E001 to E005, the glider kind E006 and the datum E007.
BOOL FImportOptionsDialog::GetProfileValues() {
  for (int i = 0; i < 5; ++i) {
    // Relies on the five ids being consecutive and in the order of the option strings: i = 3 binds
    // 1287 to ClimbInitial.
    if (!fields_[i].Subclass(static_cast<UINT>(kSpeedPeriod + i), this)) {
      ReportDefinition(kFieldSites[i], CString());
      return FALSE;
    }
  }
  if (!gliderKind_.SubclassAndLoad(kGliderKind, this, FCSVList::FromId(kIdsGliderKinds))) {
    ReportDefinition("ImptOptDlg:GetPflVals:E006", CString());
    return FALSE;
  }
  if (!datum_.Subclass(kDatum, this, FDatumList(), kGpsDatum)) {
    ReportDefinition("ImptOptDlg:GetPflVals:E007", CString());
    return FALSE;
  }
  return TRUE;
}

BOOL FImportOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // A field tells of a change by its own id alone.
  const bool field =
      id >= kSpeedPeriod && id <= kClimbAverage && reinterpret_cast<HWND>(lParam) == ::GetDlgItem(m_hWnd, id);
  if (field || IsSelectionChange(wParam, kDatum)) OnOptionChanged();
  // Passed on in every case, so the base class still sees commands that were also taken as a
  // change.
  return FDialog::OnCommand(wParam, lParam);
}

void FImportOptionsDialog::OnDefault() {
  const int kind = gliderKind_.GetCurSel();
  // With no kind selected GetCurSel gives -1, and the first default is used. Only the controls
  // change here; the profile is written on Save.
  for (FDecimalOptionWnd& field : fields_) field.Reset(kind < 0 ? 0 : kind);
  datum_.Reset();
  OnOptionChanged();
}

void FImportOptionsDialog::OnSave() {
  for (const FDecimalOptionWnd& field : fields_) field.Store();
  datum_.Store();
  EndDialog(IDOK);
}

FTextImportOptionsDialog::FTextImportOptionsDialog(CWnd* parent) : FDialog(kTemplate, parent) {
  OnCommandId(kSaveButton, [this] { OnSave(); });
}

BOOL FTextImportOptionsDialog::OnInitDialog() {
  const DWORD filser = FilserOptions().GetValue();
  // Bit 1 of the stored number: 3 ticks the box and 1 leaves it clear. Bit 0 is used further down,
  // to choose the altitude unit.
  matchNames_ = (filser & 2) ? 1 : 0;
  FDialog::OnInitDialog();
  if (!fileType_.SubclassItem(kFileType, this, 0)) {
    CloseDialog();
    return TRUE;
  }
  FStringList types;
  for (UINT id : kTextFileTypes) types.Append(StrLoad(id));
  fileType_.LoadStringList(types, FStringOption::FromText(kTextFile).GetValue());
  if (!altitudeUnits_.SubclassItem(kAltitudeUnits, this, 0)) {
    CloseDialog();
    return TRUE;
  }
  // The item data is the value of bit 0 itself, feet 1 and metres 0, so the entry is selected by
  // data and the order of the list does not matter.
  altitudeUnits_.AddItem(StrLoad(kIdsFeet), 1);
  altitudeUnits_.AddItem(StrLoad(kIdsMetres), 0);
  altitudeUnits_.SelectByData(filser & 1);
  DisableAndSwitchDefault(kSaveButton, IDCANCEL);
  return TRUE;
}

void FTextImportOptionsDialog::DoDataExchange(CDataExchange* dx) { DDX_Check(dx, kMatchNames, matchNames_); }

BOOL FTextImportOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsSelectionChange(wParam, kFileType) || IsSelectionChange(wParam, kAltitudeUnits) || IsClick(wParam, kMatchNames)) {
    OnOptionChanged();
  }
  return FDialog::OnCommand(wParam, lParam);
}

void FTextImportOptionsDialog::OnSave() {
  // Without this matchNames_ would still hold the state from when the dialog opened.
  UpdateData(TRUE);
  FStringOption::FromText(kTextFile).SetValue(fileType_.GetText());
  // Feet with matching names gives 1 + 2 = 3. The whole number is replaced, so no other bit of the
  // old value survives.
  FilserOptions().SetValue(altitudeUnits_.GetSelectedItemData() + (matchNames_ ? 2 : 0));
  EndDialog(IDOK);
}

FIgcOptionsDialog::FIgcOptionsDialog(CWnd* parent) : FDialog(kTemplate, parent) {
  OnCommandId(kSaveButton, [this] { OnSave(); });
}

BOOL FIgcOptionsDialog::OnInitDialog() {
  const DWORD task = FDwordOption(kIgcTask).GetValue();
  // The three bits are independent: 2 ticks only the coordinates, and 5 ticks the number and the
  // task name.
  byNumber_ = (task & 1) ? 1 : 0;
  byCoordinates_ = (task & 2) ? 1 : 0;
  useTaskName_ = (task & 4) ? 1 : 0;
  FDialog::OnInitDialog();
  if (!altitude_.Subclass(kAltitude, this, FIgcAltitudeTypes(), "IMPORT,IgcAltitude,0")) {
    CloseDialog();
    return TRUE;
  }
  DisableAndSwitchDefault(kSaveButton, IDCANCEL);
  return TRUE;
}

void FIgcOptionsDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kByNumber, byNumber_);
  DDX_Check(dx, kByCoordinates, byCoordinates_);
  DDX_Check(dx, kUseTaskName, useTaskName_);
}

BOOL FIgcOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsClick(wParam, kByNumber) || IsClick(wParam, kByCoordinates) || IsClick(wParam, kUseTaskName) ||
      IsSelectionChange(wParam, kAltitude)) {
    OnOptionChanged();
  }
  return FDialog::OnCommand(wParam, lParam);
}

void FIgcOptionsDialog::OnSave() {
  UpdateData(TRUE);
  altitude_.Store();
  // The reverse of the split in OnInitDialog: number and task name give 1 + 0 + 4 = 5. Each member
  // must be 0 or 1, or it would spill into the next bit.
  FDwordOption(kIgcTask).SetValue(static_cast<DWORD>(byNumber_ + 2 * byCoordinates_ + 4 * useTaskName_));
  EndDialog(IDOK);
}
