#pragma once
// Blocks of the compiled-in line resources (menus, accelerators): a block starts with a line
// "<kind><TAB><id>" and runs to the next empty line or the end of its file; fields are
// tab-separated, with the escapes of resource texts (\t, \n, \\) undone; '#' starts a comment
// line.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/types.h"

namespace platform {

struct ResourceLine {
  std::vector<std::string> fields;  // never empty
};

// The lines of the first block of that kind and id in the resources below folder ("menus/");
// empty when there is none.
std::vector<ResourceLine> ResourceBlock(std::string_view folder, std::string_view kind, UINT id);

// The first line of a resource text without its end (LF or CR LF); the text loses the line.
std::string_view TakeLine(std::string_view& text);

}  // namespace platform
