#pragma once
// FTaskSampleLayer: a task layer that draws a three-point sample task for a style sample: its
// legs, the zone of its middle turn point at the task's turn-point radius, and (filter
// "controls") its control points, in the colours, widths and filter its map context carries.
#include "foundation/rect.h"
#include "map/oro_layer.h"
#include "map/sample_look.h"

class FTaskSampleLayer : public ROroLayer {
 public:
  // The sample's pixel rectangle and its metres per pixel.
  FTaskSampleLayer(const FRect& pixels, double metresPerPixel);

  int DrawFeatures(ROroContext* context, const FRect& pixels) override;
  const FSampleLook& GetLook() const { return look_; }

 private:
  FRect pixels_;
  double metresPerPixel_;
  FSampleLook look_;
};
