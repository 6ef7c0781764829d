// Circling spans marked in hand-laid rows: the least length, the slowest full turn, a change of
// direction, the spread and the flight's last row.
#include "analysis/circling_spans.h"

#include <string>
#include <vector>

#include "analysis/structure_array.h"
#include "analysis/wind_estimate.h"
#include "foundation/test_block_files.h"
#include "gtest/gtest.h"
#include "messages/test_log.h"

namespace {

// Offsets within a row. The flags and the full turn can both be at 0 because they belong to
// different arrays; the three decimals of 8 bytes fill the 24-byte calculation row.
constexpr LONG kFlags = 0;
constexpr LONG kFullTurn = 0;
constexpr LONG kRadius = 8;
constexpr LONG kSpanRadius = 16;

// The three sequences run in step, one entry per row, and need the same length: the full turns set
// the row count, and the directions are indexed by it.
struct Case {
  const char* name;
  std::vector<double> fullTurns;
  std::string directions;  // 'R' or 'L' per row
  std::string spans;       // per row: 'F' first row, 'S' further row, '.' none
};

TEST(CirclingSpans, RunsOfSixSteadyRowsTurningOneWay) {
  StartedApplication started;
  // With a bound of 35, a step from 20 to 60 has a spread of 20 × 100 / 40 = 50 and one from 20 to
  // 50 about 42.9, so both end the run. A full turn of 60.0 itself is not too slow, which leaves
  // the spread as the only reason in the third case.
  const Case cases[] = {
      {"five rows are too few", {20, 20, 20, 20, 20, 99, 20, 20}, "RRRRRRRR", "........"},
      {"six rows make a span", {20, 20, 20, 20, 20, 20, 99, 20}, "RRRRRRRR", "FSSSSS.."},
      {"a sixth row beyond the spread", {20, 20, 20, 20, 20, 60.0, 99, 20}, "RRRRRRRR", "........"},
      {"the slowest turn at 60.0", {60, 60, 60, 60, 60, 60, 60.0001, 20}, "RRRRRRRR", "FSSSSS.."},
      {"a change of direction", {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20}, "RRRRRRLLLLLL", "FSSSSSFSSSSS"},
      {"to the last row", {99, 20, 20, 20, 20, 20, 20}, "RRRRRRR", ".FSSSSS"},
      {"a new run beyond the spread", {20, 20, 20, 20, 20, 20, 50, 50, 50, 50, 50, 50}, "RRRRRRRRRRRR", "FSSSSSFSSSSS"},
  };
  for (const Case& c : cases) {
    const LONG rows = static_cast<LONG>(c.fullTurns.size());
    FStructureArray analysis("Analysis");
    FStructureArray calculation("Calculation");
    ASSERT_TRUE(analysis.Allocate(20, rows, ""));
    ASSERT_TRUE(calculation.Allocate(24, rows, ""));
    for (LONG row = 0; row < rows; ++row) {
      // The two words differ in the bits 0x000C that the marking compares: 0x0004 for 'R', 0x0008
      // for 'L'.
      analysis.SetWordAt(row, kFlags, c.directions[static_cast<size_t>(row)] == 'R' ? 0x0005 : 0x000A);
      calculation.SetDecimalAt(row, kFullTurn, c.fullTurns[static_cast<size_t>(row)]);
      // The radius grows by 1 per row, so a mean over the wrong rows would show.
      calculation.SetDecimalAt(row, kRadius, 90 + row);
    }
    MarkCirclingSpans(analysis, calculation, kFlags, kFullTurn, kRadius, kSpanRadius, 35.0, 60.0);
    std::string spans;
    for (LONG row = 0; row < rows; ++row) {
      const WORD flags = analysis.GetWord(row, kFlags);
      spans += (flags & kSpanFirstRow) ? 'F' : (flags & kSpanFurtherRow) ? 'S' : '.';
    }
    EXPECT_EQ(spans, c.spans) << c.name;
    // Every row of a span holds the span's mean radius.
    const size_t first = c.spans.find('F');
    if (first != std::string::npos) {
      // Six radii rising by 1 have their mean 2.5 above the first: a span from row 1 holds 91 to
      // 96, mean 93.5. Only the first span of a case is checked, at its first and sixth rows.
      const double mean = 90 + first + 2.5;
      EXPECT_DOUBLE_EQ(calculation.GetDecimal(static_cast<LONG>(first), kSpanRadius), mean) << c.name;
      EXPECT_DOUBLE_EQ(calculation.GetDecimal(static_cast<LONG>(first + 5), kSpanRadius), mean) << c.name;
    }
  }
  // Laying out and marking the rows must not have brought up a message box.
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

}  // namespace
