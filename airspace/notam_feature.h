#pragma once
// A NOTAM on the airspace layer: FNOTAMFeature stands for the NOTAM zone and holds one
// FAirDrawingFeature per drawing child (its Q-line circle, coordinates and references). It
// draws the NOTAM's shape in the NOTAM style, its coordinates and references in place of the
// circle unless the NOTAM has only the circle; when selected, each shape drawing gets a band
// along the inside of its outline.
#include "airspace/zone_feature.h"

class FAirDrawingFeature : public FDrawingFeature {
 public:
  FAirDrawingFeature(ROroLayer* layer, FDrawingEntity* drawing);

  DWORD GetDrawingType() const;
  // A reference drawing shows its first child's commands.
  FCommandList* GetCommandList() const override;
  void DrawLines(ROroContext* context, FCommandList* commands) override;
  // The band inside the outline, coloured by the drawing's type; 0 when hidden.
  int DrawShading(ROroContext* context, const FRect& pixels) override;
  BOOL IsHidden() const override;
};

class FNOTAMFeature : public FZoneFeature {
 public:
  FNOTAMFeature(ROroLayer* layer, FDrawingEntity* notam);

  // One drawing feature per drawing child, in order; a feature that cannot be made reports
  // "NtmFeat:BldFeats:E001" and ends the building.
  void BuildFeatures();
  // The NOTAM's own extent with its coordinates and references, else with its circle.
  FGridRect GetBounds() const override;
  BOOL IsInView(ROroContext* context) const override;
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawSelected(ROroContext* context, const FRect& pixels) override;
  int DrawShading(ROroContext* context, const FRect& pixels) override;

 private:
  BOOL HasOnlyCircle() const;
  // The NOTAM style's colours and the width pushed, the shape drawn, popped again.
  void DrawNotam(ROroContext* context, LONG width);
  // The children of the drawing types: 305 and 306 (circle false) or 304.
  template <typename Visit>
  int ForEachShape(BOOL circle, Visit visit) const;
};
