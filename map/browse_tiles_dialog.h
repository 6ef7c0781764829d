#pragma once
// FBrowseTilesDialog: "Chart Tiles", the current chart in a tiles window sized to it, where the
// user picks tiles and presses "&Map" (or double-clicks) to zoom the main map to them.
#include <memory>

#include "ui/dialog.h"

class FChartTilesWindow;
class ROroDocument;

class FBrowseTilesDialog : public FDialog {
 public:
  static constexpr int kPlaceholderId = 1165;
  static constexpr int kMapButton = 153;

  // The tiles window is made here for the document's current chart.
  explicit FBrowseTilesDialog(ROroDocument* document, CWnd* parent = nullptr);
  ~FBrowseTilesDialog() override;

  // On "&Map" the picked tiles' rectangle becomes the document's requested extent.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void OnMap();
  void OnTilePicked();
  void OnTileDoubleClicked();
  FChartTilesWindow* GetTilesWindow() const { return tiles_.get(); }

 private:
  ROroDocument* document_;
  std::unique_ptr<FChartTilesWindow> tiles_;
};
