// The programs as a pilot starts them: staged as make run stages them, started as programs of
// their own under the build's sanitizers, and ended through File > Exit (the setup program
// through its one message box). They end with status 0 and without a sanitizer's report.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/run_tool.h"
#include "platform/testing/temporary_folder.h"

namespace {

using platform::testing::TemporaryFolder;

const std::string kSource = SKORVELAN_SOURCE_DIR;
const std::string kBuild = SKORVELAN_BUILD_DIR;
// Answers the message boxes and chooses File > Exit from inside the started program.
const std::string kMenuExit = std::string(SKORVELAN_TEST_LIBRARY_FOLDER) + "/libskorvelan_menu_exit.so";
// The sanitizers' options as CTest gives the test binaries (cmake/folders.cmake).
const std::string kSanitizers = "ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0:allocator_release_to_os_interval_ms=-1:intercept_tls_get_addr=0 "
                                "LSAN_OPTIONS=suppressions='" + kSource + "/platform/testing/lsan_suppressions.txt'";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class StagedProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // Staged as make run stages: both folders relative to where the script is called from.
    const std::filesystem::path stage = stage_.Path();
    const std::string build = std::filesystem::relative(kBuild, stage.parent_path()).string();
    int status = -1;
    const std::string output = platform::testing::RunTool("cd '" + stage.parent_path().string() + "' && '" + kSource + "/tools/stage' '" + build +
                                                              "' '" + stage.filename().string() + "' 2>&1",
                                                          &status);
    ASSERT_EQ(status, 0) << output;
  }

  // The program's output (standard error with it) and "status N" as its last line.
  std::string Run(const std::string& program) {
    const std::string command =
        "cd '" + stage_.Path() + "' && HOME='" + user_.Path() + "' XDG_RUNTIME_DIR='" + user_.Path() +
        "' QT_QPA_PLATFORM=offscreen " + kSanitizers + " timeout -s KILL 600 env LD_PRELOAD='" + kMenuExit + "' ./" + program +
        " </dev/null 2>&1; echo \"status $?\"";
    return platform::testing::RunTool(command);
  }

  static void ExpectCleanEnd(const std::string& output) {
    EXPECT_TRUE(output.size() >= 9 && output.compare(output.size() - 9, 9, "status 0\n") == 0) << output;
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "double free", "corrupted"})
      EXPECT_FALSE(Contains(output, report)) << output;
  }

  TemporaryFolder stage_;
  TemporaryFolder user_;
};

TEST_F(StagedProgram, TheProgramEndsCleanlyThroughFileExit) {
  const std::string output = Run("skorvelan");
  EXPECT_TRUE(Contains(output, "menu-exit: File > Exit\n")) << output;
  // The staged charts come with their (empty) reference data: no warning greets the pilot.
  EXPECT_FALSE(Contains(output, "menu-exit: box")) << output;
  ExpectCleanEnd(output);
}

TEST_F(StagedProgram, TheSetupProgramEndsCleanlyAfterItsMessage) {
  const std::string output = Run("skorvelan-setup");
  EXPECT_TRUE(Contains(output, "menu-exit: box ")) << output;
  ExpectCleanEnd(output);
}

}  // namespace
