#pragma once
// The map features that show a chart's vector backdrop as lines and areas. One chart polygon
// sublayer becomes an FChartLayerFeature holding one FTileLayerFeature per tile sublayer (its
// image features serve the map scales below 512) and one FChartImagelistFeature (its image
// features serve 512 and above). Consecutive "strokes" sublayers share an FChartGroupFeature,
// which draws the strokes of all its members interleaved, stroke 0 of each first.
//
// A tile layer's and an image list's image features are made the first time they are asked for
// (scaling the tile or the chart in view, counting, collecting, the child list): a chart change
// waits for the tiles in view at the scale shown only.
//
// An image feature builds its pixel geometry once for its own scale, relative to the image's
// extent, and pans by moving the window origin only; another scale gets one scaled copy, the
// feature's only child, replaced when yet another scale is prepared.
//
// Drawing reads the sublayer's definition in the map document: field 1 the model, 2 the
// visibility by scale step, 3 the keywords, 5 the colour names, 6 the stroke options and 7
// the widths by scale step.
#include <memory>
#include <mutex>

#include "foundation/pointer_list.h"
#include "map/oro_feature.h"

class CWnd;
class FBackdropEntity;
class FBackdropEntityList;
class FChart;
class FPolyline;
class FStringList;
class GPolygon;
class GPolyline;
class ROroTile;

// Scales of this value and above are drawn from the chart images, smaller ones from the tiles.
constexpr double kChartImageScale = 512;

class FBackdropFeature : public ROroFeature {
 public:
  explicit FBackdropFeature(ROroLayer* layer);

  // The keys of the sublayer whose definition the feature draws by; 0 without an entity.
  virtual LONG GetSublayerKey() const;
  virtual LONG GetModifierKey() const;
  // The tile of the linked tile sublayer; none here.
  virtual ROroTile* GetTile() const;
  // The number of colour names of the definition (field 5): the strokes of a line.
  int GetStrokeCount() const;
  // The entity the feature shows, when it is a backdrop entity.
  FBackdropEntity* GetEntity() const;
  // Field of the feature's definition; empty without one.
  CString GetDefinitionField(int field) const;
};

class FChartGroupFeature : public ROroFeature {
 public:
  explicit FChartGroupFeature(ROroLayer* layer);

  // Each sublayer of the list adds its member feature; 0.
  int AddSublayers(ROroLayer* layer, const FBackdropEntityList& sublayers, CWnd* progress);
  // The most strokes of any member; 0 without members.
  int GetPassCount() const;
  // One group pass per stroke, the pass index pushed as the context's group.
  void Draw(ROroContext* context, const FRect& pixels) override;
};

class FChartLayerFeature : public FBackdropFeature {
 public:
  FChartLayerFeature(ROroLayer* layer, FBackdropEntity* sublayer);

  // A tile layer feature per tile sublayer, then the image-list feature, made current; one
  // progress step to the window (the main window without one) after each.
  void BuildHierarchy(ROroLayer* layer, CWnd* progress);
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;
};

class FTileLayerFeature : public FBackdropFeature {
 public:
  FTileLayerFeature(ROroLayer* layer, FBackdropEntity* sublayer);

  // One image feature per map scale below 512, made when first asked for.
  void BuildImages();
  ROroTile* GetTile() const override;
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;

 protected:
  void MakeDeferredChildren() override;

 private:
  std::once_flag made_;
};

class FChartImagelistFeature : public ROroFeature {
 public:
  FChartImagelistFeature(ROroLayer* layer, FBackdropEntity* sublayer);

  // One image feature per map scale of 512 and above, made when first asked for.
  void BuildImages();
  FChart* GetChart() const;
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;

 protected:
  void MakeDeferredChildren() override;

 private:
  std::once_flag made_;
};

class FVectorFeature : public FBackdropFeature {
 public:
  FVectorFeature(ROroLayer* layer, const FScale& scale);
  ~FVectorFeature() override;

  BOOL HasSublayerKey(LONG key) const { return key == GetSublayerKey(); }
  // The cached geometry, relative to the image's extent at the feature's scale.
  const FObjectList& GetPolygons() const { return polygons_; }
  const FObjectList& GetPolylines() const { return polylines_; }
  // The scaled copy for another scale; none before one was made.
  FVectorFeature* GetScaledCopy() const;

  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;
  // Areas and lines within the clip, the geometry shifted onto the image's pixel rectangle.
  void DrawVector(ROroContext* context, const FRect& clip, const FRect& image);
  void DrawAreas(ROroContext* context);
  void FillPolygons(ROroContext* context, COLORREF colour);
  void DrawOutlines(ROroContext* context, const FStringList& options, COLORREF outline, COLORREF fill);
  void DrawStrokes(ROroContext* context);

  // Both lists built once from the image's commands at the feature's scale (y sign -1).
  void BuildPolygons(LONG ySign);
  void BuildPolylines(LONG ySign);
  void MakeScaledCopy(ROroContext* context, const FGridRect& area);

 protected:
  // The extent the image's geometry is relative to: the chart's or the tile's; undefined when
  // it has none.
  virtual BOOL GetExtent(FGridRect& extent) const = 0;
  virtual FVectorFeature* MakeCopy(const FScale& scale) const = 0;
  // "ChrtImgFeat" or "TileImgFeat".
  virtual const char* SitePrefix() const = 0;

 private:
  // The image's commands loaded on first need; false (reported) without image or extent.
  BOOL PrepareBuild(const char* step, FGridRect& extent);

  FObjectList polygons_;
  FObjectList polylines_;
};

class FChartImageFeature : public FVectorFeature {
 public:
  FChartImageFeature(ROroLayer* layer, FBackdropEntity* image, const FScale& scale);
  FChart* GetChart() const;

 protected:
  BOOL GetExtent(FGridRect& extent) const override;
  FVectorFeature* MakeCopy(const FScale& scale) const override;
  const char* SitePrefix() const override { return "ChrtImgFeat"; }
};

class FTileImageFeature : public FVectorFeature {
 public:
  FTileImageFeature(ROroLayer* layer, FBackdropEntity* image, const FScale& scale);
  ROroTile* GetTile() const override;

 protected:
  BOOL GetExtent(FGridRect& extent) const override;
  FVectorFeature* MakeCopy(const FScale& scale) const override;
  const char* SitePrefix() const override { return "TileImgFeat"; }
};
