#pragma once
// KML written by the writers, wrapped in a document and read back: as the lines in the file, and
// as an independent XML parser sees it (kml_reader.py: "depth|tag|attributes|text" per element,
// or "error ..." for a file that is not well-formed).
#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/chart.h"
#include "foundation/profile_map.h"
#include "foundation/text_file.h"
#include "map/map_document.h"
#include "graphics/application.h"
#include "platform/testing/run_tool.h"

namespace kml_testing {

// The flight document as far as coordinates ask it: its chart, of the projection given.
class ChartOfProjection : public FChart {
 public:
  explicit ChartOfProjection(WORD projection) : FChart("South") { projectionId_ = projection; }
};

class ChartDocument : public ROroDocument {
 public:
  const FChart* GetCurrentChart() const override { return chart; }
  const FChart* chart = nullptr;
};

// A profile of the text, loaded from the path as the application's.
inline void UseProfile(FApplication& app, const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  auto profile = std::make_shared<FProfileMap>();
  ASSERT_TRUE(profile->Load(path.c_str(), FALSE));
  app.SetProfile(profile);
}

// The writes between the document's head and tail, into a new file at the path.
inline void WriteDocument(const std::string& path, const std::function<void(FTextFile*)>& write) {
  FTextFile file(path.c_str(), 0);
  ASSERT_TRUE(file.Create("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  file.WriteLine("<kml xmlns=\"http://earth.google.com/kml/2.0\">", 0);
  file.WriteLine("<Document>", 0);
  write(&file);
  file.WriteLine("</Document>", 0);
  file.WriteLine("</kml>", 0);
  file.Close();
}

inline std::vector<std::string> FileLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The lines from the first one equal to the start up to the first equal to the end, both included.
inline std::vector<std::string> Between(const std::vector<std::string>& lines, const std::string& start,
                                        const std::string& end) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (out.empty() && line != start) continue;
    out.push_back(line);
    if (line == end) break;
  }
  return out;
}

// The comma-separated numbers of a coordinate line, read whatever the locale.
inline std::vector<double> Numbers(const std::string& line) {
  std::vector<double> numbers;
  for (size_t start = 0; start <= line.size();) {
    const size_t comma = std::min(line.find(',', start), line.size());
    double value = 0;
    std::from_chars(line.data() + start, line.data() + comma, value);
    numbers.push_back(value);
    start = comma + 1;
  }
  return numbers;
}

// sourceDir: the checkout, which holds the reader.
inline std::vector<std::string> ParsedElements(const std::string& sourceDir, const std::string& path) {
  return platform::testing::RunToolLines("python3 " + sourceDir + "/kml/kml_reader.py '" + path + "'");
}

// The parsed elements of the tag, without their depth.
inline std::vector<std::string> ElementsOf(const std::vector<std::string>& parsed, const std::string& tag) {
  std::vector<std::string> out;
  for (const std::string& line : parsed) {
    const size_t bar = line.find('|');
    if (bar != std::string::npos && line.compare(bar + 1, tag.size() + 1, tag + "|") == 0) out.push_back(line.substr(bar + 1));
  }
  return out;
}

// The texts of the parsed elements of the tag.
inline std::vector<std::string> TextsOf(const std::vector<std::string>& parsed, const std::string& tag) {
  std::vector<std::string> texts;
  for (const std::string& element : ElementsOf(parsed, tag)) texts.push_back(element.substr(element.rfind('|') + 1));
  return texts;
}

}  // namespace kml_testing
