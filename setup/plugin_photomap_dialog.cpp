/*
 * Shows two sets of chart tiles side by side and copies files from the medium's set into the
 * installed chart. OnInitDialog builds both windows, moves the page's controls to fit them and
 * posts an idle message; OnDialogIdle answers it by loading the backdrops and tiles. After that,
 * the buttons and a double-click lead to CopyTiles, which copies file by file and reloads the
 * matching installed tile. The selection in the medium window decides which copy button is
 * offered. busy_ and ready_ keep the loading to a single run.
 */
#include "setup/plugin_photomap_dialog.h"

#include <algorithm>
#include <vector>

#include "charts/chart.h"
#include "charts/chart_tile_manager.h"
#include "charts/oro_tile.h"
#include "charts/string_ids.h"
#include "foundation/folders.h"
#include "foundation/main_window_progress.h"
#include "foundation/paths.h"
#include "messages/message.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "platform/sys/disk_space.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "setup/file_copy.h"
#include "setup/setup_messages.h"
#include "setup/setup_paths.h"
#include "setup/string_ids.h"

namespace {

// The hint after which a tiles window's layers show a tile that changed.
constexpr LPARAM kTilesChangedHint = 30;

// The bounding square of the circle within the tile's rectangle.
FGridRect TileCircleBounds(const FGridRect& tile) {
  // Half the shorter side is the radius: a tile 100 wide and 80 high gives a square reaching 40
  // from its centre. CopyTiles tests this square, so a selection may cut off the tile's outer 10
  // at left and right and still take it.
  const double radius = std::min(tile.Width(), tile.Height()) / 2;
  return FGridRect(tile.GetCentre(), radius);
}

}  // namespace

BOOL FPageTilesWindow::CreateInDialog(const RECT& rect, CWnd* dialog) {
  RECT widened = rect;
  // WS_BORDER takes one border width from each side, so the window grows by two each way to keep
  // the client area at the size asked for: with a border of 1, 300 by 200 becomes 302 by 202.
  widened.right += 2 * ::GetSystemMetrics(SM_CXBORDER);
  widened.bottom += 2 * ::GetSystemMetrics(SM_CYBORDER);
  return CreateMapWindow(widened, dialog, id_, WS_BORDER);
}

unsigned long long TileSetFileSize(const FChart* chart) {
  const FChartTileManager* tiles = chart ? chart->GetTileManager() : nullptr;
  unsigned long long total = 0;
  if (!tiles) return total;
  for (const ROroTile* tile : tiles->GetTiles())
    if (!tile->GetFilePath().IsEmpty()) total += PathGetFileSize(tile->GetFilePath());
  return total;
}

// Adding half a megabyte before the division does the rounding: 1,572,864 bytes (1.5 MB) give 2,
// one byte less gives 1.
int RoundedMegabytes(unsigned long long bytes) { return static_cast<int>((bytes + 0x80000) / 0x100000); }

FPluginPhotomapDialog::FPluginPhotomapDialog(FChart* medium, FChart* installed, const CString& mode, CWnd* parent)
    : FDialog(kTemplateId, parent),
      medium_(medium),
      installed_(installed),
      mode_(mode),
      installedWindow_(std::make_unique<FPageTilesWindow>(installed, 0, kInstalledWindowId)),
      mediumWindow_(std::make_unique<FPageTilesWindow>(medium, ROroWindow::kWindowInteractive, kMediumWindowId)) {
  m_nIDHelp = kTemplateId;
  OnCommandId(kCopyId, [this] {
    CopyTiles(mediumWindow_->GetSelectedTilesBounds());
    UpdateCopyButtons();
  });
  OnCommandId(kCopyAllId, [this] {
    // A default rectangle stands for no selection, and CopyTiles then takes every tile whose file
    // exists.
    CopyTiles(FGridRect());
    DisableItem(kCopyId);
    EnableAndMakeDefault(IDOK);
    FocusItem(IDOK);
  });
  OnCommandId(IDOK, [this] { EndDialog(IDOK); });
}

