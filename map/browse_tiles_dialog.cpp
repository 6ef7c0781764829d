/*
 * Runs the chart's tile grid in a modal dialog and hands the bounds of the picked tiles to the
 * document as its extent to show. OnInitDialog makes the window for the tiles object the
 * constructor built and arranges the buttons around it; the tile messages then arrive through
 * OnWndMsg. The button and a double click end the dialog with the same result, and DoModal acts on
 * it after the dialog has closed.
 */
#include "map/browse_tiles_dialog.h"

#include "charts/chart.h"
#include "map/chart_tiles_window.h"
#include "map/map_document.h"
#include "map/string_ids.h"
#include "messages/private_messages.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"

FBrowseTilesDialog::FBrowseTilesDialog(ROroDocument* document, CWnd* parent)
    : FDialog(kIdsChartTilesDialog, parent),
      document_(document),
      tiles_(std::make_unique<FChartTilesWindow>(document ? document->GetCurrentChart() : nullptr,
                                                 ROroWindow::kWindowInteractive)) {
  OnCommandId(kMapButton, [this] { OnMap(); });
}

// Defined here because the unique_ptr's deleter needs the complete FChartTilesWindow, which the
// header only declares.
FBrowseTilesDialog::~FBrowseTilesDialog() = default;

INT_PTR FBrowseTilesDialog::DoModal() {
  const INT_PTR result = FDialog::DoModal();
  // Fit mode 0: the picked tiles whole in view.
  if (result == kMapButton && document_) document_->ShowExtent(tiles_->GetSelectedTilesBounds(), 0);
  return result;
}

BOOL FBrowseTilesDialog::OnInitDialog() {
  const FChart* chart = document_ ? document_->GetCurrentChart() : nullptr;
  if (!chart) return FALSE;
  if (!tiles_->FitToChart(this, kPlaceholderId, chart)) {
    CloseDialog();
    return FALSE;
  }
  tiles_->ZoomRect(chart->GetGridRect(), 0);
  const FRect window = GetItemRect(FChartTilesWindow::kWindowId);
  const FRect placeholder = GetItemRect(kPlaceholderId);
  // The difference can be negative: tiles 278 pixels wide in a 281 pixel placeholder move the
  // buttons 3 pixels left.
  const FPoint shift((window.right - window.left) - (placeholder.right - placeholder.left), 0);
  OffsetItem(kMapButton, shift, FALSE);
  OffsetItem(IDCANCEL, shift, FALSE);
  // The window's bottom, or the buttons' when a small chart leaves them lower: no button is
  // cut off.
  const int bottomId = GetItemRect(IDCANCEL).bottom > window.bottom ? IDCANCEL : FChartTilesWindow::kWindowId;
  // Must follow the shifts, as the dialog's new size is taken from Cancel's moved right edge.
  PlaceItemAtCorner(IDCANCEL, bottomId, FALSE, TRUE);
  FDialog::OnInitDialog();
  DisableItem(kMapButton);
  return TRUE;
}

BOOL FBrowseTilesDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_MAP_REDRAW:
      OnTilePicked();
      *result = 0;
      return TRUE;
    case WM_MAP_DBLCLK:
      OnTileDoubleClicked();
      *result = 0;
      return TRUE;
    // Without a chart the tiles object has no window, hence the check.
    case WM_NCHITTEST:
      // The transient drawing must not stay behind when the pointer is over the dialog.
      if (tiles_->m_hWnd) tiles_->MouseLost(0);
      break;
    default:
      break;
  }
  return FDialog::OnWndMsg(message, wParam, lParam, result);
}

void FBrowseTilesDialog::OnMap() { EndDialog(kMapButton); }

void FBrowseTilesDialog::OnTilePicked() { EnableAndMakeDefault(kMapButton); }

// Calls OnMap directly, so it works while the button is still disabled, with nothing picked.
void FBrowseTilesDialog::OnTileDoubleClicked() { OnMap(); }
