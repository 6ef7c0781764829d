#pragma once
// The airspace's own label features and the builders the entities use for their label
// commands: a parachute jump zone's label turns into the chute symbol while the layer shades,
// and a NOTAM's label shows, when highlighted, the short name of the NOTAM zone.
#include "map/drawing_label.h"

class FCommand;
class FDrawingEntity;
class ROroFeature;
class ROroLayer;

// A parachute jump zone's label: the layer's chute symbol (id 1, highlighted 2) centred on the
// label's point when bit 0 of the option word (shading) is set; a plain label otherwise.
class FAirLabelFeature : public FDrawingLabel {
 public:
  static constexpr LONG kChuteSymbol = 1;
  static constexpr LONG kChuteSymbolHighlighted = 2;

  FAirLabelFeature(ROroLayer* layer, FDrawingEntity* entity, const FCommand* command);
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawSelected(ROroContext* context, const FRect& pixels) override;
  void DrawHighlighted(ROroContext* context) override;
  BOOL InSymbolMode(const ROroContext* context) const;
};

// A NOTAM's label. An index of 0 or more names it after the label with ".S001" (index 0) on.
class FNotamLabel : public FDrawingLabel {
 public:
  static constexpr const char* kNotamStyle = "((72,32,72),(72,32,72)),(0,3),0";

  FNotamLabel(ROroLayer* layer, FDrawingEntity* entity, const FCommand* command, int index);
  // The zone's name up to its first "/" in place of the text, for this drawing only.
  void DrawHighlighted(ROroContext* context) override;
  // The name of the nearest zone up the owner chain, up to its first "/", trimmed.
  CString GetShortZoneName() const;
};

// The label feature of the class the entity's effective type asks for.
FDrawingLabel* MakeEntityLabel(ROroLayer* layer, FDrawingEntity* entity, const FCommand* command, int index);
// One label feature per label command of the entity, appended to the layer's features.
void AddEntityLabels(FDrawingEntity* entity, ROroLayer* layer);
// The same as children of the feature; a NOTAM label numbered by the children before it.
void AttachEntityLabels(FDrawingEntity* entity, ROroFeature* parent);