FPluginPhotomapDialog::~FPluginPhotomapDialog() = default;

BOOL FPluginPhotomapDialog::OnInitDialog() {
  // The null tests come first because medium_ and installed_ are used without a check from here
  // on, in the idle step and in CopyTiles too.
  if (!medium_ || !installed_ || !installedWindow_->FitToChart(this, kInstalledPlaceholder, installed_) ||
      !mediumWindow_->FitToChart(this, kMediumPlaceholder, medium_)) {
    CloseDialog();
    return FALSE;
  }
  AppendToCaption(StrLoad(kIdsProductCaption));
  installedWindow_->ZoomRect(installed_->GetGridRect(), 0);
  mediumWindow_->ZoomRect(medium_->GetGridRect(), 0);
  const FRect window = GetItemRect(kInstalledWindowId);
  const FRect placeholder = GetItemRect(kInstalledPlaceholder);
  // How much larger the installed window came out than its placeholder, negative when smaller.
  // With a placeholder of 200 by 150 and a window of 260 by 120, dx is 60 and dy is -30: the copy
  // buttons move right by 60 and the texts below move up by 30.
  const int dx = window.Size().x - placeholder.Size().x;
  const int dy = window.Size().y - placeholder.Size().y;
  for (int id : {kCopyId, kCopyAllId, static_cast<int>(kMediumWindowId)}) OffsetItem(id, FPoint(dx, 0), FALSE);
  // The disk-space frame and its texts below the windows follow their height; then the page
  // ends at OK's corner, so a wide, low chart leaves no gap.
  std::vector<HWND> below;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(&r), 2);
    // OK and the progress placeholder are left out because they get their own offsets further down
    // and would otherwise move twice.
    if (id != IDOK && id != kProgressPlaceholder && r.top >= placeholder.bottom) below.push_back(child);
  }
  for (HWND child : below) {
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(&r), 2);
    ::MoveWindow(child, r.left, r.top + dy, r.right - r.left, r.bottom - r.top, FALSE);
  }
  OffsetItem(IDOK, FPoint(dx, dy), FALSE);
  OffsetItem(kProgressPlaceholder, FPoint(dx / 2, dy), FALSE);
  PlaceItemAtCorner(IDOK, IDOK, FALSE, TRUE);
  progress_.Create(this, kProgressPlaceholder, 0xFFFFFF, 0x808000);
  progress_.ShowWindow(SW_HIDE);
  FDialog::OnInitDialog();
  ShowDiskSpace();
  UpdateCopyButtons();
  // The platform's modal loop sends no idle message: one posted now arrives once the page shows.
  PostMessage(WM_DIALOG_IDLE, 0, 0);
  return TRUE;
}

