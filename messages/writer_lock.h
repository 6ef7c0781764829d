#pragma once
// The locks of the log and trace writers ("trace write mutex", "log mutex", "trace buffer
// mutex"), waited for without time-out. Each thread counts the writer locks it holds, so that
// a box a writer held back is shown only once the thread holds none: a box under "log mutex"
// would stop every other thread that logs until the user answers.
#include "platform/core/types.h"
#include "platform/sys/mutex.h"

class WriterLock {
 public:
  explicit WriterLock(platform::CMutex* mutex);
  ~WriterLock();
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;

  bool Held() const { return held_; }
  // The wait's result (0 when the lock was taken).
  DWORD WaitResult() const { return result_; }

  // True while the calling thread holds any writer lock.
  static bool ThreadHoldsAny();

 private:
  platform::CMutex* mutex_;
  DWORD result_ = 0;
  bool held_ = false;
};
