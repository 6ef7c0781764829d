/*
 * Keeps a whole-number scroll position and a double value in step within one range. Scroll codes
 * pass through SetPosition, which snaps to the line step and overwrites the value, while SetValue
 * can keep a fraction that the position cannot show.
 */
#include "tasks_ui/slider_double_field.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/digit_picture.h"
#include "platform/win/scroll_codes.h"

CSliderDoubleField::CSliderDoubleField(int minimum, int maximum, int lineStep, int pageStep)
    : minimum_(minimum), maximum_(maximum), lineStep_(lineStep), pageStep_(pageStep) {}

int CSliderDoubleField::Limit(int position) const { return std::clamp(position, minimum_, maximum_); }

void CSliderDoubleField::SetValue(double x) {
  const double rounded = std::round(x);
  const int whole = rounded >= maximum_ ? maximum_ : rounded <= minimum_ ? minimum_ : static_cast<int>(rounded);
  position_ = Limit(whole);
  // In a range of 0 to 100, 45.4 gives position 45 and keeps 45.4, while 120 gives 100 for both.
  value_ = position_ == static_cast<int>(rounded) ? x : position_;
}

void CSliderDoubleField::SetPosition(int position) {
  int rounded = position;
  if (lineStep_ > 1) {
    const int magnitude = std::abs(position);
    const int remainder = magnitude % lineStep_;
    int multiple = magnitude - remainder;
    // With a line step of 5, 12 leaves 2 and drops to 10, while 13 leaves 3 and rises to 15.
    // Working on the magnitude makes -13 mirror this as -15.
    if (remainder >= (lineStep_ + 1) / 2) multiple += lineStep_;
    rounded = position < 0 ? -multiple : multiple;
  }
  position_ = Limit(rounded);
  value_ = position_;
}

void CSliderDoubleField::Scroll(UINT code, int thumb) {
  switch (code) {
    case SB_LINEUP:
      return SetPosition(position_ - lineStep_);
    case SB_LINEDOWN:
      return SetPosition(position_ + lineStep_);
    case SB_PAGEUP:
      return SetPosition(position_ - pageStep_);
    case SB_PAGEDOWN:
      return SetPosition(position_ + pageStep_);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      return SetPosition(thumb);
    case SB_TOP:
      return SetPosition(minimum_);
    case SB_BOTTOM:
      return SetPosition(maximum_);
    default:
      return;
  }
}

CString CSliderDoubleField::GetText() const { return FormatByPicture(value_, "99999999990.0"); }
