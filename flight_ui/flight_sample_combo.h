#pragma once
// FFlightSampleCombo: the flight profile's sample combos; each item is drawn as the legend
// track of the flight layer with the item put into the style. Flights have no filter, so the
// combos keep the style value only.
#include "foundation/dword_list.h"
#include "ui/vector_sample_combo.h"

struct FMapSample;

class FFlightSampleCombo : public FVectorSampleCombo {
 public:
  static constexpr double kMetresPerPixel = 32.0;
  // The offset's flag word: the third line value shifts the second line.
  static constexpr DWORD kOffsetFlags = 0x10000000u;

  void SetSampleValues(const CString& style, const CString& filter) override;
  // The pen is the pair's element 1 at line element 1, the second colour element 0 at line
  // element 0; line element 2 is the offset, the style part the symbol code.
  void DrawValues(CDC* dc, const FRect& sample, const CString& style, const CString& filter) const override;
  static FMapSample GetMapSample(COLORREF pen, int penWidth, COLORREF second, int secondWidth, int third,
                                 int symbolCode);
  void DrawSample(CDC* dc, const FRect& sample, COLORREF pen, int penWidth, COLORREF second, int secondWidth,
                  int third, int symbolCode) const;
};

// The flight symbol codes offered: 16, 32 and 48, the null value -1.
class FFlightSymbolStyles : public FDWORDList {
 public:
  FFlightSymbolStyles();
};
