#pragma once
// FHeightSummaryDialog: the heights page of the Flight Summary: the low and high points after
// the launch and the greatest gain with their fixes, times and altitudes, the site elevation
// the altitudes are shown against (typed, or taken from the import or from the chart's nearest
// waypoint) and the altimeter setting with the QNH it implies. OK sets the flight's take-off
// altitude to the site elevation.
#include <memory>

#include "ui/tabbed_dialog.h"

class CDecimalWnd;
class FEdit;
class FRadioButton;

class FHeightSummaryDialog : public FTabModeless {
 public:
  static constexpr UINT kTemplateId = 1258;
  static constexpr double kUndefined = -2147483648.0;
  enum : UINT { kGainId = 1342, kSiteId = 294, kAltimeterId = 1358, kImportId = 1175, kSiteRadioId = 3 };

  explicit FHeightSummaryDialog(CWnd* owner);
  ~FHeightSummaryDialog() override;

  BOOL OnInitDialog() override;
  void Fill();
  // The QNH in hPa that shows the take-off fix at the site elevation; undefined without a
  // flight summary or a take-off fix.
  double EstimateQnh() const;
  // The altimeter line: "pressure: 1019.75", "GPS: 1013.25", with " (a)" when the import
  // option had to say which.
  CString MakeAltimeterText() const;
  double GetSiteValue() const;
  void SetSiteValue(double metres);
  double GetRecordedTakeOffAltitude() const { return recordedTakeOff_; }
  double GetChartSiteElevation() const { return chartSite_; }

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void OnRadio(UINT id);
  void OnSiteEdited();
  void Apply();

  double recordedTakeOff_ = kUndefined;
  double chartSite_ = kUndefined;
  std::unique_ptr<FEdit> fixEdits_[4];
  std::unique_ptr<FEdit> timeEdits_[4];
  std::unique_ptr<CDecimalWnd> altitudes_[4];
  std::unique_ptr<CDecimalWnd> gain_;
  std::unique_ptr<CDecimalWnd> site_;
  std::unique_ptr<FRadioButton> importButton_;
  std::unique_ptr<FRadioButton> siteButton_;
};

// 1013.25 + D / k(D): k interpolated in metres per hPa from the table (-250, 8.12), (55.5,
// 8.38), (325.5, 8.58), (764, 8.96) and held at its ends; 1013.25 for D = 0.
double QnhForHeightDifference(double metres);
