// A test binary ends with no thread of its own still running, or it fails naming the thread:
// a thread ending while the leak check stops the world at exit crashes the check.
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/testing/run_tool.h"

namespace {

const std::string kBuild = SKORVELAN_BUILD_DIR;

// Run only by the test below, in a binary of its own: a thread that outlives every test.
TEST(TestBinaryThreads, DISABLED_AThreadLeftRunning) {
  std::thread([] { std::this_thread::sleep_for(std::chrono::seconds(30)); }).detach();
}

TEST(TestBinaryThreads, AThreadLeftRunningFailsTheRunThatLeftIt) {
  int status = 0;
  const std::string output = platform::testing::RunTool(
      "ASAN_OPTIONS=detect_leaks=0 SKORVELAN_ENDING_THREADS_MS=100 '" + kBuild +
          "/tests_tests' --gtest_also_run_disabled_tests --gtest_filter=TestBinaryThreads.DISABLED_AThreadLeftRunning 2>&1",
      &status);
  EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
  EXPECT_NE(output.find("Thread still running at exit: "), std::string::npos) << output;
  EXPECT_NE(status, 0) << output;
}

}  // namespace
