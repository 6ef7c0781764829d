#pragma once
// FWorkBackdrop: a chart's backdrop as the setup program loads it to make the chart's raster
// tiles. Every cell of the tile grid is rendered by the map engine (an off-screen map bitmap
// holding a backdrop layer over this backdrop) in the styles "track" and "briefing" and saved
// as one tile file per style in the chart's "Tiles" folder.
#include <functional>

#include "map/backdrop.h"

class CWnd;
class ROroBitmap;

class FWorkBackdrop : public FBackdrop {
 public:
  // The chart's backdrop named with " work" appended.
  explicit FWorkBackdrop(FChart* chart);

  // The chart's "backdrop Z230b.lyr" read and its features put on the bitmap as its backdrop
  // layer, as MakeTopoTile needs them; FALSE when the file is missing or cannot be read
  // (reported).
  BOOL LoadOnto(ROroBitmap& bitmap, CWnd* progress);
  // Both styles of the cell rendered and saved in the folder, "track" first; the number of
  // files saved (0 to 2). The option "MAP LAYER STYLES", "Backdrop" is left at the last style.
  int MakeTopoTile(ROroBitmap& bitmap, const CString& tilesFolder, int column, int row, CWnd* progress);
  // Every tile of the chart, column by column and row by row within a column, after LoadOnto;
  // stops at the first cell that saved fewer than both files, keeping the files already made.
  // FALSE then, or when the backdrop cannot be read (reported).
  // made, when given, hears of each cell whose files were both saved.
  BOOL MakeTiles(CWnd* progress, const std::function<void(int column, int row)>& made = {});
};
