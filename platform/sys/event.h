#pragma once
// CEvent: an event of this process, automatic (a successful wait consumes it) or manual (set
// until reset). Every event shares one lock and one condition, so a wait over several events
// tests and consumes them in one step.
#include <cstddef>

#include "platform/sys/sync_object.h"

namespace platform {

class CEvent : public CSyncObject {
 public:
  // A manual event may start set; an automatic one starts set too when asked.
  explicit CEvent(BOOL initiallySet = FALSE, BOOL manualReset = FALSE);

  BOOL SetEvent();
  BOOL ResetEvent();
  // Waits up to timeout ms for the event; consumes an automatic one.
  BOOL Lock(DWORD timeout = INFINITE) override;
  BOOL Unlock() override { return TRUE; }
  // Without waiting or consuming.
  bool IsSet() const;
  bool IsManualReset() const { return manual_; }

 private:
  friend int WaitForAnyEvent(CEvent* const* events, std::size_t count, DWORD timeout);
  bool set_;
  const bool manual_;
};

// Waits up to timeout ms (INFINITE for ever, 0 polls) until one of the events is set. Returns
// the lowest index of a set event and consumes that event alone when it is automatic; -1 when
// the time ran out or the list is empty.
int WaitForAnyEvent(CEvent* const* events, std::size_t count, DWORD timeout);

}  // namespace platform
