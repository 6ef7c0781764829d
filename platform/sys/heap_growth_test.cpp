// The heap grown in large steps: what the start then allocates comes from the step made ahead,
// large blocks included, and the step is open to huge pages where the system makes them on
// request. Each case runs in a process of its own, as the program's start does.
#include "platform/sys/heap_growth.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/fault_runs.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizedHeap = true;
#else
constexpr bool kSanitizedHeap = false;
#endif

std::uintptr_t HeapEnd() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

// The lines of /proc/self/smaps that describe the mapping holding the address.
std::string MappingOf(std::uintptr_t address) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line, found;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> from >> dash >> to && dash == '-' && line.find(':') > line.find(' ')) {
      inside = address >= from && address < to;
      continue;
    }
    if (inside) found += line + "\n";
  }
  return found;
}

std::string HugePageMode() {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string text;
  std::getline(mode, text);
  return text;
}

TEST(HeapGrowth, AStartsWorthOfSmallAndLargeBlocksComesFromTheStepMadeAhead) {
  if (kSanitizedHeap) GTEST_SKIP() << "the sanitizer's allocator stands in for the heap";
  EXPECT_TRUE(platform::testing::RunsInNewProcess([] {
    platform::GrowHeapInLargeSteps();
    const std::uintptr_t end = HeapEnd();
    std::vector<void*> blocks;
    for (int i = 0; i < 200000; ++i) blocks.push_back(std::malloc(96));
    void* large = std::malloc(std::size_t{8} << 20);  // a window's bitmap
    const auto at = reinterpret_cast<std::uintptr_t>(large);
    const bool ahead = HeapEnd() == end && at < end && at + (std::size_t{8} << 20) <= end;
    std::free(large);
    for (void* block : blocks) std::free(block);
    return ahead;
  }));
}

TEST(HeapGrowth, TheStepIsOpenToHugePagesWhereTheSystemMakesThemOnRequest) {
  if (kSanitizedHeap) GTEST_SKIP() << "the sanitizer's allocator stands in for the heap";
  if (HugePageMode().find("[never]") != std::string::npos || HugePageMode().empty())
    GTEST_SKIP() << "no huge pages here";
  EXPECT_TRUE(platform::testing::RunsInNewProcess([] {
    platform::GrowHeapInLargeSteps();
    // Deep in the step made ahead: where the first block lands depends on what the heap held free
    // before, which the step begins after.
    const std::string mapping = MappingOf(HeapEnd() - (std::size_t{4} << 20));
    const std::size_t field = mapping.find("THPeligible:");
    return field != std::string::npos && std::atoi(mapping.c_str() + field + 12) == 1;
  }));
}

TEST(HeapGrowth, CalledAgainItLeavesTheHeapAsItIs) {
  if (kSanitizedHeap) GTEST_SKIP() << "the sanitizer's allocator stands in for the heap";
  EXPECT_TRUE(platform::testing::RunsInNewProcess([] {
    platform::GrowHeapInLargeSteps();
    const std::uintptr_t end = HeapEnd();
    platform::GrowHeapInLargeSteps();
    return HeapEnd() == end;
  }));
}

}  // namespace
