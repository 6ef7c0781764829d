#include "charts/first_chart_sources.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "foundation/string_list.h"
#include "platform/core/text_format.h"
#include "storage/folders.h"
#include "storage/text_file.h"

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
BOOL ReadNumber(const CString& word, double& value) {
  const std::string text(word.GetString());
  if (text.empty() || !NumberCharacters(text, false)) return FALSE;
  value = platform::ParseDouble(text);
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

}  // namespace

BOOL ReadSources(const CString& path, Sources& sources) {
  if (!PathExists(path)) return FALSE;
  // Line by line as read: the world's sources are a hundred thousand lines, not worth a list.
  FTextFile file(path, 8190);
  if (!file.OpenForReading()) return FALSE;
  SourceShape* shape = nullptr;
  for (CString line; file.ReadNonBlankLine(line, FALSE);) {
    if (line.IsEmpty() || line[0] == '#') continue;
    double x = 0;
    double y = 0;
    // Nearly every line is a point, "x y": read without splitting it into a list of words.
    if (shape && ReadPoint(line.GetString(), x, y)) {
      shape->points.push_back(SourcePoint{x, y});
      continue;
    }
    const FStringList words = FStringList::SplitAtChar(line, ' ', TRUE);
    const CString first = words.GetAt(0);
    if (first == "polygon" || first == "line") {
      if (words.GetCount() != 2) return FALSE;
      sources.shapes.push_back(SourceShape{words.GetAt(1), first == "polygon", {}});
      shape = &sources.shapes.back();
    } else if (first == "place") {
      double population = 0;
      if (words.GetCount() < 5 || !ReadNumber(words.GetAt(1), population) || !ReadNumber(words.GetAt(2), x) ||
          !ReadNumber(words.GetAt(3), y))
        return FALSE;
      CString name = words.GetAt(4);
      for (int w = 5; w < static_cast<int>(words.GetCount()); ++w) name += " " + words.GetAt(w);
      sources.places.push_back(SourcePlace{static_cast<long long>(population), FGeoPoint(y, x), name});
    } else {
      if (!shape || words.GetCount() != 2 || !ReadNumber(words.GetAt(0), x) || !ReadNumber(words.GetAt(1), y))
        return FALSE;
      shape->points.push_back(SourcePoint{x, y});
    }
  }
  return TRUE;
}

}  // namespace first_chart
