#pragma once
// PWaypointFeature: one waypoint on the waypoint layer, a symbol chosen by its type letters and
// the layer's filter with its label beside it. Turn points draw their symbol and label in the
// feature pass; airfields and landing places draw their symbol in the shading pass (under every
// label) and only their label here. A waypoint the task layer shows as a turn point is left to
// that layer unless highlighted.
#include "map/waypoint_feature.h"

class PWaypointFeature : public FWaypointFeature {
 public:
  // Letters of each kind of waypoint.
  static constexpr const char* kTurnPointLetters = "TtSsFf";
  static constexpr const char* kAirfieldLetters = "ADHhYyZ";
  static constexpr const char* kLandingLetters = "LXz2";
  // The layer's images.
  static constexpr LONG kImageTurnPoint = 1;
  static constexpr LONG kImageAirfield = 3;
  static constexpr LONG kImageLanding = 5;
  static constexpr LONG kImageCollectRing = 7;

  // "T" is appended to type letters of no known kind.
  PWaypointFeature(ROroLayer* layer, const FWaypoint& waypoint, const CString& typeText);

  const CString& GetTypeText() const { return typeText_; }

  // Shown (scaled) only when the context's filter is empty or shares a letter with the type.
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawSelected(ROroContext* context, const FRect& pixels) override;
  void DrawHighlighted(ROroContext* context) override;
  // 0 without a context or symbol, else 1.
  int DrawShading(ROroContext* context, const FRect& pixels) override;
  // The task layer is shown in the same layer list and the task has this label as a turn point.
  BOOL IsTaskPoint() const;

 private:
  BOOL IsLayerHidden() const;
  // The kind whose letters both the type and the context's filter hold.
  BOOL Is(const ROroContext* context, const char* letters) const;

  CString typeText_;
};

// Whether the text holds any of the letters.
BOOL HoldsAnyOf(const CString& text, const char* letters);
