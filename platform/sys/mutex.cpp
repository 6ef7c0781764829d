/*
 * Keeps a mutex as an owner id and a take count, with a condition variable for the threads that
 * wait. Objects of one name share one State through a table of weak pointers, so the objects keep
 * it alive, not the table. The constructor releases the table's lock before it takes the mutex.
 */
#include "platform/sys/mutex.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

#include "platform/sys/threads.h"

namespace platform {

struct CMutex::State {
  std::mutex guard;
  std::condition_variable released;
  DWORD owner = 0;
  unsigned count = 0;
};

namespace {

// Built on first use and never destroyed: a named mutex may end among the static objects at exit.
std::mutex& NamesMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::map<std::string, std::weak_ptr<CMutex::State>>& Names() {
  static auto* names = new std::map<std::string, std::weak_ptr<CMutex::State>>;
  return *names;
}

}  // namespace

CMutex::CMutex(BOOL initiallyOwn, const char* name) : name_(name) {
  if (name_.IsEmpty()) {
    state_ = std::make_shared<State>();
  } else {
    std::lock_guard lock(NamesMutex());
    auto& slot = Names()[name_.str()];
    state_ = slot.lock();
    existed_ = state_ != nullptr;
    if (!state_) slot = state_ = std::make_shared<State>();
  }
  // A mutex found by its name is not taken here, even with initiallyOwn set.
  if (initiallyOwn && !existed_) Lock();
}

CMutex::~CMutex() {
  if (name_.IsEmpty()) return;
  std::lock_guard lock(NamesMutex());
  auto it = Names().find(name_.str());
  // A count of 1 means this is the last object of the name; the table's lock keeps a constructor
  // from picking the State up meanwhile.
  if (it != Names().end() && state_.use_count() == 1) Names().erase(it);
}

DWORD CMutex::Wait(DWORD timeout) {
  DWORD me = GetCurrentThreadId();
  std::unique_lock lock(state_->guard);
  // The owner passes at once, so a second Lock raises count to 2 and needs two Unlocks.
  auto available = [&] { return state_->count == 0 || state_->owner == me; };
  if (timeout == INFINITE) {
    state_->released.wait(lock, available);
  } else if (!state_->released.wait_for(lock, std::chrono::milliseconds(timeout), available)) {
    return WAIT_TIMEOUT;
  }
  state_->owner = me;
  ++state_->count;
  return WAIT_OBJECT_0;
}

BOOL CMutex::Lock(DWORD timeout) { return Wait(timeout) == WAIT_OBJECT_0; }

BOOL CMutex::Unlock() {
  std::lock_guard lock(state_->guard);
  if (state_->count == 0 || state_->owner != GetCurrentThreadId()) return FALSE;
  if (--state_->count == 0) {
    state_->owner = 0;
    state_->released.notify_one();
  }
  return TRUE;
}

}  // namespace platform
