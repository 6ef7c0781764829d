#include "map/map_document.h"

#include "drawing/draw_command_names.h"
#include "foundation/flags_item.h"
#include "graphics/rectangular_image.h"
#include "graphics/soft_image.h"
#include "messages/application.h"

namespace {

constexpr const char* kMapDocumentScaleSteps = "8,16,32,64,128,256,512,1024,2048";
constexpr const char* kMapDocumentLabelHeights = "30,24,18,15,14,12,10,8,0";

struct DrawnShape {
  LONG kind;
  const char* name;
  int largest;
  int smallest;
};

constexpr DrawnShape kDrawnShapes[] = {
    {kSilhouetteArrow, "arrow shape", 31, 5},   {kSilhouetteArrow34, "arrow34 shape", 31, 5},
    {kSilhouetteCairn, "cairn shape", 31, 7},   {kSilhouetteDisc, "disc shape", 65, 3},
    {kSilhouetteRing, "ring shape", 31, 3},     {kSilhouetteChute, "chute shape", 65, 5},
};

struct BitmapShape {
  LONG id;
  const char* name;
  int resourceId;
  int largest;
  int smallest;
};

constexpr BitmapShape kBitmapShapes[] = {
    {112, "drag shape", 10356, 31, 11},
    {300, "flight shape", 10355, 31, 7},
    {301, "task shape", 10354, 31, 7},
};

}  // namespace

ROroDocument::ROroDocument() : layerFlags_(0, CString(), -1), labelFonts_(0, CString(), -1) {}

ROroDocument::~ROroDocument() = default;

FSilhouetteSet* ROroDocument::GetSymbolShape(LONG id) const {
  for (const auto& shape : symbolShapes_) {
    if (shape->GetId() == id) return shape.get();
  }
  return nullptr;
}

void ROroDocument::AddSymbolShape(FSilhouetteSet* shape) {
  if (shape) symbolShapes_.emplace_back(shape);
}

void ROroDocument::BuildSymbolShapes() {
  symbolShapes_.clear();
  for (const DrawnShape& shape : kDrawnShapes) {
    AddSymbolShape(new FSilhouetteSet(shape.kind, CString(shape.name), shape.largest, shape.smallest));
  }
  for (const BitmapShape& shape : kBitmapShapes) {
    AddSymbolShape(
        new FSilhouetteSet(shape.id, CString(shape.name), shape.resourceId, shape.largest, shape.smallest));
  }
  for (const FRectangularShapeDefinition& shape : kRectangularShapes) {
    AddSymbolShape(new FRectangularImage(shape.identifier, CString(shape.definition)));
  }
  AddSymbolShape(new FSoftImage(kSoftDiscShape, "soft disc shape", GetSymbolShape(kSilhouetteDisc)));
  AddSymbolShape(new FRectangularImage(kGhostCrossShape.identifier, GetSymbolShape(kSoftDiscShape),
                                       CString(kGhostCrossShape.definition)));
}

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
