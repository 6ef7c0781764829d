/*
 * Builds the name one character at a time from date, maker, serial and flight number, then lowers
 * the case and adds the extension.
 */
#include "import/igc_short_file_name.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/date.h"
#include "foundation/paths.h"
#include "messages/str_edit.h"

namespace {

constexpr char kIgcNameDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A number past the table takes its last digit, so names never read outside it.
char IgcNameDigit(int n) { return kIgcNameDigits[std::clamp(n, 0, 35)]; }

// The copy gives atoi the terminator a view may lack; empty text yields 0.
int IgcDatePart(const CString& text) { return std::atoi(std::string(text.view()).c_str()); }

}  // namespace

CString IgcShortFileName(const FDate& date, char maker, const CString& serial, int flightNumber) {
  CString name;
  const CString year = date.IsDefined() ? date.GetYearText(FALSE) : CString();
  // An undefined date gives 000 for year, month and day.
  name += year.IsEmpty() ? '0' : year[year.GetLength() - 1];
  // December is 12 and so C, later lowered to c.
  name += IgcNameDigit(date.IsDefined() ? IgcDatePart(date.GetMonthText(FALSE)) : 0);
  name += IgcNameDigit(date.IsDefined() ? IgcDatePart(date.GetDayText(FALSE)) : 0);
  name += maker;
  name += serial;
  name += IgcNameDigit(flightNumber);
  return PathAddTypeExtension(StrLower(name), 4);
}
