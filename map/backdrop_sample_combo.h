#pragma once
// FBkdropSampleCombo: the backdrop profile's sample combos. A sample is a land shape in the
// scheme's sea, coast and land colours and, when the filter shows texts, the words
// "place names" as the backdrop draws a town's name.
#include "ui/vector_sample_combo.h"

class FBkdropSampleCombo : public FVectorSampleCombo {
 public:
  static constexpr LONG kSeaSublayer = 0x50014;
  static constexpr LONG kCoastSublayer = 0x65003C;
  static constexpr LONG kLandSublayer = 0x640014;
  static constexpr LONG kTownTextSublayer = 0x6503E8;
  static constexpr LONG kLandShape = 10;
  static constexpr LONG kTextSize = 12;

  // Part 0 of the stored style.
  CString GetScheme() const;
  void DrawValues(CDC* dc, const FRect& sample, const CString& style, const CString& filter) const override;
  // Nothing without a DC; without the land shape or a map font the logic errors
  // "BkdrpSmplCmbo:DrwSmpl:E001" / "E002" (no text then).
  void DrawSample(CDC* dc, const FRect& sample, const CString& scheme, const CString& filter) const;
};
