/*
 * Builds a layer's features from a sample airspace that the layer owns, and at each drawing reads
 * the look from the context before preparing and drawing those features.
 */
#include "airspace_ui/airspace_sample_layer.h"

#include <new>

#include "airspace_ui/airspace_sample.h"
#include "foundation/reporting.h"
#include "graphics/oro_context.h"

FAirspaceSampleLayer::FAirspaceSampleLayer(const ROroTransform* transform) : FAirspaceLayer(nullptr, nullptr) {
  SetLayerFlags(GetLayerFlags() | kLayerNeverHidden);
  Populate(transform);
}

FAirspaceSampleLayer::~FAirspaceSampleLayer() {
  // The features point into the sample.
  ClearLayer(FALSE);
}

void FAirspaceSampleLayer::Populate(const ROroTransform* transform) {
  if (!transform) return;
  // Comes before the old sample is replaced, because the features built from it still point into
  // it.
  ClearLayer(FALSE);
  sample_.reset(new (std::nothrow) FAirspaceSample(transform));
  if (!sample_) {
    ReportMemory("AirSmplLyr:Poplte:E001", CString());
    return;
  }
  SetAirspace(sample_.get());
  BuildFeatures();
}

int FAirspaceSampleLayer::DrawFeatures(ROroContext* context, const FRect& pixels) {
  if (!context) return 0;
  look_ = FSampleLook::Read(*context);
  Prepare(context);
  return FAirspaceLayer::DrawFeatures(context, pixels);
}
