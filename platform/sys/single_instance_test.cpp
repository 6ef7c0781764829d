#include "platform/sys/single_instance.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/scoped_environment.h"
#include "platform/testing/temporary_folder.h"

using platform::SingleInstanceLock;

namespace {

// Points XDG_RUNTIME_DIR at a temporary folder for one test.
class SingleInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* saved = std::getenv("XDG_RUNTIME_DIR")) {
      saved_ = saved;
      hadOne_ = true;
    }
    setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
  }
  void TearDown() override {
    if (hadOne_) setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
  }
  platform::testing::TemporaryFolder dir_;
  std::string saved_;
  bool hadOne_ = false;
};

// Runs body in a child process and gives its exit status.
template <typename Body>
int InChild(Body body) {
  pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(SingleInstance, OnlyOneHolderAtATime) {
  EXPECT_EQ(SingleInstanceLock::LockFilePath("Skorvelan\\Instance"), CString(dir_.File("Skorvelan_Instance.lock")));
  SingleInstanceLock first;
  ASSERT_TRUE(first.Acquire("Skorvelan"));
  EXPECT_TRUE(first.IsHeld());
  SingleInstanceLock second;
  EXPECT_FALSE(second.Acquire("Skorvelan"));
  EXPECT_EQ(InChild([] { return SingleInstanceLock().Acquire("Skorvelan") ? 1 : 0; }), 0);
  SingleInstanceLock other;
  EXPECT_TRUE(other.Acquire("SkorvelanSetup"));  // another name is another lock

  first.Release();
  EXPECT_TRUE(second.Acquire("Skorvelan"));
}

TEST_F(SingleInstance, TheLockGoesWithTheProcess) {
  // The child takes the lock and ends without releasing it.
  EXPECT_EQ(InChild([] {
              auto* lock = new SingleInstanceLock;
              return lock->Acquire("Skorvelan") ? 0 : 1;
            }),
            0);
  SingleInstanceLock lock;
  EXPECT_TRUE(lock.Acquire("Skorvelan"));
}

namespace {

constexpr uid_t kOtherUser = 65534;  // "nobody"

bool IsPrivate(const std::string& folder) {
  struct stat st;
  return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// A folder as /tmp is: anyone may write, the sticky bit set; in /tmp itself, since the run's
// own temporary folder is closed to other users.
class SharedFolder {
 public:
  SharedFolder() {
    char name[] = "/tmp/skorvelan-shared-XXXXXX";
    if (mkdtemp(name)) path_ = name;
    chmod(path_.c_str(), 01777);
  }
  ~SharedFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Runs body as another user in a child process and gives its exit status.
template <typename Body>
int AsOtherUser(Body body) {
  return InChild([&] { return setgid(kOtherUser) == 0 && setuid(kOtherUser) == 0 ? body() : 99; });
}

}  // namespace

TEST_F(SingleInstance, WithoutARuntimeFolderTheLockIsInAFolderOfTheUsersOwn) {
  SharedFolder shared;
  platform::testing::ScopedEnvironment temporary("TMPDIR", shared.Path());
  std::filesystem::create_directory(dir_.File("home"));
  platform::testing::ScopedEnvironment home("HOME", dir_.File("home"));
  unsetenv("XDG_RUNTIME_DIR");
  const std::string own = shared.Path() + "/Skorvelan-" + std::to_string(geteuid());
  EXPECT_EQ(SingleInstanceLock::LockFilePath("Skorvelan"), CString(own + "/Skorvelan.lock")) << "the user's id names it";
  EXPECT_TRUE(IsPrivate(own));

  // A runtime folder that others may enter is not used either.
  platform::testing::TemporaryFolder unsafe;
  chmod(unsafe.Path().c_str(), 0777);
  setenv("XDG_RUNTIME_DIR", unsafe.Path().c_str(), 1);
  EXPECT_EQ(SingleInstanceLock::LockFilePath("Skorvelan"), CString(own + "/Skorvelan.lock"));
  unsetenv("XDG_RUNTIME_DIR");

  if (geteuid() != 0) return;  // two users need root to be made; the path above is per user
  std::filesystem::remove_all(own);
  // Another user plants what would lock the pilot out: the lock file all users once shared, and
  // the pilot's folder name taken as their own with a link where the pilot's lock would go.
  ASSERT_EQ(AsOtherUser([&] {
              const int fd = ::open((shared.Path() + "/Skorvelan.lock").c_str(), O_CREAT | O_RDWR, 0666);
              const bool planted = fd >= 0 && mkdir(own.c_str(), 0777) == 0 && chmod(own.c_str(), 0777) == 0 &&
                                   symlink("/etc/planted", (own + "/Skorvelan.lock").c_str()) == 0;
              return planted ? 0 : 1;
            }),
            0);
  SingleInstanceLock pilot;
  ASSERT_TRUE(pilot.Acquire("Skorvelan")) << "another user's files do not stop the pilot";
  const std::string cache = dir_.File("home") + "/.cache/Skorvelan-" + std::to_string(geteuid());
  EXPECT_EQ(SingleInstanceLock::LockFilePath("Skorvelan"), CString(cache + "/Skorvelan.lock"));
  EXPECT_TRUE(IsPrivate(cache));
  EXPECT_FALSE(std::filesystem::exists("/etc/planted"));
  // The other user, at the same time, holds a lock of their own.
  EXPECT_EQ(AsOtherUser([] { return SingleInstanceLock().Acquire("Skorvelan") ? 0 : 1; }), 0);
}

TEST_F(SingleInstance, ALinkInPlaceOfTheLockFileIsNotFollowed) {
  const std::string target = dir_.File("elsewhere");
  ASSERT_EQ(symlink(target.c_str(), dir_.File("Skorvelan.lock").c_str()), 0);
  SingleInstanceLock lock;
  EXPECT_FALSE(lock.Acquire("Skorvelan"));
  EXPECT_FALSE(std::filesystem::exists(target));
}

