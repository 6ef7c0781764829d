#include "map/map_document.h"

#include "drawing/draw_command_names.h"
#include "foundation/flags_item.h"

FItemList ROroDocument::GetLayersWithFlags(DWORD flags) const {
  FItemList layers;
  const FItemList& items = LayerFlags.GetItems();
  for (int i = 0; i < items.GetCount(); ++i) {
    const auto* layer = dynamic_cast<const FFlagsItem*>(items.GetItemAt(i));
    if (layer && (layer->GetFlags() & flags) == flags) layers.AddItem(layer->GetId(), layer->GetName(), FALSE);
  }
  return layers;
}

FFlagsItem* ROroDocument::FindLayer(LONG id) const { return dynamic_cast<FFlagsItem*>(LayerFlags.FindById(id)); }

BOOL ROroDocument::IsLayerHidden(LONG id) const {
  const FFlagsItem* layer = FindLayer(id);
  return layer && (layer->GetFlags() & kLayerHidden) != 0;
}

BOOL ROroDocument::OnNewDocument() {
  CommandNames.CopyFrom(FDrawCmdNames());
  return TRUE;
}
