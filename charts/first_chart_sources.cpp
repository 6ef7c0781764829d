#include "charts/first_chart_sources.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/file.h"
#include "foundation/folders.h"
#include "foundation/string_list.h"
#include "platform/core/text_format.h"

namespace first_chart {

namespace {

// Only signs, points and digits (and blanks where allowed): tested a character at a time, as
// the world's sources are some 80,000 lines.
bool NumberCharacters(std::string_view text, bool blanks) {
  return std::ranges::all_of(text, [blanks](char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || (blanks && c == ' ');
  });
}

// A number of the whole word, or FALSE.
BOOL ReadNumber(std::string_view word, double& value) {
  if (word.empty() || !NumberCharacters(word, false)) return FALSE;
  value = platform::ParseDouble(word);
  return TRUE;
}

// Two numbers and the one blank between them, or FALSE (other lines take the general way).
BOOL ReadPoint(std::string_view line, double& x, double& y) {
  const std::size_t blank = line.find(' ');
  if (blank == 0 || blank == std::string_view::npos || blank + 1 == line.size() || !NumberCharacters(line, true) ||
      line.find(' ', blank + 1) != std::string_view::npos)
    return FALSE;
  x = platform::ParseDouble(line.substr(0, blank));
  y = platform::ParseDouble(line.substr(blank + 1));
  return TRUE;
}

// The whole file at once: the world's sources are a hundred thousand lines, each read from
// the file and copied into a line of its own otherwise.
BOOL ReadBytes(const CString& path, std::string& bytes) {
  FFile file(path);
  if (!file.OpenForReading()) return FALSE;
  const LONGLONG length = file.GetLength();
  if (length < 0 || length > std::numeric_limits<int>::max()) return FALSE;
  bytes.resize(static_cast<std::size_t>(length));
  return file.Read(bytes.data(), static_cast<int>(length));
}

// Only blanks of any kind, as a text file's reader passes over.
bool Blank(std::string_view line) {
  return std::ranges::all_of(line, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// The line's words as SplitAtChar parts them at blanks. Words parted by single blanks, with no
// quote or other blank, are parted in place (a shape's or a place's line nearly always); any
// other line goes the general way, its words kept in the store.
void Words(std::string_view line, std::vector<std::string>& store, std::vector<std::string_view>& words) {
  words.clear();
  const bool plain = line.front() != ' ' && line.back() != ' ' && line.find("  ") == std::string_view::npos &&
                     std::ranges::none_of(line, [](char c) { return c == '"' || (c != ' ' && platform::IsAsciiSpace(c)); });
  if (plain) {
    for (std::size_t at = 0;;) {
      const std::size_t blank = line.find(' ', at);
      words.push_back(line.substr(at, blank == std::string_view::npos ? blank : blank - at));
      if (blank == std::string_view::npos) return;
      at = blank + 1;
    }
  }
  const FStringList list = FStringList::SplitAtChar(CString(line), ' ', TRUE);
  store.clear();
  for (POSITION at = list.GetHeadPosition(); at;) store.push_back(list.GetNext(at).str());
  for (const std::string& word : store) words.push_back(word);
}
}  // namespace

BOOL ReadSources(const CString& path, Sources& sources) {
  if (!PathExists(path)) return FALSE;
  std::string bytes;
  if (!ReadBytes(path, bytes)) return FALSE;
  SourceShape* shape = nullptr;
  std::vector<std::string> store;
  std::vector<std::string_view> words;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string_view text(bytes.data() + start, end - start);
    start = end + 1;
    // A CR before the line's end is the end's, as a text file's reader takes it.
    if (end < bytes.size() && !text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.empty() || text[0] == '#' || Blank(text)) continue;
    double x = 0;
    double y = 0;
    // Nearly every line is a point, "x y": read without splitting it into a list of words.
    if (shape && ReadPoint(text, x, y)) {
      shape->points.push_back(SourcePoint{x, y});
      continue;
    }
    Words(text, store, words);
    const std::string_view first = words.empty() ? std::string_view() : words[0];
    if (first == "polygon" || first == "line") {
      if (words.size() != 2) return FALSE;
      sources.shapes.push_back(SourceShape{CString(words[1]), first == "polygon", {}});
      shape = &sources.shapes.back();
    } else if (first == "place") {
      double population = 0;
      if (words.size() < 5 || !ReadNumber(words[1], population) || !ReadNumber(words[2], x) || !ReadNumber(words[3], y))
        return FALSE;
      std::string name(words[4]);
      for (std::size_t w = 5; w < words.size(); ++w) name.append(" ").append(words[w]);
      sources.places.push_back(SourcePlace{static_cast<long long>(population), FGeoPoint(y, x), CString(std::move(name))});
    } else {
      if (!shape || words.size() != 2 || !ReadNumber(words[0], x) || !ReadNumber(words[1], y)) return FALSE;
      shape->points.push_back(SourcePoint{x, y});
    }
  }
  return TRUE;
}

}  // namespace first_chart
