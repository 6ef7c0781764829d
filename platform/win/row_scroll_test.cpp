/*
 * Runs one table of scroll codes against a single starting state.
 */
#include "platform/win/row_scroll.h"

#include <gtest/gtest.h>

using platform::RowAfterScroll;

TEST(RowAfterScroll, EachCodeMovesFromTheTopRow) {
  // Row 10 shown first, 7 rows a page, the thumb at 30, 50 rows.
  const struct {
    WORD code;
    std::optional<int> top;
  } cases[] = {
      {SB_LINEUP, 9},  {SB_LINEDOWN, 11},    {SB_PAGEUP, 3},      {SB_PAGEDOWN, 17},          {SB_THUMBTRACK, 30},
      {SB_THUMBPOSITION, 30}, {SB_TOP, 0}, {SB_BOTTOM, 50}, {SB_ENDSCROLL, std::nullopt}, {99, std::nullopt},
  };
  // Streaming the code makes a failure name its case; 99 reaches the switch's default.
  for (const auto& c : cases) EXPECT_EQ(RowAfterScroll(c.code, 10, 7, 30, 50), c.top) << c.code;
}
