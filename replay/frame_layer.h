#pragma once
// FFrameLayer: the outline, in white, of the area the main map window shows, drawn on another
// map window from the extent the document stores whenever the main map scrolls or zooms.
#include "map/oro_layer.h"
#include "replay/string_ids.h"

class FFrameLayer : public ROroLayer {
 public:
  static constexpr LONG kLayerId = kIdsMasterFrame;
  static constexpr COLORREF kOutline = RGB(255, 255, 255);

  explicit FFrameLayer(ROroWindow* window);

  // The four edges of the stored extent; nothing without one.
  int DrawFeatures(ROroContext* context, const FRect& pixels) override;
  // Hint 6 (the main map's extent changed) redraws the layer; others leave it alone.
  DWORD OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) override;
};
