// Drawing entities' map features on a layer.
#include "drawing/command_cursor.h"
#include "drawing/draw_command_names.h"
#include "drawing/drawing_entity.h"
#include "drawing/drawings.h"
#include "map/drawing_feature.h"
#include "map/drawing_label.h"
#include "map/oro_layer.h"

void FDrawingEntity::AddFeaturesToLayer(ROroLayer* layer) {
  if (!layer) return;
  AddFeatureToLayer(layer, new FDrawingFeature(layer, this), FALSE);
  FCommandCursor cursor(&commands_);
  while (cursor.Next()) {
    if (cursor.GetCurrentType() == kDrawLabel) {
      AddFeatureToLayer(layer, new FDrawingLabel(layer, this, cursor.GetCurrentCommand()), FALSE);
    }
  }
  for (FEntityCursor child(&children_); child.Next();) child.GetEntity()->AddFeaturesToLayer(layer);
}

void FDrawingEntity::AddFeatureToLayer(ROroLayer* layer, ROroFeature* feature, BOOL atHead) {
  if (!layer) {
    delete feature;
    return;
  }
  layer->InsertFeature(feature, atHead);
}

void FDrawings::AddFeaturesToLayer(ROroLayer* layer) const {
  if (!layer) return;
  for (FEntityCursor root(const_cast<FEntityOblist*>(&entities_)); root.Next();) root.GetEntity()->AddFeaturesToLayer(layer);
}
