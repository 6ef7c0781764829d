#pragma once
// Events that the map drawing threads and the main thread share: FAutoEvent (starts clear; a
// successful wait consumes it), FManualEvent (starts set; stays set until Reset), and
// FEventList, which waits until any of its events is set. Time-outs are in milliseconds, -1
// waits for ever and 0 polls. An event without its object behaves as always set.
#include <memory>
#include <vector>

#include "foundation/pointer_list.h"

namespace platform {
class CEvent;
}

class FEvent : public FItem {
 public:
  ~FEvent() override;
  FEvent(const FEvent&) = delete;
  FEvent& operator=(const FEvent&) = delete;

  // True on success and for an event without its object; a failure is reported.
  BOOL Set();
  // Always true.
  BOOL Reset();
  // True when the event is (or becomes) set within the time-out; consumes an automatic event.
  BOOL Wait(DWORD timeout);
  // A poll: Wait(0).
  BOOL IsSignalled() { return Wait(0); }

  platform::CEvent* GetEventObject() const { return event_.get(); }

 protected:
  FEvent() = default;
  // Makes the object; a failure is the system error at site, the event staying without one.
  void Create(bool manual, bool initiallySet, const char* site);

  std::unique_ptr<platform::CEvent> event_;
};

class FAutoEvent : public FEvent {
 public:
  FAutoEvent();
};

class FManualEvent : public FEvent {
 public:
  FManualEvent();
};

// A list of events it does not own, with the array of their objects that the wait takes,
// rebuilt on every Add.
class FEventList : public FPointerList {
 public:
  FEventList();
  ~FEventList() override;

  // Adds the event at the tail unless the list holds it already.
  BOOL Add(FEvent* event);
  // Rebuilds the array in list order; false after a memory error (the list then has none).
  BOOL MakeArray();
  // The list index of the set event (the lowest when several are), consuming that one alone;
  // -1 when the time-out passed, the list is empty or has no array.
  int WaitAny(DWORD timeout);

 private:
  std::vector<platform::CEvent*> array_;
};
