/*
 * Turns a limit, given as a flight level number or as item text, into the short form handed to the
 * base class, such as "SFC", "UNLTD" or "6500,ALT". Each constructor sorts its input and passes
 * what it can read to Take, which loads and validates the base level. Other input skips Take and
 * sets readMessageId_, which GetMessageId prefers to the base class's own message.
 */
#include "notam/notam_level.h"

#include "airspace/string_ids.h"
#include "messages/str_build.h"
#include "messages/str_prefix.h"
#include "messages/str_search.h"
#include "notam/string_ids.h"

namespace {

// Feet beyond any airspace; a longer run of digits is no level and would overflow.
constexpr int kMostDigits = 6;

// Flight levels beyond this are no level and their feet would overflow.
constexpr int kHighestFlightLevel = 9999;

bool IsLevelNumber(const CString& text) { return StrIsDigits(text) && text.GetLength() <= kMostDigits; }

}  // namespace

FNotamLevel::FNotamLevel(int flightLevel) {
  if (flightLevel == 0) {
    Take("SFC");
  } else if (flightLevel == 999) {
    Take("UNLTD");
  } else if (flightLevel < 0 || flightLevel > kHighestFlightLevel) {
    // No text came in, so the number itself becomes the argument of the message.
    text_.Format("%d", flightLevel);
    readMessageId_ = kIdsLevelInvalidValue;
  } else {
    CString text;
    // Level 65 gives "6500,ALT"; the highest, 9999, gives 999900 feet, still six digits.
    text.Format("%d,ALT", flightLevel * 100);
    Take(text);
  }
}

FNotamLevel::FNotamLevel(const CString& text) : text_(text) {
  CString level = text;
  level.Trim();
  if (StrStartsWith(level, "SFC", false, "") || StrStartsWith(level, "GND", false, "")) {
    Take("SFC");
    return;
  }
  if (StrStartsWith(level, "UNL", false, "")) {
    Take("UNLTD");
    return;
  }
  if (StrStartsWith(level, "FL", false, "")) {
    CString number = level.Mid(2);
    number.Trim();
    if (!IsLevelNumber(number)) {
      readMessageId_ = kIdsLevelInvalidValue;
      return;
    }
    Take(number + ",FL");
    return;
  }
  const int feet = level.Find("FT");
  CString number = feet < 0 ? level : level.Left(feet);
  // The 2 skips "FT", so "2000FT AMSL" gives "2000" and "AMSL". A bare "2000" has an empty
  // qualifier and ends below as an unknown one.
  CString qualifier = feet < 0 ? CString() : level.Mid(feet + 2);
  number.Trim();
  qualifier.Trim();
  if (!IsLevelNumber(number)) {
    readMessageId_ = kIdsLevelInvalidValue;
  } else if (qualifier == "AMSL") {
    Take(number + ",ALT");
  } else if (qualifier == "AGL") {
    Take(number + ",AAL");
  } else {
    readMessageId_ = kIdsLevelUnknownQualifier;
  }
}

void FNotamLevel::Take(const CString& levelText) {
  // Assigns the base part only, so text_ and readMessageId_ keep their values.
  FAirspaceLevel::operator=(FAirspaceLevel(levelText, 0));
  Validate();
}

CString FNotamLevel::GetMessage() const {
  const LONG id = GetMessageId();
  return id ? StrFormatId1(static_cast<UINT>(id), text_) : CString();
}
