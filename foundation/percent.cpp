/*
 * Works out the percentage once, at construction; both text methods take the base class's text for
 * it and add the sign.
 */
#include "foundation/percent.h"

FPercent::FPercent(double part, double whole) : FDecimal(0.0, 0, CString(), kDecimalPicture) {
  if (whole == 0) {
    State = kValueUndefined;
  } else {
    // Part 1 of whole 8 gives 12.5.
    Value = part * 100 / whole;
  }
  Picture = "99990";
}

CString FPercent::GetString(const CString& picture) const {
  CString text = FDecimal::GetString(picture);
  if (!text.IsEmpty()) text += '%';
  return text;
}

CString FPercent::GetStringInUnits(const CString&, const CString& picture, BOOL appendLabel) {
  if (!picture.IsEmpty()) Picture = picture;
  CString text = FDecimal::GetString(Picture);
  if (!text.IsEmpty() && appendLabel) text += '%';
  return text;
}
