/*
 * Splits one or two words into a number and a unit and turns them into a distance, leaving the
 * radius at -1 from the first check that fails.
 */
#include "notam/notam_radius.h"

#include <cctype>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_distance.h"
#include "messages/str_numeric.h"
#include "messages/str_search.h"

namespace {

constexpr LONG kFeetUnit = 3;

// The run of letters at the end of the text, which the text loses.
CString TakeTrailingLetters(CString& text) {
  int start = text.GetLength();
  while (start > 0 && std::isalpha(static_cast<unsigned char>(text[start - 1]))) --start;
  const CString letters = text.Mid(start);
  text = text.Left(start);
  return letters;
}

}  // namespace

FNotamRadius::FNotamRadius(const CString& firstWord, const CString& secondWord, BOOL attached) {
  CString number;
  CString unit;
  if (attached && StrLastIsAlpha(firstWord)) {
    number = firstWord;
    fromFirstWord_ = 1;
  } else if (!attached && !secondWord.IsEmpty() && !StrIsLetters(secondWord)) {
    number = secondWord;
  }
  // Unattached "5" "KM" comes here and gives 5 and KM. Unattached "RADIUS" "5NM" has its number in
  // the second word, which is then split into 5 and NM.
  if (number.IsEmpty()) {
    number = firstWord;
    unit = secondWord;
    fromFirstWord_ = 1;
  } else {
    unit = TakeTrailingLetters(number);
  }
  if (!StrIsNumeric(number, false)) return;
  static const FDistanceUnits units;
  const LONG code = units.FindIdByName(unit, TRUE);
  // Unknown units and feet leave the radius at -1, though fromFirstWord_ may already be 1.
  if (code == 0 || code == kFeetUnit) return;
  const FAirspaceDistance distance(number + "," + unit);
  if (distance.GetMessageId() == 0) radius_ = distance.GetValue();
}
