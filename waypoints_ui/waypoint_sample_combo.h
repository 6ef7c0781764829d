#pragma once
// FWptSampleCombo: the waypoint profile's sample combos; each item is drawn as the sample
// waypoints of the waypoint layer with the item put into the profile.
#include "ui/vector_sample_combo.h"

struct FMapSample;

class FWptSampleCombo : public FVectorSampleCombo {
 public:
  static constexpr double kMetresPerPixel = 64.0;

  // The pen is the pair's element 1, the second colour element 0.
  void DrawValues(CDC* dc, const FRect& sample, const CString& style, const CString& filter) const override;
  static FMapSample GetMapSample(COLORREF pen, COLORREF second, const CString& filter);
  void DrawSample(CDC* dc, const FRect& sample, COLORREF pen, COLORREF second, const CString& filter) const;
};
