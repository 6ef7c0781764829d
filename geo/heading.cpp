/*
 * Turns mathematical angles into compass headings and formats them as text.
 */
#include "geo/heading.h"

#include <cmath>

namespace {
constexpr double kHeadingPi = 3.1415926535;
}

// The 450 is the quarter turn from east to north plus a full turn, which keeps ordinary angles
// positive for fmod: 0 gives 90, pi about 270.
FHeading::FHeading(double angle, LONG state, const CString& text, const CString& picture)
    : FDecimal(std::fmod(450.0 - angle * 180.0 / kHeadingPi, 360.0), state, text, picture) {}

CString FHeading::GetHeadingText(const CString& picture, BOOL withDegreeSign) {
  if (!picture.IsEmpty()) SetPicture(picture);
  CString text = GetString(GetPicture());
  if (withDegreeSign && !text.IsEmpty()) text += "\xC2\xB0";
  return text;
}
