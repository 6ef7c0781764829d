#pragma once
// FTaskSampleCombo: the task profile's sample combos; each item is drawn as a three-point sample
// task whose turn-point zone spans the sample's height.
#include "map/map_sample.h"
#include "ui/vector_sample_combo.h"

class FTaskSampleCombo : public FVectorSampleCombo {
 public:
  // A part combo's item: the stored values with the item's text in the part, drawn as a sample
  // and framed; the item errors at the site ("AirClrCmbo:DrwItm").
  void DrawPartItem(const DRAWITEMSTRUCT* item, int part, const char* site) const;
  // Metres per pixel that make the task's turn-point zone as high as the sample.
  static double GetMetresPerPixel(LONG sampleHeight);

  // The sample's bitmap scale, layer and the look pushed for it.
  static FMapSample GetMapSample(LONG sampleHeight, COLORREF colourA, int widthA, COLORREF colourB, int widthB,
                                 const CString& filter);
  void DrawSample(CDC* dc, const FRect& sample, COLORREF colourA, int widthA, COLORREF colourB, int widthB,
                  const CString& filter) const;
};
