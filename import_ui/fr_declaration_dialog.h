#pragma once
// FDeclarationDialog: the recorder window's declaration page (template 1137): pilot, glider type
// and number, competition class and id, and the home waypoint, read from the recorder when the
// page opens and written on "&Transfer". The home comes from the waypoint browser; "&Transfer"
// is offered only while the home has both coordinates, so a declaration never goes to the
// recorder without one.
#include "import_ui/fr_modeless_dialog.h"
#include "geo/waypoint.h"
#include "ui/combo_box.h"
#include "ui/edit.h"

class FDeclarationDialog : public FFRModelessDialog {
 public:
  explicit FDeclarationDialog(FFlightRecorderView* view);
  ~FDeclarationDialog() override = default;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void OnBrowse();
  void OnTransfer();

  const FWaypoint& GetHome() const { return home_; }

  static constexpr UINT kTemplateId = 1137;
  static constexpr int kPilotId = 1201;
  static constexpr int kGliderTypeId = 374;
  static constexpr int kGliderNumberId = 376;
  static constexpr int kClassId = 1202;
  static constexpr int kCompetitionId = 1203;
  static constexpr int kHomeNameId = 1208;
  static constexpr int kHomePositionId = 1209;
  static constexpr int kBrowseId = 10267;
  static constexpr int kTransferId = 1196;

 private:
  void ShowHome();
  // Editing offers "&Transfer" while the home is defined.
  void OnEdited();

  FEdit pilot_;
  FComboBox gliderType_;
  FComboBox gliderNumber_;
  FEdit class_;
  FEdit competitionId_;
  FEdit homeName_;
  FEdit homePosition_;
  FWaypoint home_;
};
