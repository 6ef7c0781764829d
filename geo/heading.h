#pragma once
// FHeading: a heading in degrees clockwise from north, made from a mathematical angle
// (radians counter-clockwise from east). Pi is taken as 3.1415926535, so north gives just
// under 360 rather than 0.
#include "foundation/decimal.h"

class FHeading : public FDecimal {
 public:
  FHeading(double angle, LONG state, const CString& text, const CString& picture);

  // The value by its picture; a non-empty picture replaces the value's own for good. With the
  // degree sign asked, "°" follows a non-empty text.
  virtual CString GetHeadingText(const CString& picture, BOOL withDegreeSign);
};
