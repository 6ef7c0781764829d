#pragma once
// FMakeTilesDialog: the "Make Map Tiles" page. It shows the chart's tile grid over its backdrop
// and, on Make, renders every tile of the chart from the chart's vector backdrop into the
// chart's "Tiles" folder, the grid redrawn after each tile and the progress bar showing the
// tile being made; then Next goes on.
#include <memory>

#include "setup/progress_bar.h"
#include "ui/dialog.h"

class FChart;
class FChartTilesWindow;

class FMakeTilesDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 161;
  static constexpr int kNextId = 10167;
  static constexpr int kMakeId = 168;
  static constexpr int kTilesPlaceholder = 156;
  static constexpr int kProgressPlaceholder = 10281;

  explicit FMakeTilesDialog(FChart* chart, CWnd* parent = nullptr);
  ~FMakeTilesDialog() override;

  BOOL OnInitDialog() override;
  // The making; true when every tile of the chart was made.
  BOOL DoMakeTiles();
  BOOL IsComplete() const { return complete_; }
  FChartTilesWindow* GetTilesWindow() const { return tiles_.get(); }

 private:
  void OnMake();

  FChart* chart_;
  std::unique_ptr<FChartTilesWindow> tiles_;
  FProgressBar progress_{FProgressBar::kNoColour, FProgressBar::kNoColour};
  BOOL complete_ = FALSE;
};
