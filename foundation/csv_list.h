#pragma once
// FCSVList: one comma-separated line read into a list.
//
// One leading '(' and, independently, one trailing ')' are dropped. Fields are separated by
// ','; two commas in a row give an empty field, a comma at the very end gives none. A field
// that begins with a double quote runs to its closing quote: the quotes go, a doubled quote
// inside stands for one, commas, CR and LF inside are ordinary; an unterminated quote takes
// the rest of the line. Characters between a closing quote and the next comma make a field of
// their own. With trim, unquoted fields and the text before each unquoted field are trimmed;
// the inside of a quoted field is kept, and a blank before an opening quote after a quoted
// field makes that field an unquoted one that keeps its quotes.
//
// FStringList::GetCSVLine writes such a line back.
#include "foundation/string_list.h"

class FCSVList : public FStringList {
 public:
  FCSVList() = default;
  FCSVList(const CString& text, BOOL trim);
  // The string-table text of the id cut at each ',' and trimmed (no bracket stripping).
  static FCSVList FromId(UINT id);
  static FCSVList OfTwo(const CString& a, const CString& b);
  static FCSVList OfThree(const CString& a, const CString& b, const CString& c);
  static FCSVList OfFour(const CString& a, const CString& b, const CString& c, const CString& d);

  // Not empty, and every entry made of the digits 0-9 only.
  BOOL IsAllDigits() const;
};
