// The main of every test binary: Qt headless on the offscreen platform, and a decimal-comma
// locale when one is installed, so that a locale-dependent number conversion shows at once.
// The harness answers every modal loop, so no test waits on a person.
// Every temporary file of a run goes below one folder removed at the end, so that death tests'
// children, which end without running destructors, leave nothing behind. The home and desktop
// folders are the run's own too, so no test (nor a program a test starts) writes into the
// user's menus, settings or caches.
// A thread of the run still going at the end fails the run: one ending while the leak check
// stops the world at exit crashes the check.
#include <QApplication>
#include <QThreadPool>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/harness.h"

namespace {

// HOME and the desktop's folders pointed into the run's folder, created.
void HomeBelow(const std::filesystem::path& run_folder) {
  const std::filesystem::path home = run_folder / "home";
  const struct {
    const char* variable;
    std::filesystem::path path;
  } folders[] = {
      {"HOME", home},
      {"XDG_CONFIG_HOME", home / ".config"},
      {"XDG_DATA_HOME", home / ".local/share"},
      {"XDG_STATE_HOME", home / ".local/state"},
      {"XDG_CACHE_HOME", home / ".cache"},
      {"XDG_RUNTIME_DIR", run_folder / "runtime"},
  };
  for (const auto& folder : folders) {
    std::filesystem::create_directories(folder.path);
    setenv(folder.variable, folder.path.c_str(), 1);
  }
  std::filesystem::permissions(run_folder / "runtime", std::filesystem::perms::owner_all);
}

// The ids of the process's threads.
std::set<std::string> ThreadIds() {
  std::set<std::string> ids;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error))
    ids.insert(task.path().filename().string());
  return ids;
}

// The threads the run started, by name and id, once threads that are ending have gone: a
// joined thread may be listed for a moment after its join, and Qt's pool threads, detached,
// still finish after the pool has let them go. Threads there before the run (the main thread,
// a sanitizer's own) are not the run's. They are given two seconds, or the milliseconds
// SKORVELAN_ENDING_THREADS_MS names (a test whose thread never ends need not wait them out).
std::vector<std::string> ThreadsOfTheRun(const std::set<std::string>& before) {
  const char* given = std::getenv("SKORVELAN_ENDING_THREADS_MS");
  const int looks = given ? std::max(1, std::atoi(given) / 20) : 100;
  std::vector<std::string> others;
  for (int look = 0; look < looks; ++look) {
    others.clear();
    for (const std::string& id : ThreadIds()) {
      if (before.count(id)) continue;
      std::string name;
      std::getline(std::ifstream("/proc/self/task/" + id + "/comm"), name);
      others.push_back(name + " (" + id + ")");
    }
    if (others.empty()) break;
    usleep(20000);
  }
  return others;
}

// CTest may run a binary as shares of its tests. gtest reads the share before the environments
// are set up; after that the variables go, so a test binary or program a test starts runs whole.
class ForgetTheShare : public ::testing::Environment {
 public:
  void SetUp() override {
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
  }
};

}  // namespace

int main(int argc, char** argv) {
  // ThreadSanitizer starts a thread of its own with the process's first thread: one started
  // and joined first has it counted among the threads before the run.
  std::thread([] {}).join();
  const std::set<std::string> threads_before = ThreadIds();
  std::string run_pattern = std::filesystem::temp_directory_path().string() + "/skorvelan-run-XXXXXX";
  if (!mkdtemp(run_pattern.data())) return 2;
  const std::filesystem::path run_folder = run_pattern;
  setenv("TMPDIR", run_folder.c_str(), 1);
  HomeBelow(run_folder);
  // The offscreen screen is 1280 x 1024 at 96 DPI. Qt reads the screen from a file when the
  // application starts; the file is removed at once.
  const std::filesystem::path screen =
      std::filesystem::temp_directory_path() / ("skorvelan-screen-" + std::to_string(getpid()) + ".json");
  std::ofstream(screen) << R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1280, "height": 1024, )"
                           R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.string()).c_str(), 1);
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_ALL, name)) {
      setenv("LC_ALL", name, 1);
      break;
    }
  }
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ForgetTheShare);
  std::error_code ignored;
  int result = 0;
  {
    QApplication app(argc, argv);
    std::filesystem::remove(screen, ignored);
    platform::testing::InstallHarness();
    result = RUN_ALL_TESTS();
    // Qt's pool threads end on their own idle timer; one ending while the leak check stops the
    // world at exit crashes the check, so they are joined first.
    QThreadPool::globalInstance()->waitForDone();
  }
  std::filesystem::remove_all(run_folder, ignored);
  const std::vector<std::string> others = ThreadsOfTheRun(threads_before);
  for (const std::string& thread : others) std::fprintf(stderr, "Thread still running at exit: %s\n", thread.c_str());
  return others.empty() ? result : 1;
}
