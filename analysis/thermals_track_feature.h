#pragma once
// FThermalsTrackFeature: the thermals of a flight as a child of its flight feature, put at the
// head of the children: one FThermalFeature per result of the flight's thermal analysis that
// lies on the track the flight feature shows. A new analysis (hint 35) rebuilds them, a
// dropped one (hint 34) takes them away.
#include "flight_ui/track_feature.h"

class FThermalFeature;

class FThermalsTrackFeature : public FTrackFeature {
 public:
  FThermalsTrackFeature(ROroLayer* layer, FFlightFeature* flightFeature);

  void BuildThermalFeatures();
  // Not while "Thermals" (1095) is hidden, a map tool is active or the scale is too small.
  BOOL IsVisible(ROroContext* context) const;
  int DrawShading(ROroContext* context, const FRect& pixels) override;
  ROroFeature* FindFeatureOfResult(const FThermalResult* result) override;
  ROroFeature* FeatureAt(ROroContext* context, const FPoint& pixel) override;
  // The nearest visible child under the point that beats best (negative: none yet), which it
  // updates; an earlier child wins a tie.
  FThermalFeature* HitTest(ROroContext* context, LONG& best, const FPoint& pixel);
  void OnThermalsChanged(ROroContext* context, LPARAM hint) override;
  void OnThermalsHint(LPARAM hint) override;
  int GetThermalCount() const { return static_cast<int>(children_.GetCount()); }
};
