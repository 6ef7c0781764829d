#pragma once
// Date pictures: a picture such as "dd/mm/yyyy" read into a list of items whose ids say what
// each piece reads or writes. Specifiers match without regard to case; where two start at the
// same place the longer wins ("dd" over "d", "mon" over "m", "yyyy" over "yy"); everything
// else is literal text.
//
// A one-or-two-digit field ("d", "m") needs something to end it, so it must follow a literal,
// "mon" or the start, and no fixed-width field may follow it: "dmmyy" is faulty, "ddmmyyyy"
// is not. A faulty picture's list is the marker (11) followed by one fault (9502, "d" or "m")
// per specifier concerned.
#include "foundation/item_list.h"

enum FDatePieceId : LONG {
  kDateDay = 3,            // "d": one or two digits, no leading zero written
  kDateMonth = 4,          // "m"
  kDateDayTwo = 5,         // "dd"
  kDateMonthTwo = 6,       // "mm"
  kDateYearFour = 7,       // "yyyy"
  kDateYearTwo = 8,        // "yy"
  kDateMonthName = 9,      // "mon": JAN to DEC
  kDateLiteral = 10,       // the name is the text
  kDatePictureFaulty = 11, // head of a faulty picture's list
  kDatePictureFault = 9502 // "trimmed specifier '%1' not correctly delimeted"; the name is "d" or "m"
};

// The specifiers in the order that decides ties.
class FDateSpecifiers : public FItemList {
 public:
  FDateSpecifiers();
};

class FDatePicList : public FItemList {
 public:
  explicit FDatePicList(const CString& picture);
  BOOL IsFaulty() const;
};

// The month names "JAN" to "DEC": the name of month 1 to 12, and the month of a name (any
// case), 0 when none.
CString MonthName(int month);
int MonthOfName(const CString& name);
