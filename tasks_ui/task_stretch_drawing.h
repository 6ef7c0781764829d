#pragma once
// FTaskStretchDrawing: the rubber band of the task-building tool, lines from the point before
// the edited one and to the point after it, both meeting at the pointer, with the layer's
// symbol at the pointer. The band owns its drawing; its anchor line never changes.
#include <memory>

#include "geo/grid_line.h"
#include "map/drawing_feature.h"

class FTaskStretchDrawing : public FDrawingFeature {
 public:
  // An undefined previous or next point takes the other's place.
  FTaskStretchDrawing(ROroLayer* layer, const FGridPoint& position, const FGridPoint& previous,
                      const FGridPoint& next);
  ~FTaskStretchDrawing() override;

  const FGridLine& GetAnchorLine() const { return anchor_; }
  // The symbol made at the first scaling, the children scaled afterwards.
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  // The lines in the second and fill colours, then the symbol.
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawHighlighted(ROroContext* context) override;
  // The band and its symbol moved to the pointer, its lines emptied; whether it moved.
  BOOL MoveToPixel(ROroContext* context, const FPoint& pixel) override;
  // Moved as above, the lines rebuilt to the pointer's grid point when it moved; 1.
  LONG StretchTo(ROroContext* context, const FPoint& pixel) override;

 private:
  std::unique_ptr<FDrawingEntity> drawing_;
  FGridLine anchor_;
};
