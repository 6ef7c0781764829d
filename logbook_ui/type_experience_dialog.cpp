/*
 * Shows one glider type's totals in three role rows and writes them back as one summary.
 * OnInitDialog reads a summary by column number and fills the fields, OnCommand enables Save at
 * the first change, and OnSave builds a new summary from the fields. Record number 0 makes Save
 * insert a group; another number makes it replace the stored one. Distances are metres in the
 * fields and kilometres in the totals.
 */
#include "logbook_ui/type_experience_dialog.h"

#include <cmath>
#include <memory>

#include "foundation/decimal.h"
#include "foundation/time_of_day.h"
#include "logbook/logbook.h"
#include "logbook/type_experience_summary.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"

namespace {

// The list columns of each role: flights, duration and distance.
constexpr int kCountColumns[FTypeExperienceDialog::kRoles] = {1126, 1130, 1134};
// In the first role the duration column follows the count, in the other two it precedes it, so the
// tables cannot be replaced by a fixed offset.
constexpr int kTimeColumns[FTypeExperienceDialog::kRoles] = {1127, 1129, 1133};
constexpr int kDistanceColumns[FTypeExperienceDialog::kRoles] = {1128, 1131, 1135};

// The decimal's value (0 for none); the decimal is deleted.
double TakeValue(FDecimal* decimal) {
  const std::unique_ptr<FDecimal> owned(decimal);
  return owned ? owned->GetValue() : 0.0;
}

}  // namespace

FTypeExperienceDialog::FTypeExperienceDialog(CWnd* parent, LONG recordNumber, FLogbook* logbook)
    : FDialog(kTemplateId, parent),
      recordNumber_(recordNumber),
      logbook_(logbook),
      flights_{CIntegerElement(kElementStandAlone, 999999, 0), CIntegerElement(kElementStandAlone, 999999, 0),
               CIntegerElement(kElementStandAlone, 999999, 0)},
      times_{FLogbookTimeWindow(kElementReportsChange, kElementReportsChange),
             FLogbookTimeWindow(kElementReportsChange, kElementReportsChange),
             FLogbookTimeWindow(kElementReportsChange, kElementReportsChange)},
      distances_{CDecimalWnd(kElementReportsChange, kElementReportsChange),
                 CDecimalWnd(kElementReportsChange, kElementReportsChange),
                 CDecimalWnd(kElementReportsChange, kElementReportsChange)} {
  OnCommandId(kSaveId, [this] { OnSave(); });
}

BOOL FTypeExperienceDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  const FTypeExperienceSummary summary(recordNumber_, CString(), logbook_);
  SetLimitText(kGliderTypeId, 24);
  gliderType_ = summary.GetName();
  // This must come before the loop: it also writes flightTexts_, which is not filled yet, and
  // would blank the flight counts set below.
  UpdateData(FALSE);
  for (int role = 0; role < kRoles; ++role) {
    flights_[role].SubclassItemWithValue(static_cast<UINT>(kFlightsIds[role]), this,
                                         static_cast<int>(std::lround(TakeValue(summary.GetDecimal(kCountColumns[role])))));
    const FTime time = summary.GetTime(kTimeColumns[role]);
    times_[role].Subclass(static_cast<UINT>(kTimeIds[role]), this, std::lround(time.GetSeconds() / 60.0));
    distances_[role].SubclassItemWithValue(static_cast<UINT>(kDistanceIds[role]), this,
                                           TakeValue(summary.GetDecimal(kDistanceColumns[role])));
  }
  // Done last, since filling an edit sends EN_CHANGE, which OnCommand takes for a user's change
  // and answers by enabling Save.
  DisableAndSwitchDefault(kSaveId, IDCANCEL);
  return TRUE;
}

// Flight counts travel as text and are converted in OnSave; times and distances are not exchanged
// here but read from their own fields.
void FTypeExperienceDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, kGliderTypeId, gliderType_);
  for (int role = 0; role < kRoles; ++role) DDX_Text(dx, kFlightsIds[role], flightTexts_[role]);
}

BOOL FTypeExperienceDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  bool changed = id == kGliderTypeId && code == EN_CHANGE;
  for (int role = 0; role < kRoles; ++role) {
    changed = changed || (id == kFlightsIds[role] && code == EN_CHANGE) ||
              ((id == kTimeIds[role] || id == kDistanceIds[role]) && code == BN_CLICKED);
  }
  if (changed) EnableAndMakeDefault(kSaveId);
  return FDialog::OnCommand(wParam, lParam);
}

void FTypeExperienceDialog::OnSave() {
  if (!logbook_) return;
  UpdateData(TRUE);
  if (!ValidateMinLength(gliderType_, "Glider", kGliderTypeId, 1)) return;
  auto summary = std::make_unique<FTypeExperienceSummary>(recordNumber_, gliderType_, logbook_);
  for (int role = 0; role < kRoles; ++role) {
    const LONG flights = ReadElementInteger(flightTexts_[role]);
    const LONG minutes = times_[role].GetMinutes();
    // A field showing 12 km holds 12000, which is stored as 12.0.
    const double km = distances_[role].GetValue() / 1000.0;
    // A summary of a stored record already carries its old totals, so an edit has to set them: 8
    // typed over 7 stored flights must give 8.
    if (recordNumber_ == 0)
      summary->AddTotals(FTypeExperienceSummary::kRoleKeys[role], flights, minutes, km);
    else
      summary->SetTotals(FTypeExperienceSummary::kRoleKeys[role], flights, minutes, km);
  }
  // A summary that cannot be written (its message is shown) leaves the dialog open.
  const BOOL saved = recordNumber_ == 0 ? logbook_->InsertSummary(std::move(summary))
                                        : logbook_->ReplaceSummary(std::move(summary));
  if (saved) EndDialog(kSaveId);
}
