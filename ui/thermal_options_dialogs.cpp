/*
 * Runs the thermal analysis options dialog and the two threshold dialogs opened from it. The
 * threshold dialogs share one base class, which ties eight edit fields to eight stored options by
 * index. The main dialog holds the criterion and the wind flag in members, exchanges them with the
 * controls through DoDataExchange and writes them to the options on Save. It also remembers
 * whether thresholds were saved, because those are stored before the main dialog closes and may
 * call for a new analysis even on Cancel.
 */
#include "ui/thermal_options_dialogs.h"

#include "foundation/dword_option.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "ui/options_document.h"

namespace {

// OnInitDialog, OnDefault and OnSave all build their option objects from these two strings, so
// reading, resetting and saving reach the same option.
const char kCriteria[] = "THERMAL ANALYSIS,Criteria,0";
const char kWindFlag[] = "THERMAL ANALYSIS,Flags,1,1";

bool IsThermalClick(WPARAM wParam, int id) { return HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == id; }

}  // namespace

// Entry i belongs to the control ids_[i]. OnInitDialog joins the two by index, so reordering one
// list alone would tie options to the wrong fields.
const char* const FTurnRateThresholdsDlg::kDescriptors[kFieldCount] = {
    "THERMAL ANALYSIS,PeriodP3,40",        "THERMAL ANALYSIS,TurnRateT1,0.10472",
    "THERMAL ANALYSIS,TurnRateT2,0.10472", "THERMAL ANALYSIS,TurnRateT3,0.05236",
    "THERMAL ANALYSIS,PeriodP4,20",        "THERMAL ANALYSIS,TurnRateT4,0.087266",
    "THERMAL ANALYSIS,TurnRateT5,0.05236", "THERMAL ANALYSIS,TurnRateT6,0.087266"};

const char* const FClimbRateThresholdsDlg::kDescriptors[kFieldCount] = {
    "THERMAL ANALYSIS,PeriodP1,60",       "THERMAL ANALYSIS,ClimbRateV1,0.5", "THERMAL ANALYSIS,ClimbRateV2,0.4",
    "THERMAL ANALYSIS,ClimbRateV3,0.0",   "THERMAL ANALYSIS,PeriodP2,60",     "THERMAL ANALYSIS,ClimbRateV4,-0.2",
    "THERMAL ANALYSIS,ClimbRateV5,0.0",   "THERMAL ANALYSIS,ClimbRateV6,0.1"};

// The eight fields are written out one by one, so this list has to change together with
// kFieldCount.
FThresholdsDialog::FThresholdsDialog(UINT templateId, const int (&ids)[kFieldCount],
                                     const char* const (&descriptors)[kFieldCount], CWnd* parent)
    : FDialog(templateId, parent), ids_(ids), fields_{FDecimalOptionWnd(descriptors[0]),
                                                      FDecimalOptionWnd(descriptors[1]),
                                                      FDecimalOptionWnd(descriptors[2]),
                                                      FDecimalOptionWnd(descriptors[3]),
                                                      FDecimalOptionWnd(descriptors[4]),
                                                      FDecimalOptionWnd(descriptors[5]),
                                                      FDecimalOptionWnd(descriptors[6]),
                                                      FDecimalOptionWnd(descriptors[7])} {
  OnCommandId(kSaveButton, [this] { OnSave(); });
  OnCommandId(kDefaultButton, [this] { OnDefault(); });
}

BOOL FThresholdsDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  // A field that cannot be bound is left out; the others still work.
  for (int i = 0; i < kFieldCount; ++i) bound_[i] = fields_[i].Subclass(static_cast<UINT>(ids_[i]), this);
  DisableAndSwitchDefault(kSaveButton, IDCANCEL);
  SetDefaultButton(kDefaultButton);
  for (int i = 0; i < kFieldCount; ++i) {
    if (!bound_[i]) continue;
    fields_[i].FocusFirstElement(FALSE);
    // FALSE tells the dialog manager that the focus is already set; TRUE would let it choose the
    // control itself. The first bound field gets the focus, so if field 0 failed to bind it is
    // field 1.
    return FALSE;
  }
  return TRUE;
}

