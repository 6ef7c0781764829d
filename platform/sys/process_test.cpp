/*
 * Checks the command-line splitter with a table of inputs, then launches real programs to see that
 * arguments, exit codes and launch errors come through. The scripts and unusable paths for the
 * launches are made in temporary folders. The last test lets a Process go out of scope without a
 * wait and watches /proc until the child is gone.
 */
#include "platform/sys/process.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/temporary_folder.h"

using platform::Process;
using Args = std::vector<std::string>;

TEST(SplitCommandLine, FollowsTheWindowsRules) {
  struct {
    const char* line;
    Args args;
  } cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"prog a  b\tc", {"prog", "a", "b", "c"}},
      {"\"C:/Program Files/Earth.exe\" \"/home/p/My Flight.kml\"", {"C:/Program Files/Earth.exe", "/home/p/My Flight.kml"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"", {""}},
      {"x \"unclosed quote", {"x", "unclosed quote"}},
      {"back\\slash \\\\server\\share", {"back\\slash", "\\\\server\\share"}},
      {"say \\\"hi\\\"", {"say", "\"hi\""}},   // \" is a literal quote
      {"a\\\\\"b c\"", {"a\\b c"}},            // \\" is one backslash, then a grouping quote
      {"a\\\\\\\"b", {"a\\\"b"}},              // \\\" is a backslash and a literal quote
      {"\"end\\\\\"", {"end\\"}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::SplitCommandLine(c.line), c.args) << c.line;
}

TEST(Process, ExitStatusIsSeenAfterTheWait) {
  Process process;
  // The quotes make "exit 7" one argument; without them sh would take only "exit" as its command
  // and return 0.
  ASSERT_TRUE(process.Start("/bin/sh", "sh -c \"exit 7\""));
  EXPECT_NE(process.GetProcessId(), 0u);
  ASSERT_TRUE(process.Wait());
  // Answered from the stored state, as a second waitpid would find no such child.
  EXPECT_TRUE(process.HasEnded());
  EXPECT_EQ(process.GetExitCode(), 7u);

  // The same object may start again because its first program was seen to end. $$ is the shell's
  // own pid, so it ends itself with signal 9 and the code is 137.
  ASSERT_TRUE(process.Start("/bin/sh", "sh -c \"kill -9 $$\""));
  ASSERT_TRUE(process.Wait());
  EXPECT_EQ(process.GetExitCode(), 128u + 9u);
}

TEST(Process, ArgumentsReachTheProgramAsSplit) {
  platform::testing::TemporaryFolder dir;
  std::string script = dir.File("Echo Args.sh");
  // The temporary stream closes at the end of this statement, so the script is complete before it
  // runs. It writes one argument to a line, and "$@" leaves out the program name, which is why
  // "echo args" is absent from the expected text.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << dir.File("out.txt") << "\"\n";
  chmod(script.c_str(), 0755);
  Process process;
  // Found without regard to case, as the system's paths are.
  ASSERT_TRUE(process.Start(dir.File("echo args.SH").c_str(),
                            "\"echo args\" \"two words\" plain quote\\\"inside back\\slash"));
  ASSERT_TRUE(process.Wait());
  EXPECT_EQ(process.GetExitCode(), 0u);
  std::ifstream in(dir.File("out.txt"));
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "two words\nplain\nquote\"inside\nback\\slash\n");
}

TEST(Process, AProgramThatCannotRunFailsToLaunch) {
  platform::testing::TemporaryFolder dir;
  std::ofstream(dir.File("not-executable")) << "#!/bin/sh\n";
  // Only an absent path gives ENOENT; a file without execute permission and a directory both give
  // EACCES.
  struct {
    std::string path;
    int osError;
  } cases[] = {
      {dir.File("missing-program"), ENOENT},
      {dir.File("not-executable"), EACCES},
      {dir.Path(), EACCES},
  };
  for (const auto& c : cases) {
    Process process;
    int osError = 0;
    EXPECT_FALSE(process.Start(c.path.c_str(), "x", &osError)) << c.path;
    EXPECT_EQ(osError, c.osError) << c.path;
    EXPECT_FALSE(process.IsStarted());
    // A failed Start leaves the pid at 0, so this returns at once instead of waiting for some
    // child.
    EXPECT_FALSE(process.Wait());
  }
}

TEST(Process, AnUnwaitedChildIsReapedByItsOwnId) {
  int pid = 0;
  {
    Process process;
    ASSERT_TRUE(process.Start("/bin/sh", "sh -c \"exit 0\""));
    // Taken before the block ends, since the destructor runs there with the child still unwaited.
    pid = static_cast<int>(process.GetProcessId());
  }
  // The reaper takes the child by its id, so it never becomes a lasting zombie; a wait of our
  // own on another child still sees that child's status.
  Process other;
  ASSERT_TRUE(other.Start("/bin/sh", "sh -c \"exit 3\""));
  ASSERT_TRUE(other.Wait());
  EXPECT_EQ(other.GetExitCode(), 3u);
  // The /proc entry lasts while the child runs or is a zombie, so the loop ends only after the
  // reaper's waitpid.
  for (;;) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) break;  // gone: reaped
    std::this_thread::yield();
  }
}
