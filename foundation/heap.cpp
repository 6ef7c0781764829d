/*
 * Hands out page-rounded buffers from one platform heap through a table of slots, and throws
 * unlocked buffers away when room runs out. Create must succeed before a buffer can be had.
 * AttachElement then picks and sizes a slot, and AttachBufferLocked allocates, discarding other
 * buffers in widening rounds if it must. Lock and Unlock move the count that shields a buffer from
 * being discarded. Methods ending in Locked expect the mutex to be held already, since it is not
 * recursive, and errors wait in a Reports object until it is free.
 */
#include "foundation/heap.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "foundation/digit_picture.h"
#include "foundation/string_ids.h"
#include "messages/memory_describers.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/run_tables.h"
#include "messages/str_build.h"
#include "messages/system_info.h"
#include "messages/trace.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "platform/core/text_format.h"
#include "platform/sys/private_heap.h"

namespace {

constexpr DWORD kNtHeapCapMiB = 768;
constexpr DWORD kOldHeapCapMiB = 256;

CString AddressText(const void* element) { return CString(platform::FormatText("%p", element)); }

// Without run tables the divisor is 1, so a fixed heap asks for the whole spare amount.
DWORD HeapDivisor() {
  const FRunTables* tables = GetRunTables();
  return tables ? tables->GetHeapDivisor() : 1;
}

}  // namespace

// Reports gathered under the heap's mutex and made once it is released (the object is
// declared before the lock, so it goes after it).
class FHeap::Reports {
 public:
  enum Kind { kLogic, kMemory };
  // Without a run log everything gathered is dropped. Were this run under the mutex, a log call
  // that came back into the heap would wait on it for ever.
  ~Reports() {
    FRunLog* runLog = GetRunLog();
    for (const CString& line : traceLines) {
      if (runLog && runLog->GetTrace()) runLog->GetTrace()->Write(line, 0);
    }
    if (!runLog) return;
    for (const Report& report : list_) {
      if (report.kind == kLogic)
        runLog->ReportLogicError(report.site, report.detail);
      else
        runLog->ReportMemoryError(report.site, report.detail);
    }
  }
  void Add(Kind kind, const char* site, const CString& detail) { list_.push_back({kind, site, detail}); }
  // Heap report lines that go to the trace before the reports.
  std::vector<CString> traceLines;

 private:
  struct Report {
    Kind kind;
    // Kept as a bare pointer, so the text must outlive the report; callers pass string literals.
    const char* site;
    CString detail;
  };
  std::vector<Report> list_;
};

FHeap::FHeap(const CString& name) : name_(name) { Initialise(); }

FHeap::~FHeap() { DestroyHeap(); }

void FHeap::Initialise() {
  slotCount_ = kSlotCount;
  usedCount_ = 0;
  freeCount_ = 0;
  Heap = nullptr;
  // The table's room is reserved whole, so it never moves, but its slots are made as they are
  // first handed out: a heap that holds a few buffers touches a few slots, not the table.
  bool reserved = true;
  try {
    elements_.reserve(static_cast<std::size_t>(slotCount_));
  } catch (const std::bad_alloc&) {
    reserved = false;
  }
  if (!reserved) {
    // With no slots allowed, AssignElementLocked never grows the table and each request for a slot
    // fails with a report.
    slotCount_ = 0;
    if (FRunLog* runLog = GetRunLog()) runLog->ReportMemoryError("Heap:Init:E001", CString());
  }
}

BOOL FHeap::IsValid(const FHeapElement* element) const {
  if (!element || elements_.empty()) return FALSE;
  // Compared as integers, because ordering pointers to unrelated objects is not defined. The
  // element itself is not read, so a stray pointer can be tested. An address inside a slot fails
  // the remainder test, and one beyond the slots handed out fails the size test.
  const auto address = reinterpret_cast<std::uintptr_t>(element);
  const auto first = reinterpret_cast<std::uintptr_t>(elements_.data());
  if (address < first) return FALSE;
  const std::uintptr_t offset = address - first;
  return offset % sizeof(FHeapElement) == 0 && offset / sizeof(FHeapElement) < elements_.size();
}

