#include "setup/make_tiles_dialog.h"

#include <initializer_list>

#include "charts/chart.h"
#include "foundation/main_window_progress.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "map/chart_tiles_window.h"
#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/painting.h"
#include "setup/work_backdrop.h"

namespace {

// The hint after which the tiles window's layers show a newly made tile.
constexpr LPARAM kTileMadeHint = 30;

}  // namespace

FMakeTilesDialog::FMakeTilesDialog(FChart* chart, CWnd* parent)
    : FDialog(kTemplateId, parent), chart_(chart), tiles_(std::make_unique<FChartTilesWindow>(chart, 0)) {
  m_nIDHelp = kTemplateId;
  OnCommandId(kMakeId, [this] { OnMake(); });
  OnCommandId(kNextId, [this] { EndDialog(IDOK); });
}

FMakeTilesDialog::~FMakeTilesDialog() = default;

BOOL FMakeTilesDialog::OnInitDialog() {
  if (!chart_) {
    ReportLogic("MkeTilesDlg:nIniDlg:E001", CString());
    CloseDialog();
    return FALSE;
  }
  AppendToCaption(chart_->GetName());
  FStringOption("MAP LAYER STYLES", "Backdrop", CString()).SetValue("briefing");
  if (!tiles_->FitToChart(this, kTilesPlaceholder, chart_)) {
    ReportLogic("MkeTilesDlg:nIniDlg:E002", CString());
    CloseDialog();
    return FALSE;
  }
  tiles_->ZoomRect(chart_->GetGridRect(), 0);
  const FRect window = GetItemRect(FChartTilesWindow::kWindowId);
  const FRect placeholder = GetItemRect(kTilesPlaceholder);
  const FPoint shift(window.Size().x - placeholder.Size().x, window.Size().y - placeholder.Size().y);
  for (int id : {kMakeId, kNextId, kProgressPlaceholder}) OffsetItem(id, shift, FALSE);
  FRect bar = GetItemRect(kProgressPlaceholder);
  bar.left = window.left;
  bar.right = window.right;
  MoveItem(kProgressPlaceholder, bar, FALSE);
  HideItem(kProgressPlaceholder);  // the bar takes its place
  // The page ends at Next's corner, or further where the texts or the bar reach (a small
  // chart's window moves Next up and left of them): nothing is cut off.
  const auto furthest = [this](std::initializer_list<int> ids, bool right) {
    int best = ids.begin()[0];
    for (int id : ids) {
      const FRect r = GetItemRect(id);
      const FRect b = GetItemRect(best);
      if (right ? r.right > b.right : r.bottom > b.bottom) best = id;
    }
    return best;
  };
  PlaceItemAtCorner(furthest({kNextId, 171, 170, 166}, true), furthest({kNextId, kProgressPlaceholder}, false), FALSE, TRUE);
  progress_.Create(this, kProgressPlaceholder, 0xFFFFFF, 0x808000);
  FDialog::OnInitDialog();
  EnableAndMakeDefault(kMakeId);
  // A focused push button takes Enter: Next, first in the tab order, would skip the making.
  FocusItem(kMakeId);
  return FALSE;
}

BOOL FMakeTilesDialog::DoMakeTiles() {
  if (!chart_) {
    ReportLogic("MkeTilesDlg:DoMkeTiles:E001A", CString());
    return FALSE;
  }
  if (!tiles_ || !tiles_->m_hWnd) {
    ReportLogic("MkeTilesDlgDoMkeTilesnTimer:E001B", CString());
    return FALSE;
  }
  SendProgressBegin(0, 0);
  FWorkBackdrop backdrop(chart_);
  const BOOL made = backdrop.MakeTiles(&progress_, [this](int, int) {
    tiles_->NotifyLayers(kTileMadeHint, nullptr, TRUE);
    tiles_->RedrawPaint(2);
    ::RedrawWindow(tiles_->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // The page's loop waits until the last tile: each one goes to the screen as it is made.
    platform::ShowDrawingNow(tiles_->m_hWnd, 0);
  });
  SendProgressEnd();
  return made;
}

void FMakeTilesDialog::OnMake() {
  for (int id : {171, 170, 166, kMakeId, kNextId}) DisableItem(id);
  platform::ShowDrawingNow(m_hWnd, 0);
  complete_ = DoMakeTiles();
  for (int id : {171, 170, 166}) EnableItem(id, TRUE);
  EnableAndMakeDefault(kNextId);
  FocusItem(kNextId);
}
