#pragma once
// For the tests of the airspace formats: string lists as vectors.
#include <string>
#include <vector>

#include "foundation/string_list.h"

namespace airspace_formats_testing {

inline std::vector<std::string> Strings(const FStringList& list) {
  std::vector<std::string> strings;
  for (POSITION pos = list.GetHeadPosition(); pos;) strings.push_back(list.GetNext(pos).GetString());
  return strings;
}

}  // namespace airspace_formats_testing