BOOL FHeap::Create(BOOL fixed) {
  Reports reports;
  std::lock_guard lock(mutex_);
  // A second creation would orphan every buffer of the first heap.
  if (Heap) return TRUE;
  if (fixed) {
    platform::MEMORYSTATUS status;
    platform::GlobalMemoryStatus(&status);
    DWORD megabytes = status.dwTotalPhys >> 20;
    const DWORD cap = FSystem(1).IsNT() ? kNtHeapCapMiB : kOldHeapCapMiB;
    if (megabytes > cap) megabytes = cap;
    // In MiB: 1024 on an NT system is capped to 768, whose root is cut to 27, leaving 741.
    const DWORD spare = megabytes - static_cast<DWORD>(std::sqrt(static_cast<double>(megabytes)));
    const DWORD divisor = HeapDivisor();
    // Adding half the divisor rounds to the nearest: 741 over 2 gives 371. A divisor of 0 gives no
    // share, so the loop below does not run and Create fails.
    const DWORD share = divisor == 0 ? 0 : (spare + divisor / 2) / divisor;
    fixedMark_ = share << 20;
    while (!Heap && fixedMark_ >= kSmallestFixedHeap) {
      createdSize_ = fixedMark_;
      Heap = platform::HeapCreate(0, createdSize_, createdSize_);
      // Halved after a success too, so the mark ends at half the created size. What matters later
      // is that it is not zero: AttachBufferLocked takes that as the sign of a fixed heap.
      fixedMark_ /= 2;
    }
  } else {
    createdSize_ = 0;
    // A zero mark switches off the size limit in AttachBufferLocked.
    fixedMark_ = 0;
    Heap = platform::HeapCreate(0, 0, 0);
  }
  if (Heap) return TRUE;
  reports.Add(Reports::kMemory, "Heap:Crt:E001", CString());
  return FALSE;
}

void FHeap::ResetElements() {
  for (FHeapElement& slot : elements_) {
    slot.buffer = nullptr;
    slot.lockCount = -1;
  }
}

BOOL FHeap::DestroyHeap() {
  std::lock_guard lock(mutex_);
  if (Heap) {
    platform::HeapDestroy(Heap);
    Heap = nullptr;
  }
  // Destroying the heap freed the buffers, so the slots must forget them, or a later release would
  // free memory of a heap that is gone. The slots themselves stay in the table.
  ResetElements();
  return TRUE;
}

FHeapElement* FHeap::AssignElement() {
  Reports reports;
  std::lock_guard lock(mutex_);
  return AssignElementLocked(reports);
}

// The slot comes back with its lock count still -1; AttachElement marks it as taken by setting 0.
// Null means the table is full, and the report is already queued.
FHeapElement* FHeap::AssignElementLocked(Reports& reports) {
  FHeapElement* slot = nullptr;
  // A free count of 0 skips the scan, so a table without freed slots grows at once.
  for (LONG i = 0; freeCount_ > 0 && i < usedCount_; ++i) {
    if (elements_[i].lockCount == -1) {
      slot = &elements_[i];
      --freeCount_;
      break;
    }
  }
  // A slot freed twice is counted twice: once none is left below the used count, the rest of
  // the table is still there.
  if (!slot) {
    freeCount_ = 0;
    if (usedCount_ < slotCount_) {
      // Within the reserved room this does not move the slots, so element pointers already handed
      // out stay good.
      slot = &elements_.emplace_back();
      ++usedCount_;
    }
  }
  if (!slot) reports.Add(Reports::kMemory, "Heap:AsgnElmt:E001", CString());
  return slot;
}

FHeapElement* FHeap::AttachElement(DWORD size, DWORD ownerTag, FHeapElement* element) {
  if (size == 0) return nullptr;
  Reports reports;
  std::lock_guard lock(mutex_);
  if (!IsValid(element)) {
    element = AssignElementLocked(reports);
    if (!element) return nullptr;
  }
  // Marks a new slot as taken. On a reused element it also drops the locks, since
  // ReleaseBufferLocked refuses a locked buffer.
  element->lockCount = 0;
  ReleaseBufferLocked(element, reports);
  // Size 1 gives one page, 5000 gives two, and an exact 4096 also gives two. The sum is 64 bits
  // wide so that a size near the DWORD limit cannot wrap to a tiny buffer.
  const std::uint64_t pages = (static_cast<std::uint64_t>(size) + kPageSize) / kPageSize;
  const std::uint64_t bytes = pages * kPageSize;
  // The cap is the largest whole number of pages a DWORD can hold.
  element->size = bytes > 0xFFFFF000u ? 0xFFFFF000u : static_cast<DWORD>(bytes);
  element->ownerTag = ownerTag;
  AttachBufferLocked(element, reports);
  return element;
}

BOOL FHeap::AttachBuffer(FHeapElement* element) {
  Reports reports;
  std::lock_guard lock(mutex_);
  if (!IsValid(element)) return FALSE;
  return AttachBufferLocked(element, reports);
}

