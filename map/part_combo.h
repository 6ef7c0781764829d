#pragma once
// FPartCombo: a kind's sample combo whose items are values of one part of the profile (a
// position of the style value, or the filter). Handed the values, it selects the item of its
// part; each item is drawn as the kind's sample with the item put in that part.
#include "ui/vector_sample_combo.h"

template <class Sample>
class FPartCombo : public Sample {
 public:
  // site: of the item errors ("AirClrCmbo:DrwItm").
  FPartCombo(int part, const char* site) : part_(part), site_(site) {}

  void SetSampleValues(const CString& style, const CString& filter) override {
    Sample::SetSampleValues(style, filter);
    this->SelectItemOfPart(part_);
  }
  void DrawItem(LPDRAWITEMSTRUCT item) override { this->DrawPartItem(item, part_, site_); }
  int GetPart() const { return part_; }

 private:
  int part_;
  const char* site_;
};
