#pragma once
// The program's string table: every resources/strings/*.txt compiled into the program, one
// text per 32-bit id (format in docs/resources.md).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/types.h"

namespace platform {

struct StringTableEntry {
  UINT id = 0;
  std::string text;
};

// Parses one string-table file. Lines that cannot be read are skipped; each is described in
// problems (when given) as "line N: what".
std::vector<StringTableEntry> ParseStringTable(std::string_view data, std::vector<std::string>* problems = nullptr);

// Undoes the escapes of resource texts: \n, \t and \\. An unknown escape is kept as written and
// named in problem (when it is empty).
std::string UnescapeResourceText(std::string_view text, std::string* problem);

// The text of an id, or null when the table has none. The text lives as long as the program.
const std::string* LookUpString(UINT id);

// What is wrong with the compiled-in table: unreadable lines and ids given twice, each as
// "strings/NN_name.txt: ...". Empty for a sound table.
std::vector<std::string> StringTableProblems();

}  // namespace platform
