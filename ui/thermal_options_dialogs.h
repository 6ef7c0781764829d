#pragma once
// The thermal analysis option dialogs: "Thermal Analysis Options" chooses whether turn rate or
// climb rate decides where a climb begins and ends and whether the wind is estimated, and opens
// the two threshold dialogs over it. New thresholds take effect at once: every open flight is
// analysed again and the views hear of it (hint 35).
#include "ui/option_controls.h"
#include "ui/dialog.h"

// The eight thresholds of one criterion, entry then exit, each a decimal option in base units
// (seconds, radians or metres per second). Save (10172) writes the changed fields and ends
// with 10172; Cancel writes nothing.
class FThresholdsDialog : public FDialog {
 public:
  static constexpr int kFieldCount = 8;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDefault();
  void OnSave();
  // False for a field whose item could not be bound; it stays unbound.
  BOOL IsBound(int index) const { return bound_[index]; }

 protected:
  // The ids and descriptors in control order.
  FThresholdsDialog(UINT templateId, const int (&ids)[kFieldCount], const char* const (&descriptors)[kFieldCount],
                    CWnd* parent);

 private:
  const int* ids_;
  FDecimalOptionWnd fields_[kFieldCount];
  BOOL bound_[kFieldCount] = {};
};

class FTurnRateThresholdsDlg : public FThresholdsDialog {
 public:
  static constexpr UINT kTemplate = 1034;
  static constexpr int kIds[kFieldCount] = {1087, 1061, 1064, 1065, 1088, 1081, 1082, 1083};
  static const char* const kDescriptors[kFieldCount];

  explicit FTurnRateThresholdsDlg(CWnd* parent) : FThresholdsDialog(kTemplate, kIds, kDescriptors, parent) {}
};

class FClimbRateThresholdsDlg : public FThresholdsDialog {
 public:
  static constexpr UINT kTemplate = 1035;
  static constexpr int kIds[kFieldCount] = {1057, 1058, 1059, 1060, 1075, 1076, 1077, 1078};
  static const char* const kDescriptors[kFieldCount];

  explicit FClimbRateThresholdsDlg(CWnd* parent) : FThresholdsDialog(kTemplate, kIds, kDescriptors, parent) {}
};

class FThermalOptionsDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 1030;
  static constexpr int kClimbRate = 1062;
  static constexpr int kTurnRate = 1063;
  static constexpr int kTurnRateThresholds = 1090;
  static constexpr int kClimbRateThresholds = 1091;
  static constexpr int kEstimateWind = 1092;

  explicit FThermalOptionsDialog(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Re-analyses when the thresholds of the criterion in force were saved meanwhile.
  void OnCancel() override;
  void OnDefault();
  void OnSave();
  // 0 turn rate, 1 climb rate; -1 before opening.
  int GetCriterion() const { return criterion_; }

 private:
  // Every flight of the document analysed again, then hint 35 posted to the main frame.
  static void AnalyseAgain();

  BOOL turnRateSaved_ = FALSE;
  BOOL climbRateSaved_ = FALSE;
  int estimateWind_ = 0;
  int criterion_ = -1;
};
