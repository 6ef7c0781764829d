/*
 * Owns the tiles that cover a chart's grid and passes loading, drawing and piece statistics on to
 * them. BuildTiles fills the list from the chart's row and column counts, and LoadTiles and
 * DrawTiles then walk it in that order. The pointers handed out by GetTile and GetTiles are
 * borrowed: they dangle once the tiles are removed or rebuilt.
 */
#include "charts/chart_tile_manager.h"

#include <algorithm>
#include <new>

#include "charts/chart.h"
#include "charts/oro_tile.h"
#include "charts/string_ids.h"
#include "foundation/main_window_progress.h"
#include "messages/str_build.h"

FChartTileManager::FChartTileManager(FChart* chart) : chart_(chart) {
  CString name = chart ? chart->GetChartFolder() : CString();
  StrAppendWordFromId(name, kIdsTiles);
  SetName(name);
}

// Defined here because the header only declares ROroTile, and deleting the tiles needs the
// complete type.
FChartTileManager::~FChartTileManager() = default;

void FChartTileManager::RemoveAllTiles() { tiles_.clear(); }

void FChartTileManager::BuildTiles(const CString& mode) {
  // Without a chart the method returns before the removal, so tiles already held stay.
  if (!chart_) return;
  RemoveAllTiles();
  const int rows = chart_->GetRowCount();
  const int columns = chart_->GetColumnCount();
  tiles_.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  for (int row = 0; row < rows; ++row) {
    // Columns run inside rows, so a cell's index is row * columns + column: with 4 columns, row 2,
    // column 1 is tile 9.
    for (int column = 0; column < columns; ++column) tiles_.push_back(std::make_unique<ROroTile>(chart_, column, row, mode));
  }
}

void FChartTileManager::LoadTiles(const CString& /*mode*/) {
  // The range is the tile count, so one step per tile fills the bar exactly.
  SendProgressBegin(kIdsLoadingMapTiles, static_cast<LPARAM>(tiles_.size()));
  for (const auto& tile : tiles_) {
    tile->Load();
    SendProgressStep(1);
  }
  SendProgressEnd();
}

void FChartTileManager::DrawTiles(ROroContext& context, const ROroLayer* layer) {
  for (const auto& tile : tiles_) tile->Draw(context, layer);
}

BOOL FChartTileManager::HasPhotoTiles() const {
  return std::any_of(tiles_.begin(), tiles_.end(), [](const auto& tile) { return tile->GetPhotoTile() != nullptr; });
}

int FChartTileManager::CountPieces(BOOL follow) const {
  int count = 0;
  for (const auto& tile : tiles_) count += tile->CountPieces(follow);
  return count;
}

DWORD FChartTileManager::GetPieceBytes(BOOL follow) const {
  DWORD bytes = 0;
  for (const auto& tile : tiles_) bytes += tile->GetPieceBytes(follow);
  return bytes;
}

DWORD FChartTileManager::GetLargestPiece(BOOL follow) const {
  DWORD largest = 0;
  for (const auto& tile : tiles_) largest = std::max(largest, tile->GetLargestPiece(follow));
  return largest;
}

std::vector<ROroTile*> FChartTileManager::GetTiles() const {
  std::vector<ROroTile*> tiles;
  tiles.reserve(tiles_.size());
  for (const auto& tile : tiles_) tiles.push_back(tile.get());
  return tiles;
}
