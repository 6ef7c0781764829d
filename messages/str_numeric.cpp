/*
 * Accepts a text in one pass, after an optional sign, by counting points and refusing other
 * non-digits.
 */
#include "messages/str_numeric.h"

#include <string_view>

#include "messages/str_search.h"

bool StrIsNumeric(const CString& text, bool commaAsPoint) {
  std::string_view rest = text.view();
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) rest.remove_prefix(1);
  if (rest.empty()) return false;
  int points = 0;
  for (const char c : rest) {
    if (c == '.' || (commaAsPoint && c == ','))
      ++points;
    else if (c < '0' || c > '9')
      return false;
  }
  // No digit is required, so "." passes.
  return points <= 1;
}
