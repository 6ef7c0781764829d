#pragma once
// FChart: one map product the program can show, a rectangle of grid coordinates in one map
// projection cut into a grid of equal raster tiles, with a vector backdrop and a folder of its
// own. Its definition is one line of the chart definitions file; loading a chart builds its
// tiles once and keeps their pixels in a heap of its own that unloading destroys.
#include <memory>

#include "foundation/item.h"
#include "geo/geo_point.h"
#include "geo/grid_point.h"
#include "geo/grid_rect.h"
#include "geo/transform_chart.h"

class FChartBackdrop;
class FChartManager;
class FChartTileManager;
class FDecodedTileCache;
class FGeoRect;
class FHeap;
class FNestedCSVList;
class FProjection;
class FScale;
class FScaleList;
class ROroTile;

class FChart : public FItem, public FTransformChart {
 public:
  // Id flag: the loaded tiles have photo sub-tiles.
  static constexpr LONG kHasPhotoTiles = 1;
  // A definition is refused beyond these: a typing slip must not ask for millions of tiles.
  static constexpr double kLargestTileCount = 10000;
  static constexpr double kLargestColumnCount = 65535;
  // Tiles are named by their 100 km grid square: smaller tiles would share names.
  static constexpr double kSmallestSharedNameTile = 100000;

  // Its item name stays empty; the chart's own name is the definitions file's section.
  explicit FChart(const CString& name);
  FChart(FChartManager* owner, const CString& name);
  FChart(const FChart&) = delete;
  FChart& operator=(const FChart&) = delete;
  ~FChart() override;

  CString GetName() const override { return chartName_; }
  // StrDescribeChartFields: lower folders describe a chart through this.
  CString Describe() const override;
  FChartManager* GetOwner() const { return owner_; }

  // The "Definition" value read and checked (E0811 when invalid; E0812 when its folder is not
  // one plain name, which would put the chart's files outside the charts folder), then the zoom
  // lists built; the default chart takes its built-in definition. 1 valid, 0 invalid.
  virtual BOOL ParseDefinition(const CString& definition);
  BOOL ReadDefinition(const FNestedCSVList& parts);
  // Projection 2 from latitude 85 to -85 all round, 100 km tiles of 3072 pixels; 0 without
  // projection 2.
  BOOL MakeDefaultDefinition();
  BOOL IsDefinitionValid() const;
  BOOL IsDefault() const;

  // Heap created; with contents, tiles built and loaded once and the backdrop built (or its
  // tables re-read). The default chart gets no heap, tiles or backdrop.
  virtual void Load(BOOL withContents);
  // Destroys the heap and every tile pixel buffer with it; tiles and backdrop stay.
  virtual void Unload();
  // A new empty backdrop, read from the file when one is there; 0 when it cannot be made or
  // the file cannot be read.
  BOOL BuildBackdrop(const CString& path);
  virtual void Report(int indent);

  // GetDefaultScale (FTransformChart): the metres per pixel a map transform takes first.
  static double GetStandardMetresPerPixel() { return GetDefaultScale(); }

  // First corner (origin easting, origin northing + height), second (origin easting + width,
  // origin northing).
  FGridRect GetGridRect() const;
  FGeoRect GetGeoRect() const;
  // The projection's valid grid rectangle; a one-point rectangle at the undefined point
  // without the projection.
  FGridRect GetProjectionGridRect() const;

  // The point relative to the chart's grid origin, and back; undefined when either is.
  FGridPoint ToChartGrid(const FGridPoint& point) const;
  FGridPoint FromChartGrid(const FGridPoint& point) const;
  FGridPoint GetOrigin() const { return origin_; }
  FGridPoint GetGridReferenceOffset() const { return gridReferenceOffset_; }
  // Point less (plus) the grid-reference offset; undefined when either is.
  FGridPoint ToGridReference(const FGridPoint& point) const;
  FGridPoint FromGridReference(const FGridPoint& point) const;

  // The 16-bit id of the chart's projection.
  WORD GetProjectionId() const { return projectionId_; }
  // The projection of the chart's id in the application's list; none without one.
  const FProjection* GetProjection() const;
  // The undefined point without the projection.
  FGeoPoint GridToGeo(const FGridPoint& point) const final;
  FGridPoint GeoToGrid(const FGeoPoint& point) const;

