#pragma once
// FChartTileManager: a chart's grid tiles, row by row from the north-west.
#include <memory>
#include <vector>

#include "foundation/item.h"

class FChart;
class ROroContext;
class ROroLayer;
class ROroTile;

class FChartTileManager : public FItem {
 public:
  explicit FChartTileManager(FChart* chart);
  ~FChartTileManager() override;
  FChartTileManager(const FChartTileManager&) = delete;
  FChartTileManager& operator=(const FChartTileManager&) = delete;

  // One tile of the mode per cell, the old ones deleted.
  void BuildTiles(const CString& mode);
  // Each tile loaded, the progress bar of the main window stepped once per tile.
  void LoadTiles(const CString& mode);
  void DrawTiles(ROroContext& context, const ROroLayer* layer);
  void RemoveAllTiles();
  BOOL HasPhotoTiles() const;

  int CountPieces(BOOL follow) const;
  DWORD GetPieceBytes(BOOL follow) const;
  DWORD GetLargestPiece(BOOL follow) const;

  int GetTileCount() const { return static_cast<int>(tiles_.size()); }
  ROroTile* GetTile(int index) const { return tiles_[static_cast<std::size_t>(index)].get(); }
  std::vector<ROroTile*> GetTiles() const;
  FChart* GetChart() const { return chart_; }

 private:
  std::vector<std::unique_ptr<ROroTile>> tiles_;
  FChart* chart_;
};
