#pragma once
// FSegmentFeature: an airway segment on the airspace layer: its lines in white over a wide
// translucent blue, and its cross-sections as dotted lines. While the filter holds "waypoints"
// segments are not drawn.
#include "map/drawing_feature.h"

class FSegmentFeature : public FDrawingFeature {
 public:
  FSegmentFeature(ROroLayer* layer, FDrawingEntity* segment);
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawSegment(ROroContext* context);
};

// The context's filter names the word (compared with case).
BOOL FilterHolds(const ROroContext* context, const char* word);