  // Tile grid: columns west to east, rows north to south, from 0. Counts are width / tile
  // width rounded half away from zero, so a last part column of half a tile or more gets one.
  WORD GetColumnCount() const;
  WORD GetRowCount() const;
  double GetColumnEasting(int column) const;
  double GetRowNorthing(int row) const;
  FGridRect GetTileRect(int column, int row) const;
  // The waypoint layer's bucket: row << 16 | column, each 3 more than the cell's.
  DWORD GetCellKey(const FGridPoint& point) const;
  BOOL IsCell(int column, int row) const;
  // "A01" ("#" from column 26 on); empty outside the grid.
  CString GetTileName(int column, int row) const;
  // The grid-square name of the tile's top-left corner, a hyphen and the suffix; empty
  // outside the grid or without the projection.
  CString GetTileGridName(int column, int row, const CString& suffix) const;
  // The tile's file in the tiles folder.
  CString GetTilePath(int column, int row, const CString& mode) const;
  ROroTile* FindTileByGridName(const CString& name) const;
  FChartTileManager* GetTileManager() const { return tileManager_.get(); }

  double GetWidth() const { return width_; }
  double GetHeight() const { return height_; }
  double GetTileWidth() const { return tileWidth_; }
  double GetTileHeight() const { return tileHeight_; }
  LONG GetTilePixelWidth() const { return tilePixelWidth_; }
  LONG GetTilePixelHeight() const { return tilePixelHeight_; }

  // Folders: the owner's charts folder (empty without one), joined with the chart folder, and
  // that joined with "Tiles".
  CString GetChartsFolder() const;
  CString GetChartFolder() const { return folder_; }
  CString GetFolder() const;
  CString GetFolderPath(const CString& name) const;
  CString GetTilesFolder() const;

  // List A from "8,16,...,2048" with "16,8,5,4,3,2,1" inserted, list B the finer ladder
  // "1,2,3,4,5,6,8,12,...,2048"; a list that cannot be made is left missing and reported.
  void BuildZoomScales();
  // Either may be missing (none before BuildZoomScales).
  const FScaleList* GetFirstZoomScales() const final { return zoomScalesA_.get(); }
  const FScaleList* GetSecondZoomScales() const final { return zoomScalesB_.get(); }

  // The zoom as a percentage of the default scale, 32 / value x 100: whole numbers up to a
  // value of 131, two decimals above.
  CString GetZoomText(double value) const;
  CString GetZoomText(const FScale& scale) const;
  CString GetScaleText(const FScale& scale) const final { return GetZoomText(scale); }

  // Metres per pixel of the finest tile image, and the finest view that still shows
  // topography in the automatic backdrop mode; 1000000 when undefined.
  double GetTileResolution() const;
  double GetPhotoThreshold() const;
  // The reduction factors of the tile images, finest first.
  static const int kTileReductions[7];

  FHeap* GetHeap() const { return heap_.get(); }
  // Decoded JPEG pieces, emptied when the chart unloads.
  FDecodedTileCache* GetPieceCache() const { return pieceCache_.get(); }
  static constexpr std::size_t kDecodedPixelBudget = 16 * 1024 * 1024;
  FChartBackdrop* GetBackdrop() const { return backdrop_.get(); }
  // The backdrop file read at load, in the tiles folder.
  CString GetBackdropPath() const;

 protected:
  FChartManager* owner_ = nullptr;
  CString chartName_;
  CString folder_;
  WORD projectionId_ = 1;
  FGridPoint origin_;
  FGridPoint gridReferenceOffset_;
  double width_ = 0;
  double height_ = 0;
  double tileWidth_ = 0;
  double tileHeight_ = 0;
  LONG tilePixelWidth_ = 0;
  LONG tilePixelHeight_ = 0;
  std::unique_ptr<FScaleList> zoomScalesA_;
  std::unique_ptr<FScaleList> zoomScalesB_;
  // Before the tiles: their pieces give their buffers back to it as they go.
  std::unique_ptr<FHeap> heap_;
  std::unique_ptr<FDecodedTileCache> pieceCache_;
  std::unique_ptr<FChartTileManager> tileManager_;
  std::unique_ptr<FChartBackdrop> backdrop_;
};
