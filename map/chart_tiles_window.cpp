/*
 * Places a chart's tile grid in a dialog and reports the area of the tiles picked there.
 * FitToChart measures a placeholder control, turns its size into a whole-pixel cell and passes the
 * exact grid rectangle to CreateInDialog, which adds room for the border. The window keeps no
 * picks of its own: they stay in the grid layer's selection, which GetSelectedTilesBounds reads
 * through GetGridLayer.
 */
#include "map/chart_tiles_window.h"

#include <algorithm>
#include <cmath>

#include "charts/chart.h"
#include "map/backdrop_layer.h"
#include "map/string_ids.h"
#include "map/tile_grid_layer.h"
#include "messages/str_build.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_messages.h"

FChartTilesWindow::FChartTilesWindow(const FChart* chart, DWORD flags) : ROroWindow(StrLoad(kIdsChartTilesName), chart, flags) {
  AddLayer(new FBackdropLayer(this, 1));
  AddLayer(new FGridLayer(this));
}

// The tighter direction decides: 4 columns by 3 rows in 210 by 120 pixels give min(52, 40) = 40.
// An area smaller than the grid would give 0 and is raised to 1, so the grid can then exceed it.
// The early return also prevents a division by zero.
int FChartTilesWindow::FitCellSize(int columns, int rows, int width, int height) {
  if (columns < 1 || rows < 1) return 1;
  return std::max(std::min(width / columns, height / rows), 1);
}

BOOL FChartTilesWindow::FitToChart(CWnd* dialog, int controlId, const FChart* chart) {
  if (!chart || !dialog) return FALSE;
  CWnd* control = dialog->GetDlgItem(controlId);
  if (!control) return FALSE;
  RECT place{};
  control->GetWindowRect(&place);
  // GetWindowRect answers in screen coordinates, but a child window is placed in its parent's
  // client coordinates.
  dialog->ScreenToClient(&place);
  const int columns = chart->GetColumnCount();
  const int rows = chart->GetRowCount();
  const int cell = FitCellSize(columns, rows, place.right - place.left, place.bottom - place.top);
  const RECT rect{place.left, place.top, place.left + cell * columns, place.top + cell * rows};
  return CreateInDialog(rect, dialog);
}

BOOL FChartTilesWindow::CreateInDialog(const RECT& rect, CWnd* dialog) {
  RECT widened = rect;
  // WS_BORDER takes one border width from each side of the window; without this the client area
  // would cut into the last column and row.
  widened.right += 2 * ::GetSystemMetrics(SM_CXBORDER);
  widened.bottom += 2 * ::GetSystemMetrics(SM_CYBORDER);
  return CreateMapWindow(widened, dialog, kWindowId, WS_BORDER);
}

// Null when no layer has the id or the one found is of another type, so callers must check.
FGridLayer* FChartTilesWindow::GetGridLayer() const { return dynamic_cast<FGridLayer*>(FindLayerById(FGridLayer::kLayerId)); }

FGridRect FChartTilesWindow::GetSelectedTilesBounds() const {
  FGridRect bounds;
  const FGridLayer* layer = GetGridLayer();
  if (!layer) return bounds;
  const FFeatureList& picked = layer->GetSelection();
  for (int i = 0; i < static_cast<int>(picked.GetCount()); ++i) {
    const ROroFeature* feature = picked.GetFeatureAt(i);
    if (feature) bounds.Include(feature->GetBounds());
  }
  return bounds;
}
