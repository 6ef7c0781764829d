#pragma once
// FTypeExperienceDialog: one glider type's previous experience, flights, hours:minutes and km for
// each of the three seat roles, created (record number 0) or edited. Save stores the group as
// its three type-summary records and ends the dialog with 10172.
#include "logbook_ui/logbook_time_window.h"
#include "ui/decimal_wnd.h"
#include "ui/dialog.h"
#include "ui/integer_element.h"

class FLogbook;

class FTypeExperienceDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 1077;
  static constexpr int kSaveId = 10172;
  static constexpr int kGliderTypeId = 374;
  static constexpr int kRoles = 3;
  // Per role P1, P1I, P2: the flights edit, the time field and the distance field.
  static constexpr int kFlightsIds[kRoles] = {1122, 1125, 1128};
  static constexpr int kTimeIds[kRoles] = {1123, 1126, 1129};
  static constexpr int kDistanceIds[kRoles] = {1124, 1127, 1130};

  // The program hands in its logbook.
  FTypeExperienceDialog(CWnd* parent, LONG recordNumber, FLogbook* logbook = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSave();

  FLogbookTimeWindow& GetTimeField(int role) { return times_[role]; }

 private:
  LONG recordNumber_;
  FLogbook* logbook_;
  CIntegerElement flights_[kRoles];
  FLogbookTimeWindow times_[kRoles];
  CDecimalWnd distances_[kRoles];
  CString gliderType_;
  CString flightTexts_[kRoles];
};
