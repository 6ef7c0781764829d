#pragma once
// Tests of stores that change a file whole or not at all: the change runs in a child process
// ended at each of its file-changing calls in turn (platform/testing/fault_runs.h), the file is
// read back with the store's own reader after each, and must hold what it held before the change
// or after it, with no journal left beside it. Both outcomes must occur, and the run that no call
// ended leaves the content after the change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/testing/fault_runs.h"
#include "storage/record_journal.h"

template <typename Content>
void ExpectWholeAtEveryKill(const std::string& folder, const std::string& path, const Content& before,
                            const Content& after, const std::function<Content()>& read,
                            const std::function<bool()>& change) {
  std::ifstream in(path, std::ios::binary);
  const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int old = 0;
  int changed = 0;
  int k = 1;
  for (;; ++k) {
    SCOPED_TRACE("ended at call " + std::to_string(k));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << original;
    const bool ended = platform::testing::EndsAtCall(k, folder.c_str(), [&change] { change(); });
    const Content now = read();
    EXPECT_FALSE(std::filesystem::exists(FRecordJournal::PathFor(path.c_str()).GetString()));
    if (!ended) {
      EXPECT_TRUE(now == after) << "the change that ran to its end";
      break;
    }
    if (now == before)
      ++old;
    else if (now == after)
      ++changed;
    else
      ADD_FAILURE() << "neither the content before the change nor after it";
    ASSERT_LT(k, 100000) << "a change that never ends";
  }
  EXPECT_GT(k, 3);
  EXPECT_GT(old, 0);
  EXPECT_GT(changed, 0);
}
