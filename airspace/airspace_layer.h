#pragma once
// FAirspaceLayer: the map layer of the chart's airspace (or of an airspace given to it). It
// owns one feature per zone and label, sorts them into two drawing passes by airspace type
// (controlled airspace, prohibited, restricted and danger areas and airways first, their
// outer lines under every inner line; the rest once, over them), draws them with the
// "Airspace" layer style, and builds its features again when the airspace changes. With
// shading on in the style it tints surface-based controlled airspace and aerodrome traffic
// zones, parachute jump zones, and a hatched inner margin of prohibited, restricted and danger
// areas, from one-bit masks made when the view changes.
#include <memory>

#include "graphics/monochrome.h"
#include "map/feature_list.h"
#include "map/oro_layer.h"

class FAirspace;
class FAirspaceEntity;
class ROroTransform;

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
  // The features scaled, those in view sorted into the passes and the NOTAM list, and in
  // shaded mode the masks painted. Nothing is done again while the view is the one of the last
  // preparation (and its masks are there when shaded), except when printing.
  void Prepare(ROroContext* context) override;
  // The shading (when the option word has bit 0), then the passes.
  int DrawFeatures(ROroContext* context, const FRect& pixels) override;
  // The three masks tinted onto the map; nothing without a current chart.
  void DrawShading(ROroContext* context, const FRect& pixels) override;
  int DrawSelection(ROroContext* context, const FRect& pixels) override;
  // Hint 5 for this layer drops the features; 36, and 2 (another chart), build and prepare
  // them (0x2001); 4 for
  // this layer empties the selection and 24 selects an entity (8).
  DWORD OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) override;

  // The style's colours, widths and shading option, and the filter, pushed on the context
  // (unless it has flag 0x40).
  void ReadStyles(ROroContext* context) const;
  void PopLayerStyles(ROroContext* context) const;

  // The entity's features and its descendants' selected (after emptying the selection when
  // bit 0 of clear is set); null when the airspace does not hold the entity.
  FAirspaceEntity* SelectEntity(ROroContext* context, FAirspaceEntity* entity, BOOL clear);

  const FFeatureList& GetFirstPass() const { return firstPass_; }
  const FFeatureList& GetSecondPass() const { return secondPass_; }
  const FFeatureList& GetNotamList() const { return notams_; }
  const FMonochromeBitmap& GetTrafficMask() const { return trafficMask_; }
  const FMonochromeBitmap& GetParachuteMask() const { return parachuteMask_; }
  const FMonochromeBitmap& GetEmphasisMask() const { return emphasisMask_; }

  // The grid rectangle widened on every side by the size of a long label, so that labels
  // whose anchors lie just outside the view are placed too.
  FGridRect GetLabelMarginRect(ROroContext* context, const FGridRect& rect);

 protected:
  void SetAirspace(FAirspace* airspace) { airspace_ = airspace; }

 private:

  // The preparation would give what the last one gave.
  BOOL IsPrepared(ROroContext* context, BOOL shaded) const;
  void ResetMasks();

  FAirspace* airspace_;
  FFeatureList firstPass_;
  FFeatureList secondPass_;
  FFeatureList notams_;
  FMonochromeBitmap trafficMask_;
  FMonochromeBitmap parachuteMask_;
  FMonochromeBitmap emphasisMask_;
  // The view of the last preparation; none until one was made, or after the features changed.
  std::unique_ptr<ROroTransform> preparedView_;
};
