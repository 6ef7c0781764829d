/*
 * Waits for a mutex and counts the successful waits per thread; only a lock that was really taken
 * is released and uncounted.
 */
#include "messages/writer_lock.h"

namespace {
thread_local int heldByThisThread = 0;
}

WriterLock::WriterLock(platform::CMutex* mutex) : mutex_(mutex) {
  if (!mutex_) return;
  result_ = mutex_->Wait(platform::INFINITE);
  held_ = result_ == platform::WAIT_OBJECT_0;
  if (held_) ++heldByThisThread;
}

WriterLock::~WriterLock() {
  if (!held_) return;
  mutex_->Unlock();
  --heldByThisThread;
}

bool WriterLock::ThreadHoldsAny() { return heldByThisThread > 0; }
