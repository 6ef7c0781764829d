// Drawing entities' map features on a layer.
#include "map/entity_features.h"

#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "shapes/drawing_entity.h"
#include "map/drawing_feature.h"
#include "map/drawing_label.h"
#include "map/oro_layer.h"

void AddEntityFeaturesToLayer(FDrawingEntity& entity, ROroLayer* layer) {
  if (!layer) return;
  // FALSE keeps each feature away from the head of the list, so the order of the calls here is the
  // order on the layer.
  AddFeatureToLayer(layer, new FDrawingFeature(layer, &entity), FALSE);
  FCommandCursor cursor(const_cast<FCommandList*>(&entity.GetCommands()));
  while (cursor.Next()) {
    // Each label command gets a feature of its own, tied to that command; other commands are
    // covered by the outline's feature.
    if (cursor.GetCurrentType() == kDrawLabel) {
      AddFeatureToLayer(layer, new FDrawingLabel(layer, &entity, cursor.GetCurrentCommand()), FALSE);
    }
  }
  for (FEntityCursor child(const_cast<FEntityOblist*>(&entity.GetChildList())); child.Next();)
    child.GetEntity()->AddFeaturesToLayer(layer);
}

void AddFeatureToLayer(ROroLayer* layer, ROroFeature* feature, BOOL atHead) {
  if (!layer) {
    // The feature was handed over with the call, so it would leak here.
    delete feature;
    return;
  }
  layer->InsertFeature(feature, atHead);
}