// Tries to allocate, and after each failure discards more: one large enough buffer of another
// owner, then many of other owners, then the same two steps with the element's own owner included.
// The element keeps its size on failure, so a later call can try again.
BOOL FHeap::AttachBufferLocked(FHeapElement* element, Reports& reports) {
  if (!Heap) return FALSE;
  // The limit applies to the rounded size: a request of 0x77000 bytes becomes 0x78000 and is
  // refused, while 0x76FFF becomes 0x77000 and passes.
  if (fixedMark_ != 0 && element->size >= kFixedHeapLargest) {
    reports.Add(Reports::kLogic, "Heap:AttchBuf:E001", CString());
    return FALSE;
  }
  if (element->buffer) return TRUE;
  auto attempt = [&] {
    element->buffer = platform::HeapAlloc(Heap, platform::HEAP_ZERO_MEMORY, element->size);
    return element->buffer != nullptr;
  };
  if (attempt()) return TRUE;
  DiscardOneLocked(element, TRUE, reports);
  if (attempt()) return TRUE;
  // Freed bytes may lie in scattered pieces, so enough of them in total is no promise of success;
  // rounds go on while each frees at least the element's size.
  while (DiscardManyLocked(element, TRUE, reports)) {
    if (attempt()) return TRUE;
  }
  DiscardOneLocked(element, FALSE, reports);
  if (attempt()) return TRUE;
  while (DiscardManyLocked(element, FALSE, reports)) {
    if (attempt()) return TRUE;
  }
  // The last round may have freed some buffers and still returned FALSE, so one more try is
  // worthwhile.
  if (attempt()) return TRUE;
  // Gathered here, under the mutex, so the lines show the heap as it was at the failure.
  reports.traceLines = DumpLinesLocked();
  reports.Add(Reports::kMemory, "Heap:AttchBuf:E002", StrDescribeHeapElement(element));
  return FALSE;
}

void* FHeap::Lock(FHeapElement* element) {
  if (!element) return nullptr;
  Reports reports;
  std::lock_guard lock(mutex_);
  if (!IsValid(element)) {
    reports.Add(Reports::kLogic, "Heap:Lock", AddressText(element));
    return nullptr;
  }
  // A null result adds no lock, so it needs no matching Unlock.
  if (element->buffer) ++element->lockCount;
  return element->buffer;
}

BOOL FHeap::Unlock(FHeapElement* element) {
  Reports reports;
  std::lock_guard lock(mutex_);
  if (!IsValid(element)) {
    reports.Add(Reports::kLogic, "Heap:Unlck", AddressText(element));
    return FALSE;
  }
  // The count stops at 0, and a free slot stays at -1, for which the result is FALSE.
  if (element->lockCount > 0) --element->lockCount;
  return element->lockCount == 0;
}

LONG FHeap::GetLockCount(FHeapElement* element) {
  Reports reports;
  std::lock_guard lock(mutex_);
  if (!IsValid(element)) {
    reports.Add(Reports::kLogic, "Heap:GetCount", AddressText(element));
    return 0;
  }
  return element->lockCount;
}

DWORD FHeap::ReleaseBuffer(FHeapElement* element) {
  Reports reports;
  std::lock_guard lock(mutex_);
  return IsValid(element) ? ReleaseBufferLocked(element, reports) : 0;
}

// The slot keeps its size and owner, so AttachBuffer can later get a fresh buffer of the same
// size. A failed free counts as 0 bytes, which keeps the sum in DiscardManyLocked honest.
DWORD FHeap::ReleaseBufferLocked(FHeapElement* element, Reports& reports) {
  if (!element || !element->buffer) return 0;
  if (element->lockCount != 0) {
    reports.Add(Reports::kLogic, "Heap:RelBuf", FormatByPicture(element->lockCount, "9999999990"));
    return 0;
  }
  const BOOL freed = platform::HeapFree(Heap, 0, element->buffer);
  element->buffer = nullptr;
  return freed ? element->size : 0;
}

void FHeap::Free(FHeapElement* element) {
  if (!element) return;
  Reports reports;
  std::lock_guard lock(mutex_);
  if (!IsValid(element)) {
    // Only the address: a pointer that is not a slot may point at nothing readable.
    reports.Add(Reports::kLogic, "Heap:Free", AddressText(element));
    return;
  }
  // Cleared first, or a locked buffer would be refused and then lost when the slot is reset.
  element->lockCount = 0;
  ReleaseBufferLocked(element, reports);
  *element = FHeapElement();
  ++freeCount_;
}

BOOL FHeap::IsSuitable(const FHeapElement& slot, const FHeapElement& element, BOOL spareSameOwner) const {
  // A count of exactly 0 rules out both free slots (-1) and locked ones.
  return slot.lockCount == 0 && slot.buffer && !(spareSameOwner && slot.ownerTag == element.ownerTag);
}

