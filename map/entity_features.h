#pragma once
// Drawing entities' map features on a layer: the outline's feature, one a label command in
// command order, then the children's (through their own AddFeaturesToLayer).
#include "platform/core/types.h"

class FDrawingEntity;
class FDrawings;
class ROroFeature;
class ROroLayer;

// What FDrawingEntity::AddFeaturesToLayer does, installed by every layer made.
void AddEntityFeaturesToLayer(FDrawingEntity& entity, ROroLayer* layer);
// The feature becomes the layer's, at the head of its list when asked; without a layer the
// feature, handed over, is deleted.
void AddFeatureToLayer(ROroLayer* layer, ROroFeature* feature, BOOL atHead);
