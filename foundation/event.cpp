/*
 * Wraps the platform's event objects for waiting on one event or on a whole list. FEventList keeps
 * an array in step with its list, so the index that the platform wait returns is also the list
 * index. A change to the list that bypasses Add needs MakeArray before the next WaitAny.
 */
#include "foundation/event.h"

#include <new>

#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "platform/sys/event.h"

// Defined here because the unique_ptr needs the complete CEvent to delete it, and the header just
// declares that class.
FEvent::~FEvent() = default;

void FEvent::Create(bool manual, bool initiallySet, const char* site) {
  // CEvent takes the initial state first, the reverse of this method's parameters.
  event_.reset(new (std::nothrow) platform::CEvent(initiallySet, manual));
  if (!event_) ReportSystem(site, StrDescribeItem(this));
}

BOOL FEvent::Set() {
  if (!event_) return TRUE;
  if (event_->SetEvent()) return TRUE;
  ReportSystem("Evnt:Set:E001", StrDescribeItem(this));
  return FALSE;
}

BOOL FEvent::Reset() {
  if (event_) event_->ResetEvent();
  return TRUE;
}

BOOL FEvent::Wait(DWORD timeout) {
  if (!event_) return TRUE;
  platform::CSingleLock lock(event_.get());
  return lock.Lock(timeout);
}

FAutoEvent::FAutoEvent() { Create(false, false, "AutEvnt:Cstr:E001"); }

FManualEvent::FManualEvent() { Create(true, true, "MnlEvnt:Cstr:E001"); }

FEventList::FEventList() { SetOwnsElements(FALSE); }

FEventList::~FEventList() = default;

BOOL FEventList::Add(FEvent* event) {
  BOOL added = AddUnique(event);
  MakeArray();
  return added;
}

BOOL FEventList::MakeArray() {
  array_.clear();
  array_.shrink_to_fit();
  if (IsEmpty()) return TRUE;
  const INT_PTR count = GetCount();
  // Counts of 2^30 or more are refused without trying to allocate; both failures share the report
  // below.
  bool allocated = count < (INT_PTR{1} << 30);
  if (allocated) {
    try {
      array_.reserve(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
      allocated = false;
    }
  }
  if (!allocated) {
    ReportMemory("EvntLst:MkeArry:E001", StrDescribePointerList(this));
    return FALSE;
  }
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* event = static_cast<FEvent*>(ElementAt(GetNext(pos)));
    // An event without its object still fills a slot, otherwise later indexes would no longer
    // match the list.
    array_.push_back(event ? event->GetEventObject() : nullptr);
  }
  return TRUE;
}

int FEventList::WaitAny(DWORD timeout) {
  if (IsEmpty() || array_.empty()) return -1;
  return platform::WaitForAnyEvent(array_.data(), array_.size(), timeout);
}
