// A result's symbol on the screen and when printed: printing doubles every size and turns y
// upwards, so the climb's bar still stands on the bottom of its box.
#include "analysis/thermal_result.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/thermal_flight_test_support.h"
#include "graphics/graphics_test_support.h"
#include "graphics/rect.h"
#include "platform/gdi/recording_dc.h"

namespace {

// The x of each vertical grid line: MoveToEx(x, y) then LineTo(x, y') with y != y'.
std::vector<LONG> GridColumns(CDC& dc) {
  std::vector<LONG> columns;
  const auto calls = graphics_testing::CallsNamed(dc, {"MoveToEx", "LineTo"});
  for (size_t i = 0; i + 1 < calls.size(); i += 2) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (std::sscanf(calls[i].c_str(), "MoveToEx(%d, %d)", &x0, &y0) == 2 &&
        std::sscanf(calls[i + 1].c_str(), "LineTo(%d, %d)", &x1, &y1) == 2 && x0 == x1 && y0 != y1)
      columns.push_back(x0);
  }
  return columns;
}

bool Called(CDC& dc, const std::string& prefix) {
  for (const std::string& line : platform::gdi::RecordedLines(dc))
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(ThermalResultSymbol, PrintingDoublesTheSizesAndKeepsTheBarOnTheBottom) {
  std::unique_ptr<CFlight> flight(thermal_testing::MakeThermalFlight(false));
  const FThermalResult* climb = thermal_testing::ClimbOf(flight.get());
  ASSERT_NE(climb, nullptr);
  const struct {
    int mode;
    FRect box;
    LONG spacing;
    const char *baseLine, *bar;
  } cases[] = {
      // Inside the 1-pixel edge and the climb's own margin: a bar of the least size, 4.
      {MM_TEXT, FRect(10, 10, 40, 40), 2, "MoveToEx(12, 36)", "FillRect(23, 33, 27, 37,"},
      // y grows upwards: the box's top is its larger y; edge, margin and bar all doubled.
      {MM_LOMETRIC, FRect(10, -10, 40, -40), 4, "MoveToEx(14, -32)", "FillRect(21, -34, 29, -26,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    CRecordingDC dc(200, 200);
    dc.SetMapMode(c.mode);
    climb->DrawSymbol(&dc, c.box, FALSE, 2);
    const std::vector<LONG> columns = GridColumns(dc);
    ASSERT_GE(columns.size(), 2u);
    EXPECT_EQ(columns[1] - columns[0], c.spacing);
    EXPECT_TRUE(Called(dc, c.baseLine));
    EXPECT_TRUE(Called(dc, c.bar));
    if (HasFailure()) {
      for (const std::string& line : platform::gdi::RecordedLines(dc)) ADD_FAILURE() << line;
    }
  }
}

}  // namespace