void FPluginPhotomapDialog::Redraw(FChartTilesWindow* window) {
  if (!window || !window->m_hWnd) return;
  window->NotifyLayers(kTilesChangedHint, nullptr, TRUE);
  window->RedrawPaint(2);
  ::RedrawWindow(window->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void FPluginPhotomapDialog::OnDialogIdle() {
  // busy_ turns away an idle message that arrives while the loading runs, ready_ those that come
  // after it.
  if (busy_ || ready_) return;
  busy_ = TRUE;
  const CString backdrop = PathCombine(medium_->GetTilesFolder(), kBackdropName);
  medium_->BuildBackdrop(backdrop);
  installed_->BuildBackdrop(backdrop);
  // Both backdrops are painted before any tile loads, and each window again after its own set, so
  // the page fills in step by step.
  Redraw(installedWindow_.get());
  Redraw(mediumWindow_.get());
  if (FChartTileManager* tiles = installed_->GetTileManager()) tiles->LoadTiles(mode_);
  Redraw(installedWindow_.get());
  if (FChartTileManager* tiles = medium_->GetTileManager()) tiles->LoadTiles(CString());
  Redraw(mediumWindow_.get());
  ShowDiskSpace();
  busy_ = FALSE;
  ready_ = TRUE;
}

void FPluginPhotomapDialog::ShowDiskSpace() {
  // Linux paths have no drive: the mount point of the installed chart's file system stands for it.
  const platform::DiskSpace space = platform::GetDiskSpace(installed_->GetFolder());
  SetStaticTextFitted(kFreeLabelId, FMessage::WithArgument(kIdsFreeOn, space.mountPoint).GetText(), FALSE);
  SetStaticNumber(kFreeId, space.known ? RoundedMegabytes(space.freeBytes) : 0);
  ShowSizes();
}

void FPluginPhotomapDialog::ShowSizes() {
  SetStaticNumber(kInstalledSizeId, RoundedMegabytes(TileSetFileSize(installed_)));
  SetStaticNumber(kMediumSizeId, RoundedMegabytes(TileSetFileSize(medium_)));
}

void FPluginPhotomapDialog::UpdateCopyButtons() {
  if (mediumWindow_->GetSelectedTilesBounds().IsUndefined()) {
    DisableItem(kCopyId);
    EnableAndMakeDefault(kCopyAllId);
    FocusItem(kCopyAllId);
  } else {
    EnableAndMakeDefault(kCopyId);
    FocusItem(kCopyId);
  }
}

void FPluginPhotomapDialog::CopyTiles(const FGridRect& rect) {
  FChartTileManager* mediumTiles = medium_->GetTileManager();
  FChartTileManager* installedTiles = installed_->GetTileManager();
  if (!mediumTiles || !installedTiles) return;
  progress_.ShowWindow(SW_SHOW);
  SendProgressBegin(0, 0);
  const BOOL all = rect.IsUndefined() || rect.IsEmpty();
  for (ROroTile* tile : mediumTiles->GetTiles()) {
    const CString source = tile->GetFilePath();
    // A tile without a file on the medium is passed over and does not count as a copy error.
    if (source.IsEmpty() || !PathExists(source)) continue;
    if (!all && !rect.ContainsRect(TileCircleBounds(medium_->GetTileRect(tile->GetColumn(), tile->GetRow())))) continue;
    const CString name = PathGetFileName(source);
    progress_.Begin(static_cast<int>(PathGetFileSize(source)), StrJoin(StrLoad(kIdsTile), tile->GetTileName()));
    // One failed copy does not stop the rest; the flag stays set for HasCopyErrors, as nothing
    // here clears it.
    if (!FileCopy(source, PathCombine(installed_->GetTilesFolder(), name), &progress_)) copyErrors_ = TRUE;
    // The two charts hold separate tile objects, so the installed one is found by its column and
    // row and loaded again from its file.
    for (ROroTile* target : installedTiles->GetTiles())
      if (target->GetColumn() == tile->GetColumn() && target->GetRow() == tile->GetRow()) target->Load();
    Redraw(installedWindow_.get());
    ShowSizes();
  }
  Redraw(mediumWindow_.get());
  progress_.ShowWindow(SW_HIDE);
  SendProgressEnd();
}

BOOL FPluginPhotomapDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_DIALOG_IDLE:
      OnDialogIdle();
      *result = 0;
      return TRUE;
    case WM_MAP_REDRAW:  // a tiles window's selection changed
      UpdateCopyButtons();
      *result = 0;
      return TRUE;
    case WM_MAP_DBLCLK:
      CopyTiles(mediumWindow_->GetSelectedTilesBounds());
      UpdateCopyButtons();
      *result = 0;
      return TRUE;
    case WM_NCHITTEST:
      // The pointer back over the page ends the medium window's transient pick drawing.
      if (ready_ && !inHitTest_ && mediumWindow_->m_hWnd) {
        // inHitTest_ keeps a hit test raised during MouseLost from calling MouseLost again; the
        // message then goes on to FDialog as usual.
        inHitTest_ = TRUE;
        mediumWindow_->MouseLost(0);
        inHitTest_ = FALSE;
      }
      break;
    default:
      break;
  }
  return FDialog::OnWndMsg(message, wParam, lParam, result);
}
