#pragma once
// ROroBitmap: a map picture off the screen with its own transform, scale and layers, drawn
// without a window: style samples, the clipboard copy and the printed map. It does not own
// its layers and locks none of them.
#include <memory>

#include "geo/oro_transform.h"
#include "geo/scale.h"
#include "graphics/bitmap.h"
#include "map/oro_layer.h"

class FChart;
class FDecPoint;

class ROroBitmap : public FBitmap {
 public:
  // The sublayer whose backdrop colour fills a new picture.
  static constexpr LONG kBackgroundSublayer = 0x640014;

  explicit ROroBitmap(const FChart* chart = nullptr);
  ~ROroBitmap() override;

  // Appended once; the list becomes the layer's owner list.
  ROroLayer* AddLayer(ROroLayer* layer);
  // A bitmap of the rectangle compatible with the main window, filled with the backdrop's
  // background colour, and a transform for the grid rectangle of its size at the metres per
  // pixel about the centre.
  BOOL Create(const FRect& pixels, double metresPerPixel, const FDecPoint& centre, const FScale& scale);
  // Every layer's features, then every layer's selections, in a context taking over the
  // source's settings.
  void DrawLayers(const ROroContext* source);
  // Preparation and features layer after layer, then the selections, under the flags.
  void DrawLayersWithFlags(DWORD contextFlags, DWORD graphicsFlags);

  const ROroTransform* GetTransform() const { return transform_.get(); }
  ROroLayerList& GetLayers() { return layers_; }
  const FScale& GetScale() const { return scale_; }

 private:
  // False, reported at the site, when there is a transform but no GDI bitmap.
  BOOL CanDraw(const char* site) const;

  std::unique_ptr<ROroTransform> transform_;
  const FChart* chart_;
  ROroLayerList layers_;
  FScale scale_{1.0};
};
