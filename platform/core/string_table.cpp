/*
 * Turns the embedded string files into one id-to-text table and serves CString::LoadString from
 * it. ParseStringTable reads one file, using ParseId and UnescapeResourceText on each line;
 * CompiledTable merges the files under strings/ on first use and keeps both the texts and the
 * problems found. Lookups afterwards only read that table.
 */
#include "platform/core/string_table.h"

#include <charconv>
#include <unordered_map>

#include "platform/core/cstring.h"
#include "platform/core/embedded_resources.h"
#include "platform/core/resource_lines.h"

namespace platform {

namespace {

// The digit check rejects signs and spaces, and from_chars then rejects values too large for UINT,
// such as 4294967296.
bool ParseId(std::string_view text, UINT* id) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsAsciiDigit(static_cast<unsigned char>(c))) return false;
  }
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *id);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// problem must not be null; it keeps the first problem and is never cleared here.
std::string UnescapeResourceText(std::string_view text, std::string* problem) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A backslash at the very end reads as NUL here and so counts as an unknown escape.
    char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (next == 'n') {
      out += '\n';
    } else if (next == 't') {
      out += '\t';
    } else if (next == '\\') {
      out += '\\';
    } else {
      // Only the backslash is consumed; the next pass copies the character after it, so an unknown
      // escape comes out unchanged.
      out += '\\';
      if (problem->empty()) *problem = "unknown escape";
      continue;
    }
    ++i;
  }
  return out;
}

namespace {

struct Table {
  std::unordered_map<UINT, std::string> texts;
  std::vector<std::string> problems;
};

const Table& CompiledTable() {
  // Built once, on the first call, and constant from then on, so pointers into texts stay valid
  // while the table lives.
  static const Table table = [] {
    Table t;
    std::unordered_map<UINT, std::string> origin;
    for (const EmbeddedResource* r = EmbeddedResources(); r->name; ++r) {
      std::string_view name(r->name);
      if (!name.starts_with("strings/") || !name.ends_with(".txt")) continue;
      std::vector<std::string> problems;
      std::string_view data(reinterpret_cast<const char*>(r->data), r->size);
      for (StringTableEntry& e : ParseStringTable(data, &problems)) {
        // emplace leaves a present id alone, so the first text wins and the repeat is reported
        // with the file that gave it.
        auto [it, added] = t.texts.emplace(e.id, std::move(e.text));
        if (added) {
          origin.emplace(e.id, std::string(name));
        } else {
          problems.push_back("id " + std::to_string(e.id) + " is also in " + origin[e.id]);
        }
      }
      for (const std::string& p : problems) t.problems.push_back(std::string(name) + ": " + p);
    }
    return t;
  }();
  return table;
}

}  // namespace

std::vector<StringTableEntry> ParseStringTable(std::string_view data, std::vector<std::string>* problems) {
  std::vector<StringTableEntry> entries;
  // Drops a UTF-8 byte order mark, which would otherwise become part of the first line and spoil
  // its id or comment sign.
  if (data.starts_with("\xEF\xBB\xBF")) data.remove_prefix(3);
  int number = 0;
  while (!data.empty()) {
    std::string_view line = TakeLine(data);
    // Counted before comments and empty lines are skipped, so reported numbers match the file.
    ++number;
    if (line.empty() || line.front() == '#') continue;

    std::string problem;
    std::size_t tab = line.find('\t');
    StringTableEntry entry;
    if (tab == std::string_view::npos) {
      problem = "no tab after the id";
    } else if (!ParseId(line.substr(0, tab), &entry.id)) {
      problem = "the id is not a 32-bit number";
    } else {
      entry.text = UnescapeResourceText(line.substr(tab + 1), &problem);
      if (entry.text.empty()) problem = "empty text";
    }
    // An unknown escape is reported but its entry kept; other problems lose the entry. The
    // comparison depends on the exact wording set in UnescapeResourceText.
    if (problem.empty() || problem == "unknown escape") entries.push_back(std::move(entry));
    if (!problem.empty() && problems) problems->push_back("line " + std::to_string(number) + ": " + problem);
  }
  return entries;
}

const std::string* LookUpString(UINT id) {
  const auto& texts = CompiledTable().texts;
  auto it = texts.find(id);
  return it == texts.end() ? nullptr : &it->second;
}

std::vector<std::string> StringTableProblems() { return CompiledTable().problems; }

}  // namespace platform

// An unknown id leaves the string empty rather than with its old text.
BOOL CString::LoadString(UINT id) {
  const std::string* text = platform::LookUpString(id);
  if (!text) {
    Empty();
    return FALSE;
  }
  *this = CString(*text);
  return TRUE;
}
