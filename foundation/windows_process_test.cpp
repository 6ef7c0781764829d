/*
 * Runs real programs through FWindowsProcess and checks what a caller sees of them: message boxes,
 * exit status, process ids and the arguments as received. A shell script written into the test's
 * folder records its arguments in args.txt, which is read back once Complete has returned. Reaping
 * is checked through /proc, so the tests need Linux.
 */
#include "foundation/windows_process.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "messages/test_run.h"

namespace {

// A file that can't be opened gives an empty text, so a script that never ran fails the
// comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A program of the folder that writes its arguments, one a line, to args.txt.
std::string WriteArgumentsProgram(const messages_testing::LoggedRun& logged) {
  std::string path = logged.folder.File("show args.sh");
  // The temporary stream closes the script at the end of this statement, before anything runs it.
  // printf repeats its format for each argument; status 3 can't be mistaken for plain success.
  std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << logged.folder.File("args.txt") << "\"\nexit 3\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

}  // namespace

TEST(WindowsProcess, AMissingProgramFailsToLaunchQuietlyButCompleteShowsE0660) {
  messages_testing::LoggedRun logged;
  const std::string path = logged.folder.File("no-such-uploader");
  FWindowsProcess process(path.c_str());
  EXPECT_EQ(process.GetName(), CString(path.c_str()));
  EXPECT_FALSE(process.Launch("no-such-uploader"));
  EXPECT_TRUE(logged.app->Boxes().empty());

  EXPECT_FALSE(process.Complete("no-such-uploader"));
  auto boxes = logged.app->Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "E0660  Windows process error - unable to launch process for: '" + path + "'\nCommand aborted");
  EXPECT_EQ(logged.app->GetSystemErrors(), 0);
}

TEST(WindowsProcess, CompleteWaitsForTheProgramAndReapsIt) {
  messages_testing::LoggedRun logged;
  FWindowsProcess process(WriteArgumentsProgram(logged).c_str());
  // The first word, "show args", stands for the program itself and so isn't in args.txt.
  ASSERT_TRUE(process.Complete("\"show args\" \"My Flight.kml\" second"));
  EXPECT_EQ(ReadFile(logged.folder.File("args.txt")), "My Flight.kml\nsecond\n");  // written before the return
  EXPECT_EQ(process.GetExitCode(), 3u);
  // Reaped: not even a zombie of it is left.
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(process.GetProcessId())));
  EXPECT_TRUE(logged.app->Boxes().empty());
}

TEST(WindowsProcess, ALongCommandLineIsPassedWhole) {
  messages_testing::LoggedRun logged;
  FWindowsProcess process(WriteArgumentsProgram(logged).c_str());
  const std::string longPath = "/home/pilot/" + std::string(300, 'k') + ".kml";
  const std::string line = "viewer \"" + longPath + "\" end";
  ASSERT_GT(line.size(), 255u);
  ASSERT_TRUE(process.Complete(line.c_str()));
  EXPECT_EQ(ReadFile(logged.folder.File("args.txt")), longPath + "\nend\n");
}

TEST(WindowsProcess, ALaunchedProgramNobodyWaitsForIsReapedWhenItEnds) {
  messages_testing::LoggedRun logged;
  DWORD first = 0;
  DWORD second = 0;
  {
    // The object goes at the end of this block while a shell may still run, so reaping can't
    // depend on it.
    FWindowsProcess viewer("/bin/sh");
    ASSERT_TRUE(viewer.Launch("sh -c \"exit 0\""));
    first = viewer.GetProcessId();
    ASSERT_TRUE(viewer.Launch("sh -c \"exit 0\""));  // a second file opened while the first may run
    second = viewer.GetProcessId();
  }
  EXPECT_NE(first, second);
  // No zombie stays behind: each child is reaped by its own id once it has ended.
  for (DWORD pid : {first, second}) {
    // An ended child keeps its /proc entry until it is reaped.
    const std::string proc = "/proc/" + std::to_string(pid);
    while (std::filesystem::exists(proc)) std::this_thread::yield();
  }
  EXPECT_TRUE(logged.app->Boxes().empty());
}
