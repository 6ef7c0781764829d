// The setup program as a pilot starts it from the medium "make setup-medium" lays out: started
// as a program of its own under the build's sanitizers, each page gone through with Enter and
// each message box answered, it installs the program into the home folder it proposes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/run_tool.h"
#include "platform/testing/temporary_folder.h"

namespace {

const std::string kSource = SKORVELAN_SOURCE_DIR;
const std::string kBuild = SKORVELAN_BUILD_DIR;
const std::string kMenuExit = std::string(SKORVELAN_TEST_LIBRARY_FOLDER) + "/libskorvelan_menu_exit.so";
// The sanitizers' options as CTest gives the test binaries (cmake/folders.cmake).
const std::string kSanitizers = "ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0:allocator_release_to_os_interval_ms=-1:intercept_tls_get_addr=0 "
                                "LSAN_OPTIONS=suppressions='" + kSource + "/platform/testing/lsan_suppressions.txt'";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The medium laid out and the setup run through it once in the process, before the first test:
// the test of the run checks what the setup did, and the test of the installed program starts
// what it laid out. CTest runs the two tests in shards of their own (gtest puts neighbours in
// different shards), so each shard's process runs the setup once for the one test it holds.
class SetupMedium : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Installed(); }

  struct Installation {
    platform::testing::TemporaryFolder medium;
    platform::testing::TemporaryFolder user;
    int mediumStatus = -1;
    std::string mediumOutput;
    // The setup's output (standard error with it) and "status N" as its last line.
    std::string setupOutput;
  };

  static const Installation& Installed() {
    static Installation installation;
    static const bool setupRan = [] {
      installation.mediumOutput = platform::testing::RunTool(
          kSource + "/tools/make-medium '" + kBuild + "' '" + installation.medium.Path() + "' 2>&1", &installation.mediumStatus);
      if (installation.mediumStatus != 0) return false;
      // Beside the setup, as in a staged program folder: the program's own log.
      std::ofstream(installation.medium.File("log.txt")) << "the program's log\n";
      const std::string home = installation.user.Path();
      installation.setupOutput = platform::testing::RunTool(
          "cd '" + installation.medium.Path() + "' && HOME='" + home + "' XDG_DATA_HOME='" + home +
          "/.local/share' XDG_CONFIG_HOME='" + home + "/.config' XDG_RUNTIME_DIR='" + home +
          "' QT_QPA_PLATFORM=offscreen SKORVELAN_PRESS_ENTER=1 " + kSanitizers + " timeout -s KILL 600 env LD_PRELOAD='" +
          kMenuExit + "' ./skorvelan-setup </dev/null 2>&1; echo \"status $?\"");
      return true;
    }();
    (void)setupRan;
    return installation;
  }

  // The installed program, ended through File > Exit; with a menu path, that item is chosen
  // first.
  static std::string RunProgram(const Installation& installation, const std::string& menuChoice = std::string()) {
    const std::string home = installation.user.Path();
    const std::string choice = menuChoice.empty() ? std::string() : "SKORVELAN_MENU_CHOICE='" + menuChoice + "' ";
    const std::string command = "cd '" + home + "/Skorvelan' && HOME='" + home + "' XDG_RUNTIME_DIR='" + home +
                                "' QT_QPA_PLATFORM=offscreen " + choice + kSanitizers + " timeout -s KILL 600 env LD_PRELOAD='" +
                                kMenuExit + "' ./skorvelan </dev/null 2>&1";
    return platform::testing::RunTool(command);
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(SetupMedium, TheSetupRunsThroughAndKeepsItsOwnLog) {
  const Installation& run = Installed();
  ASSERT_EQ(run.mediumStatus, 0) << run.mediumOutput;
  const std::string& output = run.setupOutput;
  EXPECT_TRUE(Contains(output, "menu-exit: box \"I2200  Setup has completed this install of Skorvelan")) << output;
  EXPECT_FALSE(Contains(output, "W2201")) << output;
  EXPECT_TRUE(output.size() >= 9 && output.compare(output.size() - 9, 9, "status 0\n") == 0) << output;
  const std::string installed = run.user.Path() + "/Skorvelan";
  for (const char* name : {"skorvelan", "control.bin", "skorvelan.html", "readme.txt", "libvldown.so",
                           "EW Windows Uploader.exe", "Fltdata/logbook.lbk",
                           "Charts/SEngland/Tiles/backdrop Z230b.lyr", "Charts/World/Tiles/backdrop Z230b.lyr",
                           "Charts/World/Refdata/World.wpt"})
    EXPECT_TRUE(std::filesystem::exists(installed + "/" + name)) << name;
  const std::string charts = Read(installed + "/charts.ini");
  EXPECT_TRUE(Contains(charts, "[Southern England]"));
  EXPECT_TRUE(Contains(charts, "[World]")) << "every shipped chart is installed";
  // Enter on each "Make Map Tiles" page makes the chart's tiles: track and briefing of every
  // cell (6 x 3 of 100 km in the first chart, 5 x 4 of 8000 km in the World chart).
  const auto tiles = [&installed](const char* folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(installed + "/Charts/" + folder + "/Tiles"))
      count += entry.path().extension() == ".zkv";
    return count;
  };
  EXPECT_EQ(tiles("SEngland"), 2 * 6 * 3);
  EXPECT_EQ(tiles("World"), 2 * 5 * 4);
  EXPECT_FALSE(Contains(output, "Making of map tiles was not completed")) << output;
  // The sample flight the welcome page promises, beside the logbook, as the medium carries it.
  EXPECT_EQ(Read(installed + "/Fltdata/sample_flight_lasham.igc"), Read(kSource + "/data/sample_flight_lasham.igc"));
  EXPECT_EQ(Read(run.medium.File("log.txt")), "the program's log\n");
  EXPECT_TRUE(Contains(Read(run.medium.File("setup-log.txt")), "I2200"));
  // The shipped profile is left as shipped: the setup's own settings are not written into it.
  EXPECT_EQ(Read(run.medium.File("profile.ini")), Read(kSource + "/data/profile.ini"));
  EXPECT_FALSE(Contains(output, "non-fatal data errors")) << output;
}