BOOL FThresholdsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A field tells of a change by its own id alone.
  const int id = LOWORD(wParam);
  for (int i = 0; i < kFieldCount; ++i) {
    // Comparing the window handle keeps out menu and accelerator commands with the same id, which
    // carry no control handle. The command goes on to the base class in either case.
    if (bound_[i] && id == ids_[i] && reinterpret_cast<HWND>(lParam) == ::GetDlgItem(m_hWnd, id)) {
      OnOptionChanged();
      break;
    }
  }
  return FDialog::OnCommand(wParam, lParam);
}

void FThresholdsDialog::OnDefault() {
  for (int i = 0; i < kFieldCount; ++i)
    if (bound_[i]) fields_[i].Reset(0);
  OnOptionChanged();
}

void FThresholdsDialog::OnSave() {
  for (int i = 0; i < kFieldCount; ++i)
    if (bound_[i]) fields_[i].Store();
  // The main dialog compares the result of DoModal with this same id to learn that thresholds were
  // saved.
  EndDialog(kSaveButton);
}

FThermalOptionsDialog::FThermalOptionsDialog(CWnd* parent) : FDialog(kTemplate, parent) {
  OnCommandId(kSaveButton, [this] { OnSave(); });
  OnCommandId(kDefaultButton, [this] { OnDefault(); });
  // The flag is set but not cleared by a later Cancel: one save followed by a cancelled second
  // visit still counts as saved.
  OnCommandId(kTurnRateThresholds, [this] {
    if (FTurnRateThresholdsDlg(this).DoModal() == kSaveButton) turnRateSaved_ = TRUE;
  });
  OnCommandId(kClimbRateThresholds, [this] {
    if (FClimbRateThresholdsDlg(this).DoModal() == kSaveButton) climbRateSaved_ = TRUE;
  });
}

BOOL FThermalOptionsDialog::OnInitDialog() {
  // Both members are filled before the base call, which carries them into the controls through
  // DoDataExchange.
  criterion_ = static_cast<int>(FDwordOption(kCriteria).GetValue());
  estimateWind_ = FFlagOption(kWindFlag).IsSet() ? 1 : 0;
  FDialog::OnInitDialog();
  DisableAndSwitchDefault(kSaveButton, IDCANCEL);
  SetDefaultButton(kDefaultButton);
  return TRUE;
}

void FThermalOptionsDialog::DoDataExchange(CDataExchange* dx) {
  // The value is the button's place in the group that starts at kTurnRate: 0 for the turn rate, 1
  // for the climb rate.
  DDX_Radio(dx, kTurnRate, criterion_);
  DDX_Check(dx, kEstimateWind, estimateWind_);
}

BOOL FThermalOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsThermalClick(wParam, kClimbRate) || IsThermalClick(wParam, kTurnRate) || IsThermalClick(wParam, kEstimateWind)) OnOptionChanged();
  return FDialog::OnCommand(wParam, lParam);
}

void FThermalOptionsDialog::OnDefault() {
  const FFlagOption wind(kWindFlag);
  criterion_ = static_cast<int>(FDwordOption(kCriteria).GetDefault());
  estimateWind_ = (wind.GetDefault() & wind.GetMask()) ? 1 : 0;
  // Shows the defaults in the controls only; the options themselves are not written until OnSave.
  UpdateData(FALSE);
  OnOptionChanged();
}

void FThermalOptionsDialog::OnSave() {
  // Fetches the user's choices first, otherwise the old member values would be stored. The
  // analysis follows once both options are written.
  UpdateData(TRUE);
  FDwordOption(kCriteria).SetValue(static_cast<DWORD>(criterion_));
  FFlagOption(kWindFlag).Set(estimateWind_);
  AnalyseAgain();
  EndDialog(IDOK);
}

void FThermalOptionsDialog::OnCancel() {
  // Thresholds saved through Save of a threshold dialog are in force already: the flights must
  // show what they give, but only for the criterion that decides.
  if ((turnRateSaved_ && criterion_ == 0) || (climbRateSaved_ && criterion_ == 1)) AnalyseAgain();
  FDialog::OnCancel();
}

void FThermalOptionsDialog::AnalyseAgain() {
  if (FOptionsDocument* document = GetOptionsDocument()) document->AnalyseThermals();
  // The hint is posted, not sent, so the main window handles it from its message queue after this
  // call has returned.
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_POST_UPDATE_HINT, kHintAnalysisShown, 0);
}
