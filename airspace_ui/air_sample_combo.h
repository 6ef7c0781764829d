#pragma once
// FAirSampleCombo: the airspace profile's sample combos; each item is drawn as a sample zone of
// the airspace layer with the item put into the profile.
#include "ui/vector_sample_combo.h"

struct FMapSample;

class FAirSampleCombo : public FVectorSampleCombo {
 public:
  // Colours and widths of the style's elements 1 and 0 (the colour pair's second first).
  void DrawValues(CDC* dc, const FRect& sample, const CString& style, const CString& filter) const override;
  static constexpr double kMetresPerPixel = 128.0;

  // The sample's bitmap scale, layer and the look pushed for it.
  static FMapSample GetMapSample(COLORREF second, int lineSecond, COLORREF first, int lineFirst, int shading,
                                 const CString& filter);
  // The zone in the second colour over the first, with the line elements 1 and 0 as widths.
  void DrawSample(CDC* dc, const FRect& sample, COLORREF second, int lineSecond, COLORREF first, int lineFirst,
                  int shading, const CString& filter) const;
};
