/*
 * Checks the conversion against a table: truncation toward zero for both signs, both limits,
 * infinity and NaN; a failure prints the typed value.
 */
#include "analysis/option_seconds.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(OptionSeconds, TypedPeriodsAreHeldWithinRange) {
  const struct {
    double typed;
    LONG seconds;
  } cases[] = {{40.7, 40},   {-2.5, -2},   {1e300, 1000000000}, {-1e300, -1000000000},
               {std::numeric_limits<double>::infinity(), 1000000000}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(TruncatedSeconds(c.typed), c.seconds) << c.typed;
}

}  // namespace
