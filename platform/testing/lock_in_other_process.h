#pragma once
// Another process holding a program's single-instance lock until the test lets it go: what a
// second start of the program meets while the first still runs.
namespace platform::testing {

class LockInOtherProcess {
 public:
  // Starts the process and waits until it has tried the lock.
  explicit LockInOtherProcess(const char* name);
  ~LockInOtherProcess() { Release(); }
  LockInOtherProcess(const LockInOtherProcess&) = delete;
  LockInOtherProcess& operator=(const LockInOtherProcess&) = delete;

  // Whether the other process got the lock.
  bool IsHeld() const { return held_; }
  // Ends the other process and waits for it, so the lock is free afterwards.
  void Release();

 private:
  int child_ = -1;
  int releaseFd_ = -1;
  bool held_ = false;
};

}  // namespace platform::testing