// The installed program starts on what the setup laid out: no box before File > Exit.
TEST_F(SetupMedium, TheInstalledProgramStartsWithoutABox) {
  const Installation& run = Installed();
  ASSERT_EQ(run.mediumStatus, 0) << run.mediumOutput;
  const std::string started = RunProgram(run);
  EXPECT_FALSE(Contains(started, "menu-exit: box")) << started;
  EXPECT_TRUE(Contains(started, "menu-exit: File > Exit\n")) << started;
}

// File > Device > EW finds the uploader the setup put beside the program: no path prompt and no
// E0661; the program goes on to the ports (none here: every port names a device that is not
// there) and keeps the uploader's path.
TEST_F(SetupMedium, TheInstalledProgramFindsItsEwUploader) {
  const Installation& run = Installed();
  ASSERT_EQ(run.mediumStatus, 0) << run.mediumOutput;
  const std::string installed = run.user.Path() + "/Skorvelan";
  const std::string uploader = installed + "/EW Windows Uploader.exe";
  const std::filesystem::perms mode = std::filesystem::status(uploader).permissions();
  EXPECT_NE(mode & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
  {
    std::ofstream profile(installed + "/profile.ini", std::ios::app);
    profile << "\r\n[SERIAL PORTS]\r\n";
    for (int port = 1; port <= 12; ++port) profile << "COM" << port << "=" << installed << "/no-port-" << port << "\r\n";
  }
  const std::string started = RunProgram(run, "File>Device>EW...");
  EXPECT_TRUE(Contains(started, "menu-exit: File > Device > EW...\n")) << started;
  EXPECT_FALSE(Contains(started, "E0661")) << started;
  EXPECT_FALSE(Contains(started, "Select the path")) << started;
  EXPECT_TRUE(Contains(started, "menu-exit: box \"E0891  Connection error - there are no serial ports\"")) << started;
  EXPECT_TRUE(Contains(started, "menu-exit: File > Exit\n")) << started;
  EXPECT_TRUE(Contains(Read(installed + "/profile.ini"), "EWUploader = " + uploader)) << Read(installed + "/profile.ini");
}

}  // namespace
