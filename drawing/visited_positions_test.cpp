// The positions met in a walk: each is new exactly once, in whatever order the links lead.
#include "drawing/visited_positions.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

TEST(VisitedPositions, EachPositionIsNewOnceWhateverTheOrder) {
  // The first, rising ones, ones below the first and between the rising ones, and the ends of
  // the range, each met again later.
  const std::vector<std::pair<DWORD, bool>> steps{
      {100, true}, {100, false}, {200, true}, {300, true}, {200, false}, {50, true},   {50, false},
      {250, true}, {250, false}, {400, true}, {300, false}, {100, false}, {0, true},   {0, false},
      {0xFFFFFFFFu, true}, {0xFFFFFFFFu, false}, {350, true}, {400, false}, {350, false}};
  FVisitedPositions visited;
  for (size_t k = 0; k < steps.size(); ++k) EXPECT_EQ(visited.Add(steps[k].first), steps[k].second) << k;

  // Mostly rising walks with links back, against a plain set.
  std::mt19937 random(5);
  for (int walk = 0; walk < 20; ++walk) {
    FVisitedPositions positions;
    std::set<DWORD> met;
    DWORD position = random() % 1000;
    for (int k = 0; k < 500; ++k) {
      position = random() % 4 == 0 ? static_cast<DWORD>(random() % (position + 1)) : position + random() % 60;
      ASSERT_EQ(positions.Add(position), met.insert(position).second) << walk << " " << k;
    }
  }
}

}  // namespace
