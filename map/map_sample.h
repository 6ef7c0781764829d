#pragma once
// One map sample of a style combo item: a map bitmap of the sample rectangle about the grid
// point (0, 0), the kind's sample layer in it, drawn through a fresh map context with flag word
// 0x40 and the look pushed, and copied onto the item's DC. Bitmap, layer and context last for
// the one item; nothing is cached.
#include <functional>

#include "foundation/rect.h"
#include "platform/core/types.h"

class CDC;
class ROroBitmap;
class ROroContext;
class ROroLayer;

struct FMapSample {
  double metresPerPixel = 0.0;
  // The system error reported when the sample layer cannot be made and added.
  const char* site = nullptr;
  // The string id of the image report's name ("REPORTS,Image,0,combos").
  UINT reportNameId = 0;
  std::function<ROroLayer*(ROroBitmap& bitmap, const FRect& pixels)> makeLayer;
  std::function<void(ROroContext& context)> pushLook;
};

// FALSE (reported at the sample's site) when the bitmap or the layer could not be made.
BOOL DrawMapSample(CDC* dc, const FRect& sample, const FMapSample& kind);
