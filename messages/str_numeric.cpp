#include "messages/str_numeric.h"

#include <string>

#include "messages/str_search.h"

bool StrIsNumeric(const CString& text, bool commaAsPoint) {
  std::string copy = text.str();
  if (!copy.empty() && (copy[0] == '+' || copy[0] == '-')) copy.erase(0, 1);
  if (commaAsPoint) {
    for (char& c : copy) {
      if (c == ',') c = '.';
    }
  }
  const std::size_t point = copy.find('.');
  const std::string integer = copy.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : copy.substr(point + 1);
  if (integer.empty() && fraction.empty()) return !copy.empty() && copy[0] == '.';
  return (integer.empty() || StrIsDigits(CString(integer))) && (fraction.empty() || StrIsDigits(CString(fraction)));
}
