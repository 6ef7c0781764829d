#pragma once
// FTaskSampleCombo: the task profile's sample combos; each item is drawn as a three-point sample
// task whose turn-point zone spans the sample's height.
#include "ui/vector_sample_combo.h"

struct FMapSample;

class FTaskSampleCombo : public FVectorSampleCombo {
 public:
  // Colours and widths of the style's elements 1 and 0 (the colour pair's second first).
  void DrawValues(CDC* dc, const FRect& sample, const CString& style, const CString& filter) const override;
  // Metres per pixel that make the task's turn-point zone as high as the sample.
  static double GetMetresPerPixel(LONG sampleHeight);

  // The sample's bitmap scale, layer and the look pushed for it.
  static FMapSample GetMapSample(LONG sampleHeight, COLORREF colourA, int widthA, COLORREF colourB, int widthB,
                                 const CString& filter);
  void DrawSample(CDC* dc, const FRect& sample, COLORREF colourA, int widthA, COLORREF colourB, int widthB,
                  const CString& filter) const;
};
