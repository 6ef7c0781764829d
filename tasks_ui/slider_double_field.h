#pragma once
// CSliderDoubleField: a number set with a horizontal scroll bar. The bar's position is a whole
// number within the field's range, moved by the line and page steps; the value follows it, or
// is set directly and the position rounded to it.
#include "foundation/object.h"
#include "platform/core/cstring.h"

class CSliderDoubleField : public FObject {
 public:
  CSliderDoubleField(int minimum, int maximum, int lineStep, int pageStep);

  // The position is x rounded half away from zero within the range; the value x, or the limit
  // the position was held to.
  void SetValue(double x);
  // The nearest multiple of the line step within the range; the value follows.
  void SetPosition(int position);
  // A scroll bar's code (SB_...) with its thumb position; other codes change nothing.
  void Scroll(UINT code, int thumb);

  double GetValue() const { return value_; }
  int GetPosition() const { return position_; }
  int GetMinimum() const { return minimum_; }
  int GetMaximum() const { return maximum_; }
  int GetLineStep() const { return lineStep_; }
  int GetPageStep() const { return pageStep_; }
  // The value by the picture "99999999990.0".
  CString GetText() const;

 private:
  int Limit(int position) const;

  double value_ = 0;
  int minimum_;
  int maximum_;
  int lineStep_;
  int pageStep_;
  int position_ = 0;
};
