#include "map/map_document.h"

#include "drawing/draw_command_names.h"
#include "foundation/flags_item.h"
#include "messages/application.h"

namespace {

constexpr const char* kMapDocumentScaleSteps = "8,16,32,64,128,256,512,1024,2048";
constexpr const char* kMapDocumentLabelHeights = "30,24,18,15,14,12,10,8,0";

}  // namespace

ROroDocument::ROroDocument() : layerFlags_(0, CString(), -1), labelFonts_(0, CString(), -1) {}

FItemList ROroDocument::GetLayersWithFlags(DWORD flags) const {
  FItemList layers;
  const FItemList& items = layerFlags_.GetItems();
  for (int i = 0; i < items.GetCount(); ++i) {
    const auto* layer = dynamic_cast<const FFlagsItem*>(items.GetItemAt(i));
    if (layer && (layer->GetFlags() & flags) == flags) layers.AddItem(layer->GetId(), layer->GetName(), FALSE);
  }
  return layers;
}

FFlagsItem* ROroDocument::FindLayer(LONG id) const { return dynamic_cast<FFlagsItem*>(layerFlags_.FindById(id)); }

BOOL ROroDocument::IsLayerHidden(LONG id) const {
  const FFlagsItem* layer = FindLayer(id);
  return layer && (layer->GetFlags() & kLayerHidden) != 0;
}

BOOL ROroDocument::OnNewDocument() {
  commandNames_.CopyFrom(FDrawCmdNames());
  mapScales_ = FScaleList(kMapDocumentScaleSteps);
  labelHeights_ = FIntegerList::FromText(kMapDocumentLabelHeights);
  return TRUE;
}

ROroDocument* GetActiveMapDocument() {
  FApplication* app = GetApplication();
  return dynamic_cast<ROroDocument*>(app ? app->GetActiveDocument() : nullptr);
}
