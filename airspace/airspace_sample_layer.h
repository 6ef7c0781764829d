#pragma once
// FAirspaceSampleLayer: an airspace layer that draws one sample zone for a style sample, in the
// colours, widths, shading style and filter its map context carries.
#include "map/oro_layer.h"
#include "map/sample_look.h"

class ROroTransform;

class FAirspaceSampleLayer : public ROroLayer {
 public:
  explicit FAirspaceSampleLayer(const ROroTransform* transform);

  int DrawFeatures(ROroContext* context, const FRect& pixels) override;
  const FSampleLook& GetLook() const { return look_; }

 private:
  const ROroTransform* transform_;
  FSampleLook look_;
};
