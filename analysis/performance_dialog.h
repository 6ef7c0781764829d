#pragma once
// The Task Performance dialog: how a flight flew the document's current task, its figures above
// and below and one row per task point. Engine re-runs the analysis split (or not) at the
// engine runs; Adjust ends the dialog so that the document opens the adjustment.
#include <memory>
#include <vector>

#include "ui/data_table_listbox.h"
#include "ui/table_dialog.h"

class CFlight;
class FPerformance;
class FPerformanceRow;
class QToggleButton;

// One row per analysis position of the performance.
class FPerformanceListbox : public FDataTableListbox {
 public:
  FPerformanceListbox();
  ~FPerformanceListbox() override;
  // FALSE without a performance, or when a row could not be added.
  BOOL Fill(int level) override;

 private:
  std::vector<std::unique_ptr<FPerformanceRow>> rows_;
};

class FPerformanceDialog : public FTableDialog {
 public:
  static constexpr UINT kTemplateId = 1192;
  static constexpr int kNameItem = 246;
  static constexpr int kLengthItem = 259;
  static constexpr int kLatitudeItem = 295;
  static constexpr int kLongitudeItem = 294;
  static constexpr int kDistanceItem = 290;
  static constexpr int kTimeItem = 249;
  static constexpr int kSpeedItem = 1268;
  static constexpr int kAdjustButton = 1266;
  static constexpr int kEngineButton = 1336;
  static constexpr int kOutlandingBox = 1269;
  // The result when the pilot chose to adjust the performance by hand.
  static constexpr int kAdjustResult = kAdjustButton;

  explicit FPerformanceDialog(FPerformance* performance, CWnd* parent = nullptr);

  // The dialog; after Adjust the adjustment activity starts on the flight. Every view hears
  // that the performance may have changed.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  // Only OK follows the list.
  void SubclassButton(int id) override;
  void SubclassListbox(int id) override;
  void OnLayoutDone() override;

  FPerformance* GetPerformance() const { return performance_; }

 private:
  CFlight* GetFlight() const;
  void FillFields();
  void UpdateButtons();
  void Reanalyse();

  FPerformance* performance_;
  QToggleButton* adjust_ = nullptr;
  QToggleButton* engine_ = nullptr;
  int okTop_ = 0;
};
