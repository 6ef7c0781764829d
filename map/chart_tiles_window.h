#pragma once
// FChartTilesWindow: a small map window showing a whole chart with its tile grid over the
// backdrop, for picking tiles. Its size follows the chart: square cells of the tile's pixel
// size at the largest reduction, shrunk until the grid fits the space the dialog gives it.
#include "map/oro_window.h"

class CWnd;
class FGridLayer;

class FChartTilesWindow : public ROroWindow {
 public:
  static constexpr UINT kWindowId = 9121;

  // A backdrop layer that paints no sea, then the tile grid layer.
  FChartTilesWindow(const FChart* chart, DWORD flags);

  // The cell size for the chart in the control's rectangle of the dialog, the window created
  // over the control's top-left corner; 0 without a chart or control, or when creation fails.
  virtual BOOL FitToChart(CWnd* dialog, int controlId, const FChart* chart);
  // The rectangle widened by twice the border sizes, then the window created in the dialog
  // with its id and a border.
  virtual BOOL CreateInDialog(const RECT& rect, CWnd* dialog);

  // The grid rectangle covering the picked tiles; undefined when none is picked.
  FGridRect GetSelectedTilesBounds() const;
  FGridLayer* GetGridLayer() const;

  // The side of a cell for the columns and rows in an area of the width and height: the largest
  // with which the grid fits, at least 1. The grid fills its place in the dialog, so a chart of
  // few tiles gets cells large enough to read their names.
  static int FitCellSize(int columns, int rows, int width, int height);
};
