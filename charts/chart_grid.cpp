// The chart's tile grid: counts, cells, names and the tiles' file paths.
#include <cmath>

#include "charts/chart.h"
#include "charts/chart_tile_manager.h"
#include "charts/oro_tile.h"
#include "foundation/digit_picture.h"
#include "foundation/paths.h"
#include "foundation/rounded_division.h"
#include "geo/projection.h"

namespace {

constexpr char kColumnLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kLetterCount = 26;
// Keeps keys from going below zero for points a little west or south of the chart: a truncated
// column of -3 still gives 0.
constexpr int kCellKeyMargin = 3;
constexpr char kTileExtension[] = "zkv";

// A zero tile size is never divided by: it counts as one tile, or none when the size is zero too.
// The narrowing to 16 bits relies on the limit IsDefinitionValid sets.
WORD TileCount(double size, double tileSize) {
  if (size == 0) return 0;
  const double count = tileSize == 0 ? std::copysign(1.0, size) : size / tileSize;
  return static_cast<WORD>(RoundToNearestInt(count));
}

}  // namespace

WORD FChart::GetColumnCount() const { return TileCount(width_, tileWidth_); }

WORD FChart::GetRowCount() const { return TileCount(height_, tileHeight_); }

double FChart::GetColumnEasting(int column) const { return origin_.GetX() + column * tileWidth_; }

// Row 0 starts at the top edge, so northings fall as rows rise.
double FChart::GetRowNorthing(int row) const { return GetGridRect().Top() - row * tileHeight_; }

// Tiles are full size even at the edge: with a width of 450000 and tiles of 100000, the fifth
// column ends 50000 east of the chart.
FGridRect FChart::GetTileRect(int column, int row) const {
  const double left = GetColumnEasting(column);
  const double top = GetRowNorthing(row);
  return FGridRect(FGridPoint(left, top), FGridPoint(left + tileWidth_, top - tileHeight_));
}

DWORD FChart::GetCellKey(const FGridPoint& point) const {
  const FGridRect extent = GetGridRect();
  const auto column = static_cast<WORD>(static_cast<LONG>(std::trunc((point.GetX() - extent.Left()) / tileWidth_)) + kCellKeyMargin);
  // Measured from the bottom edge, so these rows run south to north, opposite to the tile grid's.
  // Both numbers must fit 16 bits to share the key.
  const auto row = static_cast<WORD>(static_cast<LONG>(std::trunc((point.GetY() - extent.Bottom()) / tileHeight_)) + kCellKeyMargin);
  return static_cast<DWORD>(row) << 16 | column;
}

BOOL FChart::IsCell(int column, int row) const {
  return column >= 0 && row >= 0 && column < GetColumnCount() && row < GetRowCount();
}

CString FChart::GetTileName(int column, int row) const {
  if (!IsCell(column, row)) return CString();
  // The test on the column keeps the index inside the 26 letters.
  CString name(column < kLetterCount ? kColumnLetters[column] : '#', 1);
  // Names count rows from 1: row 0 is "01", row 9 is "10".
  name += FormatByPicture(row + 1, "00");
  return name;
}

CString FChart::GetTileGridName(int column, int row, const CString& suffix) const {
  const FProjection* projection = GetProjection();
  if (!IsCell(column, row) || !projection) return CString();
  CString name = projection->GetGridSquareName(FGridPoint(GetColumnEasting(column), GetRowNorthing(row)));
  // True when no hyphen is to be added: one side is empty or already has one at the join. The
  // empty tests come first because the character reads need a character.
  const BOOL joined = name.IsEmpty() || suffix.IsEmpty() || name[name.GetLength() - 1] == '-' || suffix[0] == '-';
  if (!joined) name += '-';
  name += suffix;
  return name;
}

CString FChart::GetTilePath(int column, int row, const CString& mode) const {
  // The mode becomes the name's suffix, so "track" gives a file ending in "-track.zkv".
  return PathMake(GetTilesFolder(), GetTileGridName(column, row, mode), kTileExtension);
}

ROroTile* FChart::FindTileByGridName(const CString& name) const {
  // Names are not stored: each tile's is worked out again from its cell, without suffix, and
  // compared ignoring case. The first match wins.
  for (ROroTile* tile : tileManager_->GetTiles()) {
    if (GetTileGridName(tile->GetColumn(), tile->GetRow(), CString()).CompareNoCase(name) == 0) return tile;
  }
  return nullptr;
}
