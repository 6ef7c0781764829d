#pragma once
// FAirspaceMaskPainter: paints the airspace layer's three shading masks for one preparation.
// Surface-based controlled airspace and aerodrome traffic zones go into the traffic mask,
// parachute jump zones into the parachute mask, and prohibited, restricted and danger areas
// leave a hatched band along the inside of their outline with a solid inner edge in the
// emphasis mask. Masks are black where they shade, white elsewhere, and as large as the
// context's pixel rectangle. Without shading nothing is made or drawn.
#include <memory>
#include <vector>

#include "foundation/rect.h"
#include "platform/core/types.h"

class FMonochromeBitmap;
class FMonochromeDC;
class FZoneFeature;
class ROroContext;
class ROroFeature;

// The bands of one scale step, in pixels.
struct FAirspaceBandWidths {
  // The step's widths from the screen or the print table; 0 for a step past the table.
  static FAirspaceBandWidths Read(const ROroContext* context);
  static FAirspaceBandWidths AtStep(int step, BOOL printing);

  LONG margin = 0;
  LONG edge = 0;
  LONG hatchSpacing = 0;
  LONG hatchPen = 0;
};

class FAirspaceMaskPainter {
 public:
  // The style width is the larger of the style's two line widths.
  FAirspaceMaskPainter(ROroContext* context, FMonochromeBitmap& traffic, FMonochromeBitmap& parachute,
                       FMonochromeBitmap& emphasis, BOOL shaded, LONG styleWidth);
  ~FAirspaceMaskPainter();
  FAirspaceMaskPainter(const FAirspaceMaskPainter&) = delete;
  FAirspaceMaskPainter& operator=(const FAirspaceMaskPainter&) = delete;

  BOOL IsShaded() const { return shaded_; }
  // Which masks have anything drawn in them: bit 0 traffic, 1 parachute, 2 emphasis.
  DWORD GetPaintedMasks() const { return painted_; }
  // The feature's silhouette into the mask.
  void AddTraffic(ROroFeature* feature);
  void AddParachute(ROroFeature* feature);
  // The margin and edge bands inside the zone's outline.
  void AddEmphasis(FZoneFeature* feature);
  // Parachute zones cut out of the traffic mask, the margins hatched and combined with the
  // edges into the emphasis mask.
  void Finish();

 private:
  struct FMaskTarget;
  void HatchMargins();

  ROroContext* context_;
  FMonochromeBitmap& trafficMask_;
  FMonochromeBitmap& parachuteMask_;
  FMonochromeBitmap& emphasis_;
  BOOL shaded_;
  LONG styleWidth_;
  FAirspaceBandWidths widths_;
  std::unique_ptr<FMonochromeBitmap> margin_;
  std::unique_ptr<FMonochromeBitmap> edge_;
  std::unique_ptr<FMaskTarget> traffic_;
  std::unique_ptr<FMaskTarget> parachute_;
  std::unique_ptr<FMaskTarget> marginTarget_;
  std::unique_ptr<FMaskTarget> edgeTarget_;
  // The pixels of the zones with a margin: the hatch is drawn there only.
  std::vector<FRect> hatchAreas_;
  DWORD painted_ = 0;
};
