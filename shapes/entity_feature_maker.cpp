/*
 * Hands an entity and its layer to one program-wide function pointer; with no layer or no pointer
 * installed, nothing happens.
 */
#include "shapes/entity_feature_maker.h"

#include <atomic>

#include "shapes/drawing_entity.h"

namespace {

std::atomic<FEntityFeatureMaker> installedMaker{nullptr};

}  // namespace

void InstallEntityFeatureMaker(FEntityFeatureMaker maker) { installedMaker.store(maker); }

void FDrawingEntity::AddFeaturesToLayer(ROroLayer* layer) {
  // Loaded once, so the test and the call use the same maker even if another is installed in
  // between.
  const FEntityFeatureMaker maker = installedMaker.load();
  if (layer && maker) maker(*this, layer);
}
