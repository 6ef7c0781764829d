#pragma once
// CMutex: a mutex of this process that the owning thread may take again (each take needs its
// own release). A named one is shared by every CMutex of that name in the process; names are
// never seen by other processes, which have no part in the system's named mutexes.
#include <memory>

#include "platform/core/cstring.h"
#include "platform/sys/sync_object.h"

namespace platform {

class CMutex : public CSyncObject {
 public:
  explicit CMutex(BOOL initiallyOwn = FALSE, const char* name = nullptr);
  ~CMutex() override;

  // Waits up to timeout ms; TRUE when the calling thread owns the mutex.
  BOOL Lock(DWORD timeout = INFINITE) override;
  // WAIT_OBJECT_0 when acquired, WAIT_TIMEOUT when the time ran out.
  DWORD Wait(DWORD timeout = INFINITE);
  // Releases one take; FALSE when the calling thread does not own the mutex.
  BOOL Unlock() override;

  // True when a named mutex of this name existed before this object.
  bool AlreadyExisted() const { return existed_; }
  const CString& GetName() const { return name_; }

  struct State;

 private:
  std::shared_ptr<State> state_;
  CString name_;
  bool existed_ = false;
};

}  // namespace platform
