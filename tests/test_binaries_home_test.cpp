// A test binary run as make test runs it leaves the user's home as it found it: no desktop
// menu entries, no settings of the window system, nothing else. The runs chosen write there
// unless the test main gives each run a home of its own: the file dialogs' settings (the
// window-system tests' file dialogs, the only ones of that binary that write into a home) and a
// program group made by a whole installation (the setup's).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/run_tool.h"
#include "platform/testing/temporary_folder.h"

namespace {

const std::string kSource = SKORVELAN_SOURCE_DIR;
const std::string kBuild = SKORVELAN_BUILD_DIR;

struct BinaryRun {
  const char* name;
  const char* binary;
  const char* filter;
};

// Each run a test of its own: neither needs the other, and both together made one long test.
class TestBinaries : public ::testing::TestWithParam<BinaryRun> {};

TEST_P(TestBinaries, LeaveTheUsersHomeUntouched) {
  const BinaryRun& run = GetParam();
  platform::testing::TemporaryFolder home;
  int status = -1;
  const std::string output = platform::testing::RunTool(
      "env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR HOME='" + home.Path() +
          "' ASAN_OPTIONS=detect_leaks=1:allocator_release_to_os_interval_ms=-1:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions='" + kSource +
          "/platform/testing/lsan_suppressions.txt' '" + kBuild + "/" + run.binary + "' --gtest_filter='" + run.filter +
          "' 2>&1",
      &status);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("[  PASSED  ]"), std::string::npos) << output;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path()))
    ADD_FAILURE() << "written into the home: " << entry.path().string();
}

INSTANTIATE_TEST_SUITE_P(Runs, TestBinaries,
                         ::testing::Values(BinaryRun{"FileDialogs", "platform_win_tests", "FileDialogs.*"},
                                           BinaryRun{"WholeInstallation", "setup_tests", "*AWholeInstallationFromTheMedium*"}),
                         [](const ::testing::TestParamInfo<BinaryRun>& info) { return std::string(info.param.name); });

}  // namespace
