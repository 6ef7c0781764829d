#pragma once
// FAirSampleCombo: the airspace profile's sample combos; each item is drawn as a sample zone of
// the airspace layer with the item put into the profile.
#include "map/map_sample.h"
#include "ui/vector_sample_combo.h"

class FAirSampleCombo : public FVectorSampleCombo {
 public:
  // A part combo's item: the stored values with the item's text in the part, drawn as a sample
  // and framed; the item errors at the site ("AirClrCmbo:DrwItm").
  void DrawPartItem(const DRAWITEMSTRUCT* item, int part, const char* site) const;
  static constexpr double kMetresPerPixel = 128.0;

  // The sample's bitmap scale, layer and the look pushed for it.
  static FMapSample GetMapSample(COLORREF second, int lineSecond, COLORREF first, int lineFirst, int shading,
                                 const CString& filter);
  // The zone in the second colour over the first, with the line elements 1 and 0 as widths.
  void DrawSample(CDC* dc, const FRect& sample, COLORREF second, int lineSecond, COLORREF first, int lineFirst,
                  int shading, const CString& filter) const;
};
