// The transit analysis as a report: the heading block, the centred column headings, one fixed
// line per transit (a long zone name cut), and an analysis without transits.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "airspace/airspace_definition_sets.h"
#include "airspace/flight_transits.h"
#include "airspace/transit_test_support.h"
#include "graphics/application.h"

namespace {

class TransitReportTest : public TransitTest {
 protected:
  void SetUp() override {
    TransitTest::SetUp();
    // Reports go only to a report file the pilot made.
    std::ofstream(GetApplication()->GetReportPath().GetString()).flush();
  }
  std::vector<std::string> ReportLines() const {
    std::ifstream in(GetApplication()->GetReportPath().GetString(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // The text padded with blanks to the width in characters (the degree sign is one).
  static std::string ColumnOf(const std::string& text, size_t width) {
    size_t characters = 0;
    for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
    return text + std::string(width - characters, ' ');
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(TransitReportTest, EachTransitIsALineOfFixedColumns) {
  const std::string longName = "A VERY LONG DANGER AREA NAME THAT GOES ON AND ON";
  AddSquare(longName.c_str(), airspace_types::kDanger, 1050, 0, 2000, "SFC", "3000,ALT");
  AddSquare("SHORT", airspace_types::kCta, 4050, 0, 2000);
  CFlight& flight = Fly(Line(100, 100));
  flight.SetDate(FDate::FromNumbers(29, 5, 2016));
  MakeTransitAnalysis(flight);
  ASSERT_EQ(TransitAnalysisOf(flight)->GetTransitCount(), 2);
  TransitAnalysisOf(flight)->WriteReport();

  const std::vector<std::string> lines = ReportLines();
  EXPECT_TRUE(Has(lines, "Transit Analysis Report"));
  EXPECT_TRUE(Has(lines, "Flight:"));
  EXPECT_TRUE(Has(lines, "29/05/16"));
  EXPECT_TRUE(Has(lines, "Transits: 2"));
  EXPECT_TRUE(Has(lines, std::string(19, '-') + "entry" + std::string(18, '-')));
  EXPECT_TRUE(Has(lines, "End of Transit Analysis Report"));
  std::vector<std::string> rows;
  for (const std::string& line : lines)
    if (line.rfind(longName.substr(0, 20), 0) == 0 || line.rfind("SHORT", 0) == 0) rows.push_back(line);
  ASSERT_EQ(rows.size(), 2u);
  // A long name is cut to its 40 columns, a short one padded to them.
  EXPECT_EQ(rows[0].substr(0, 41), longName.substr(0, 37) + "... ");
  EXPECT_EQ(rows[1].substr(0, 41), "SHORT" + std::string(35, ' ') + " ");
  // The entry and exit columns: the time, the point and the height in the pilot's units.
  const std::string entry = ColumnOf("10:00:11 N52°00.000'  W1°00.000' 1640 ft", 42);
  EXPECT_EQ(rows[0].substr(82, entry.size()), entry);
  EXPECT_EQ(rows[1].substr(82 + entry.size() + 1), ColumnOf("10:01:00 N52°00.000'  W1°00.000' 1640 ft", 42));
}

TEST_F(TransitReportTest, AnAnalysisWithoutTransitsWritesItsHeadingsOnly) {
  CFlight& flight = Fly(Line(20, 100));
  MakeTransitAnalysis(flight);
  TransitAnalysisOf(flight)->WriteReport();
  const std::vector<std::string> lines = ReportLines();
  EXPECT_TRUE(Has(lines, "Transits: 0"));
  EXPECT_TRUE(Has(lines, std::string(19, '-') + "entry" + std::string(18, '-')));
  EXPECT_TRUE(Has(lines, "End of Transit Analysis Report"));
  EXPECT_FALSE(Has(lines, "10:00:"));
}

}  // namespace
