#include "platform/testing/run_environment.h"

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

namespace platform::testing {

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

// gtest reads the share before the environments are set up; after that the variables go.
class ForgetTheShare : public ::testing::Environment {
 public:
  void SetUp() override {
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
  }
};

}  // namespace

RunEnvironment::RunEnvironment() {
  // ThreadSanitizer starts a thread of its own with the process's first thread: one started
  // and joined first has it counted among the threads before the run.
  std::thread([] {}).join();
  threadsBefore_ = ThreadIds();
  std::string pattern = std::filesystem::temp_directory_path().string() + "/skorvelan-run-XXXXXX";
  if (!mkdtemp(pattern.data())) return;
  folder_ = pattern;
  setenv("TMPDIR", folder_.c_str(), 1);
  HomeBelow(folder_);
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_ALL, name)) {
      setenv("LC_ALL", name, 1);
      break;
    }
  }
}

void RunEnvironment::InitTests(int* argc, char** argv) {
  ::testing::InitGoogleTest(argc, argv);
  ::testing::AddGlobalTestEnvironment(new ForgetTheShare);
}

int RunEnvironment::End(int result) {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
  const std::vector<std::string> others = ThreadsOfTheRun(threadsBefore_);
  for (const std::string& thread : others) std::fprintf(stderr, "Thread still running at exit: %s\n", thread.c_str());
  return others.empty() ? result : 1;
}

}  // namespace platform::testing
