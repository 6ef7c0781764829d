#pragma once
// FAirspaceLayer: the map layer of the chart's airspace (or of an airspace given to it). It
// owns one feature per zone and label, sorts them into two drawing passes by airspace type
// (controlled airspace, prohibited, restricted and danger areas and airways first, their
// outer lines under every inner line; the rest once, over them), draws them with the
// "Airspace" layer style, and builds its features again when the airspace changes.
#include "map/feature_list.h"
#include "map/oro_layer.h"

class FAirspace;
class FAirspaceEntity;

class FAirspaceLayer : public ROroLayer {
 public:
  static constexpr LONG kLayerId = 9350;
  static constexpr const char* kDefaultStyle = "((32,32,80),(255,255,255)),(3,1),0";

  // A null airspace shows the current chart's.
  FAirspaceLayer(ROroWindow* window, FAirspace* airspace);
  ~FAirspaceLayer() override;

  // The layer's own airspace, else the current chart's; null without either.
  FAirspace* GetAirspace() const;

  void BuildFeatures() override;
  // Every feature gone, the passes emptied.
  void ClearLayer(BOOL refresh);
  // The features scaled and sorted into the passes.
  void Prepare(ROroContext* context) override;
  int DrawFeatures(ROroContext* context, const FRect& pixels) override;
  int DrawSelection(ROroContext* context, const FRect& pixels) override;
  // Hint 5 for this layer drops the features; 36, and 2 (another chart), build and prepare
  // them (0x2001); 4 for
  // this layer empties the selection and 24 selects an entity (8).
  DWORD OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) override;

  // The style's colours and widths pushed on the context (unless it has flag 0x40).
  void ReadStyles(ROroContext* context) const;
  void PopLayerStyles(ROroContext* context) const;

  // The entity's features and its descendants' selected (after emptying the selection when
  // bit 0 of clear is set); null when the airspace does not hold the entity.
  FAirspaceEntity* SelectEntity(ROroContext* context, FAirspaceEntity* entity, BOOL clear);

  const FFeatureList& GetFirstPass() const { return firstPass_; }
  const FFeatureList& GetSecondPass() const { return secondPass_; }

 private:
  void SortIntoPasses();

  FAirspace* airspace_;
  FFeatureList firstPass_;
  FFeatureList secondPass_;
};
