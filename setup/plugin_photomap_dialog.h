#pragma once
// FPluginPhotomapDialog: the plug-in page. The installed chart's tiles of the plug-in's tile set
// beside those the medium offers, each over the chart's backdrop; the user copies the tiles
// picked on the medium's side, or all of them, into the installed chart, and sees the free disk
// space and both sets' sizes as they change.
#include <memory>

#include "geo/grid_rect.h"
#include "map/chart_tiles_window.h"
#include "setup/progress_bar.h"
#include "ui/dialog.h"

class FChart;

// A chart-tile window under an item id of its own, so that a page can hold two.
class FPageTilesWindow : public FChartTilesWindow {
 public:
  FPageTilesWindow(const FChart* chart, DWORD flags, UINT id) : FChartTilesWindow(chart, flags), id_(id) {}
  BOOL CreateInDialog(const RECT& rect, CWnd* dialog) override;
  UINT GetWindowId() const { return id_; }

 private:
  UINT id_;
};

class FPluginPhotomapDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 158;
  static constexpr int kInstalledPlaceholder = 156;
  static constexpr int kMediumPlaceholder = 157;
  static constexpr int kCopyId = 10231;
  static constexpr int kCopyAllId = 154;
  static constexpr int kFreeLabelId = 159;
  static constexpr int kFreeId = 158;
  static constexpr int kInstalledSizeId = 121;
  static constexpr int kMediumSizeId = 160;
  static constexpr int kProgressPlaceholder = 10281;
  static constexpr UINT kInstalledWindowId = 9121;
  static constexpr UINT kMediumWindowId = 9122;
  // The backdrop both windows draw, from the medium chart's "Tiles".
  static constexpr const char* kBackdropName = "backdrop.lyr";

  FPluginPhotomapDialog(FChart* medium, FChart* installed, const CString& mode, CWnd* parent = nullptr);
  ~FPluginPhotomapDialog() override;

  BOOL OnInitDialog() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The backdrop and both tile sets loaded, once: the first idle message.
  void OnDialogIdle();
  // Copies the medium's tiles whose circle lies in the rectangle (all of them for an undefined
  // or empty one) into the installed chart, each reloaded and shown as it arrives.
  void CopyTiles(const FGridRect& rect);
  BOOL IsBusy() const { return busy_; }
  BOOL IsReady() const { return ready_; }
  // Whether any tile copy failed.
  BOOL HasCopyErrors() const { return copyErrors_; }
  FPageTilesWindow* GetInstalledWindow() const { return installedWindow_.get(); }
  FPageTilesWindow* GetMediumWindow() const { return mediumWindow_.get(); }
  FProgressBar& GetProgressBar() { return progress_; }

 private:
  void ShowDiskSpace();
  void ShowSizes();
  // Copy while tiles are picked on the medium's side, else Copy All.
  void UpdateCopyButtons();
  static void Redraw(FChartTilesWindow* window);

  FChart* medium_;
  FChart* installed_;
  CString mode_;
  std::unique_ptr<FPageTilesWindow> installedWindow_;
  std::unique_ptr<FPageTilesWindow> mediumWindow_;
  FProgressBar progress_{0xFFFFFF, 0x808000};
  BOOL busy_ = FALSE;
  BOOL ready_ = FALSE;
  BOOL inHitTest_ = FALSE;
  BOOL copyErrors_ = FALSE;
};

// The total size of the files of the chart's tiles that are present, in bytes.
unsigned long long TileSetFileSize(const FChart* chart);
// Bytes as whole megabytes, rounded to the nearest.
int RoundedMegabytes(unsigned long long bytes);
