#pragma once
// The adjustment of a task performance (the activity's window): a list of the task's points and
// the landing; picking one gives it the fix selected first on the flight's track. The flight's
// performance is copied when the dialog opens: Cancel drops the copy, OK keeps it and re-runs
// the analysis, then the document shows the performance again.
#include "flight/flight_handle.h"
#include "ui/dialog.h"

class CObject;

class FPerformAdjustDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 151;
  static constexpr int kListId = 215;
  static constexpr int kActivity = 2;

  // The dialog, modeless, for the activity's object; null (a logic error) when that is not a
  // flight in the document's list.
  static FPerformAdjustDialog* Open(CObject* object);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // A window gone any other way (its owner destroyed) ends the activity and is preferred no more.
  void PostNcDestroy() override;

  BOOL IsChanged() const { return changed_; }

 private:
  explicit FPerformAdjustDialog(FFlightHandle flight);
  void OnPick();
  void UpdateOk();
  // The flight while the document still holds it.
  CFlight* GetHeldFlight() const { return flight_.Get(); }

  FFlightHandle flight_;
  // Only a copy pushed by this dialog is dropped again.
  BOOL pushed_ = FALSE;
};
