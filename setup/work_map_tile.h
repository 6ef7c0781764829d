#pragma once
// FWorkMapTile: a tile of a chart as the setup program makes it. Its images are renderings of
// the tile's grid rectangle by the map engine at the chart's tile resolutions, held newest
// first, so that the file lists them from the coarsest to the finest; it saves them as one
// tile file ("ZK" version 2) with the image table, the pieces' JPEG data and the attribute
// block holding the mode string.
#include <memory>
#include <vector>

#include "charts/oro_tile.h"

class CWnd;
class FTileFile;
class FWorkTileImage;
class ROroBitmap;

class FWorkMapTile : public ROroTile {
 public:
  // The mode string of the setup's tiles, kept in their attribute block: "Z230 backdrop".
  static CString GetModeString();
  static constexpr int kFileVersion = 2;

  FWorkMapTile(FChart* chart, int column, int row, const CString& mode);
  ~FWorkMapTile() override;

  // Every reduction of the chart's list rendered by the map bitmap's layers at the image's size
  // over the tile, in the current "MAP LAYER STYLES", "Backdrop" style, and cut into pieces;
  // FALSE when a rendering or a piece failed.
  // A progress step to the window (when given) per piece cut.
  BOOL MakeTopoImages(ROroBitmap& bitmap, CWnd* progress = nullptr);
  // The pieces the renderings will be cut into, as the progress counts them: per reduction,
  // w / 512 pieces across plus one for a remainder over 128 pixels, the same down.
  int CountPieces() const;
  int GetWorkImageCount() const { return static_cast<int>(images_.size()); }
  const FWorkTileImage& GetWorkImage(int index) const { return *images_[static_cast<std::size_t>(index)]; }
  int CountWorkPieces() const;

  // The chart's tile file title of the cell (the grid-square name); empty without a chart.
  CString GetFileTitle() const;
  // Written under a temporary name beside the path and renamed over it only when every part
  // was written, so a failure leaves no file (and any earlier one as it was).
  BOOL Save(const CString& path);

 private:
  BOOL WriteTileFile(const CString& path);
  BOOL WriteAttributes(FTileFile& file, LONG linkPosition);
  BOOL AddImage(ROroBitmap& bitmap, double metresPerPixel, CWnd* progress);

  std::vector<std::unique_ptr<FWorkTileImage>> images_;
};
