#pragma once
// FAirspaceSampleLayer: an airspace layer showing the built-in sample airspace, laid out over
// a preview bitmap, for the style dialogs. The dialog pushes the candidate colours, widths,
// shading option and filter on its context with flag 0x40, so the profile's style is not read.
// The layer owns its sample airspace and is never hidden.
#include <memory>

#include "airspace_ui/airspace_layer.h"
#include "map/sample_look.h"

class FAirspaceSample;
class ROroTransform;

class FAirspaceSampleLayer : public FAirspaceLayer {
 public:
  explicit FAirspaceSampleLayer(const ROroTransform* transform);
  ~FAirspaceSampleLayer() override;

  // The sample made for the transform and its features built; none without a transform.
  void Populate(const ROroTransform* transform);
  // Prepared for the context, then drawn; nothing without a context.
  int DrawFeatures(ROroContext* context, const FRect& pixels) override;
  FAirspaceSample* GetSample() const { return sample_.get(); }
  // What the context carried at the last drawing.
  const FSampleLook& GetLook() const { return look_; }

 private:
  std::unique_ptr<FAirspaceSample> sample_;
  FSampleLook look_;
};
