#pragma once
// ROroTile: one cell of a chart's tile grid. A grid tile (no mode) holds up to three sub-tiles
// read from their own files, "track", "briefing" and "photo"; a sub-tile holds the images of
// its file and draws the one closest to the view's resolution.
#include <memory>
#include <vector>

#include "foundation/item.h"
#include "geo/grid_rect.h"

class FChart;
class FTileImage;
class ROroContext;
class ROroLayer;

class ROroTile : public FItem {
 public:
  enum LoadFlags : DWORD { kFileFound = 1, kFileFailed = 2 };

  ROroTile(FChart* chart, int column, int row, const CString& mode);
  ~ROroTile() override;
  ROroTile(const ROroTile&) = delete;
  ROroTile& operator=(const ROroTile&) = delete;

  // A grid tile loads its sub-tiles, keeping those whose file was found and read; a sub-tile
  // reads its file's header and images. 0 for a sub-tile without a readable file.
  BOOL Load(const CString& text = CString());
  void Draw(ROroContext& context, const ROroLayer* layer);
  FTileImage* SelectImage(const ROroContext& context) const;
  ROroTile* SelectSubTile(const ROroContext& context) const;
  virtual std::unique_ptr<FTileImage> CreateImage();

  WORD GetColumn() const { return column_; }
  WORD GetRow() const { return row_; }
  const CString& GetTileName() const { return tileName_; }
  const CString& GetChartFolder() const { return chartFolder_; }
  const CString& GetTag() const { return tag_; }
  const CString& GetFilePath() const { return filePath_; }
  DWORD GetFileSize() const { return fileSize_; }
  const CString& GetMode() const { return mode_; }
  BOOL HasMode() const { return !mode_.IsEmpty(); }
  BOOL IsPhoto() const;
  FGridRect GetTileRect() const { return tileRect_; }
  WORD GetProjectionId() const { return projectionId_; }
  FChart* GetChart() const { return chart_; }
  // Always none in this program: the tile files' own tables are not read.
  const BYTE* GetColourTable() const { return nullptr; }
  DWORD GetLoadFlags() const { return loadFlags_; }
  int GetImageCount() const { return static_cast<int>(images_.size()); }
  FTileImage* GetImage(int index) const { return images_[static_cast<std::size_t>(index)].get(); }
  ROroTile* GetTrackTile() const { return track_.get(); }
  ROroTile* GetBriefingTile() const { return briefing_.get(); }
  ROroTile* GetPhotoTile() const { return photo_.get(); }

  // Over the images; with follow also over the photo sub-tile.
  int CountPieces(BOOL follow) const;
  DWORD GetPieceBytes(BOOL follow) const;
  DWORD GetLargestPiece(BOOL follow) const;
  void Report(int indent) const;

 private:
  BOOL LoadGridTile();
  BOOL LoadSubTile();
  std::unique_ptr<ROroTile> MakeSubTile(const CString& mode, const char* site);

  WORD column_;
  WORD row_;
  CString tileName_;
  CString chartFolder_;
  CString tag_;
  CString filePath_;
  DWORD fileSize_ = 0;
  CString mode_;
  CString attributeText_;
  FGridRect tileRect_;
  WORD projectionId_ = 0;
  FChart* chart_;
  std::vector<std::unique_ptr<FTileImage>> images_;
  DWORD loadFlags_ = 0;
  std::unique_ptr<ROroTile> track_;
  std::unique_ptr<ROroTile> briefing_;
  std::unique_ptr<ROroTile> photo_;
};
