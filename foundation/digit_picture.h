#pragma once
// Digit pictures: how the program writes every number it shows, prints and exports.
//
// A picture is made of '9', '0' and '2' positions with at most one meaningful '.': the
// positions after the '.' fix the number of decimals, the ones before it the integer width.
// Each position says what becomes of a zero there: '0' keeps it, '9' drops it, '2' turns it
// into a blank. Zeros are suppressed from the outside in (trailing decimals from the right,
// leading integer digits from the left) and suppression stops at the first significant digit
// or the first '0' position. "99999999990.0999999999999999" writes a number with as many
// decimals as it needs (2.0 is "2.0", 2.5 is "2.5"); "9990" an integer ("0" for zero); "2220"
// an integer right-aligned in four columns; "00" two fixed digits.
//
// A number never loses a significant digit to its picture, nor has one overwritten by its
// sign: a number too wide for the picture is widened (12345 with "9990" is "12345", -1234 is
// "-1234"). Numbers that fit come out exactly as the picture says, so a minus may take the
// place of a shown leading zero (-0.004 with "0.00" is "-.00").
#include <string>

#include "platform/core/cstring.h"

// The picture of plain integers and the general one of doubles.
extern const char kIntegerPicture[];  // "9999999990"
extern const char kDecimalPicture[];  // "99999999990.0999999999999999"

// Where the engine met a picture character other than '9', '0' and '2': the site of the
// logic error to report and the texts its detail shows (picture, what was left of it in the
// integer loop, the text built so far, which is also the result).
struct FPictureFault {
  const char* site = nullptr;  // "Dec:GetStr:E001" (decimals) or "Dec:GetStr:E002" (integer part)
  std::string picture;
  std::string remaining;
  std::string text;
};

// value formatted by picture. An empty picture gives an empty text. A foreign character in a
// position the suppression reaches stops the formatting: fault (when given) is filled and the
// text built so far is returned.
CString FormatByPicture(double value, const CString& picture, FPictureFault* fault = nullptr);
