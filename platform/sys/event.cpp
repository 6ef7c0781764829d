/*
 * Events here are flags guarded by one process-wide mutex, and one condition variable announces a
 * set. A setter changes its flag under the mutex and then wakes the waiters; a waiter rescans its
 * own list under the same mutex, so testing and consuming form one step. CEvent::Lock is the
 * one-event case of WaitForAnyEvent.
 */
#include "platform/sys/event.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

namespace {

std::mutex& EventsLock() {
  static std::mutex lock;
  return lock;
}

std::condition_variable& EventsChanged() {
  static std::condition_variable changed;
  return changed;
}

}  // namespace

CEvent::CEvent(BOOL initiallySet, BOOL manualReset) : set_(initiallySet != FALSE), manual_(manualReset != FALSE) {}

BOOL CEvent::SetEvent() {
  {
    std::lock_guard lock(EventsLock());
    set_ = true;
  }
  // Waiters on unrelated events share this condition, so waking a single thread could pick one
  // whose own list is still unset, and the set would go unnoticed.
  EventsChanged().notify_all();
  return TRUE;
}

BOOL CEvent::ResetEvent() {
  std::lock_guard lock(EventsLock());
  set_ = false;
  return TRUE;
}

bool CEvent::IsSet() const {
  std::lock_guard lock(EventsLock());
  return set_;
}

BOOL CEvent::Lock(DWORD timeout) {
  CEvent* self = this;
  return WaitForAnyEvent(&self, 1, timeout) == 0;
}

int WaitForAnyEvent(CEvent* const* events, std::size_t count, DWORD timeout) {
  if (!events || count == 0) return -1;
  int found = -1;
  auto anySet = [&] {
    for (std::size_t i = 0; i < count; ++i) {
      if (events[i] && events[i]->set_) {
        found = static_cast<int>(i);
        return true;
      }
    }
    return false;
  };
  std::unique_lock lock(EventsLock());
  if (timeout == 0) {
    // A poll (the drawing thread's cancel test between features) never sleeps.
    if (!anySet()) return -1;
  } else if (timeout == INFINITE) {
    EventsChanged().wait(lock, anySet);
  } else if (!EventsChanged().wait_for(lock, std::chrono::milliseconds(timeout), anySet)) {
    return -1;
  }
  // The mutex is still held from the scan that filled in found, so no other waiter can take the
  // same set.
  if (!events[found]->manual_) events[found]->set_ = false;
  return found;
}

}  // namespace platform
