#pragma once
// Tests of stores that change a file whole or not at all: the change runs in a child process
// killed at each of its file-changing calls in turn (platform/testing/killed_run.h), the file is
// read back with the store's own reader after each, and must hold what it held before the change
// or after it, with no journal left beside it. Both outcomes must occur.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/testing/killed_run.h"
#include "storage/record_journal.h"

template <typename Content>
void ExpectWholeAtEveryKill(const std::string& folder, const std::string& path, const Content& before,
                            const Content& after, const std::function<Content()>& read,
                            const std::function<bool()>& change) {
  std::ifstream in(path, std::ios::binary);
  const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const int calls = platform::testing::RunKilledAt(0, folder, change).calls;
  ASSERT_GT(calls, 2);
  int old = 0;
  int changed = 0;
  for (int k = 1; k <= calls; ++k) {
    SCOPED_TRACE("killed at call " + std::to_string(k) + " of " + std::to_string(calls));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << original;
    ASSERT_TRUE(platform::testing::RunKilledAt(k, folder, change).killed);
    const Content now = read();
    EXPECT_FALSE(std::filesystem::exists(FRecordJournal::PathFor(path.c_str()).GetString()));
    if (now == before)
      ++old;
    else if (now == after)
      ++changed;
    else
      ADD_FAILURE() << "neither the content before the change nor after it";
  }
  EXPECT_GT(old, 0);
  EXPECT_GT(changed, 0);
}
