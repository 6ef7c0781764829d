#include "platform/sys/single_instance.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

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