void FHeap::DiscardOne(FHeapElement* element, BOOL spareSameOwner) {
  Reports reports;
  std::lock_guard lock(mutex_);
  if (IsValid(element)) DiscardOneLocked(element, spareSameOwner, reports);
}

void FHeap::DiscardOneLocked(FHeapElement* element, BOOL spareSameOwner, Reports& reports) {
  // Takes the first fit in table order, not the closest in size.
  for (LONG i = 0; i < usedCount_; ++i) {
    FHeapElement& slot = elements_[i];
    if (IsSuitable(slot, *element, spareSameOwner) && slot.size >= element->size) {
      ReleaseBufferLocked(&slot, reports);
      return;
    }
  }
}

BOOL FHeap::DiscardMany(FHeapElement* element, BOOL spareSameOwner) {
  Reports reports;
  std::lock_guard lock(mutex_);
  return IsValid(element) && DiscardManyLocked(element, spareSameOwner, reports);
}

// For 8192 bytes, two suitable buffers of 4096 go and a third stays. If only one is found, it is
// gone all the same and the result is FALSE.
BOOL FHeap::DiscardManyLocked(FHeapElement* element, BOOL spareSameOwner, Reports& reports) {
  std::uint64_t released = 0;
  for (LONG i = 0; i < usedCount_ && released < element->size; ++i) {
    FHeapElement& slot = elements_[i];
    if (IsSuitable(slot, *element, spareSameOwner)) released += ReleaseBufferLocked(&slot, reports);
  }
  return released >= element->size;
}

std::vector<CString> FHeap::DumpLinesLocked() const {
  std::vector<CString> lines;
  lines.push_back(StrTraceText(Describe()));
  lines.push_back("Heap:\t\t " + StrJoin(StrTraceText(name_), StrTracePointer(Heap),
                                         StrTraceInt(static_cast<int>(createdSize_)),
                                         StrTraceInt(static_cast<int>(fixedMark_))));
  int taken = 0;
  int buffers = 0;
  std::uint64_t bytes = 0;
  // Counted afresh from the slots, so the report can be compared with the running counts printed
  // beside them.
  for (const FHeapElement& slot : elements_) {
    if (slot.lockCount != -1) ++taken;
    if (slot.buffer) {
      ++buffers;
      bytes += slot.size;
    }
  }
  lines.push_back("Elements:\t " +
                  StrJoin(StrTraceInt(slotCount_), StrTraceInt(taken), StrTraceInt(usedCount_), StrTraceInt(freeCount_)));
  lines.push_back("Buffers:\t " + StrJoin(StrTraceInt(buffers), StrTraceHex(static_cast<DWORD>(bytes))));
  if (Heap) {
    int others = 0;
    platform::PROCESS_HEAP_ENTRY entry;
    while (platform::HeapWalk(Heap, &entry)) {
      // The Region fields hold meaning for region entries only; the rest are just counted.
      if (!(entry.wFlags & platform::PROCESS_HEAP_REGION)) {
        ++others;
        continue;
      }
      lines.push_back("\t" + StrJoin(StrTraceByte(entry.iRegionIndex), StrTraceWord(entry.wFlags),
                                     StrTraceHex(entry.cbData)));
      lines.push_back("\t" + StrJoin(StrTraceHex(entry.Region.dwCommittedSize),
                                     StrTraceHex(entry.Region.dwUnCommittedSize)));
    }
    lines.push_back(FMessage::WithNumber(kIdsOtherHeapEntries, others).GetText());
  }
  return lines;
}

CString FHeap::Dump(const CString& detail) {
  std::vector<CString> lines;
  {
    // The lock covers only the gathering; the trace is written after it is released.
    std::lock_guard lock(mutex_);
    lines = DumpLinesLocked();
  }
  FRunLog* runLog = GetRunLog();
  if (runLog && runLog->GetTrace()) {
    for (const CString& line : lines) runLog->GetTrace()->Write(line, 0);
  }
  return detail;
}

// An answer for this moment: another thread may create or destroy the heap straight afterwards.
BOOL FHeap::HasHeap() const {
  std::lock_guard lock(mutex_);
  return Heap != nullptr;
}

DWORD FHeap::GetCreatedSize() const {
  std::lock_guard lock(mutex_);
  return createdSize_;
}

DWORD FHeap::GetFixedMark() const {
  std::lock_guard lock(mutex_);
  return fixedMark_;
}

// Slots handed out at least once; Free does not lower this.
LONG FHeap::GetUsedCount() const {
  std::lock_guard lock(mutex_);
  return usedCount_;
}

LONG FHeap::GetFreeCount() const {
  std::lock_guard lock(mutex_);
  return freeCount_;
}
