#pragma once
// FTaskSampleCombo: the task profile's sample combos; each item is drawn as a three-point sample
// task whose turn-point zone spans the sample's height.
#include "ui/vector_sample_combo.h"

class FTaskSampleCombo : public FVectorSampleCombo {
 public:
  // Metres per pixel that make the task's turn-point zone as high as the sample.
  static double GetMetresPerPixel(LONG sampleHeight);

  void DrawSample(CDC* dc, const FRect& sample, COLORREF colourA, int widthA, COLORREF colourB, int widthB,
                  const CString& filter) const;
};
