#include "foundation/heap.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "foundation/digit_picture.h"
#include "messages/application.h"
#include "messages/memory_describers.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/system_info.h"
#include "messages/trace.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "platform/core/text_format.h"
#include "platform/sys/private_heap.h"
#include "foundation/string_ids.h"

namespace {

constexpr DWORD kNtHeapCapMiB = 768;
constexpr DWORD kOldHeapCapMiB = 256;

CString AddressText(const void* element) { return CString(platform::FormatText("%p", element)); }

DWORD HeapDivisor() {
  FApplication* app = GetApplication();
  return app ? app->GetHeapDivisor() : 1;
}

}  // namespace

// Reports gathered under the heap's mutex and made once it is released (the object is
// declared before the lock, so it goes after it).
class FHeap::Reports {
 public:
  enum Kind { kLogic, kMemory };
  ~Reports() {
    FApplication* app = GetApplication();
    for (const CString& line : TraceLines) {
      if (app && app->GetTrace()) app->GetTrace()->Write(line, 0);
    }
    if (!app) return;
    for (const Report& report : List) {
      if (report.kind == kLogic)
        app->ReportLogicError(report.site, report.detail);
      else
        app->ReportMemoryError(report.site, report.detail);
    }
  }
  void Add(Kind kind, const char* site, const CString& detail) { List.push_back({kind, site, detail}); }
  // Heap report lines that go to the trace before the reports.
  std::vector<CString> TraceLines;

 private:
  struct Report {
    Kind kind;
    const char* site;
    CString detail;
  };
  std::vector<Report> List;
};

FHeap::FHeap(const CString& name) : Name(name) { Initialise(); }

FHeap::~FHeap() {
  DestroyHeap();
  Elements.reset();
}

void FHeap::Initialise() {
  SlotCount = kSlotCount;
  UsedCount = 0;
  FreeCount = 0;
  Heap = nullptr;
  Elements.reset(new (std::nothrow) FHeapElement[static_cast<std::size_t>(SlotCount)]);
  if (!Elements) {
    SlotCount = 0;
    if (FApplication* app = GetApplication()) app->ReportMemoryError("Heap:Init:E001", CString());
  }
}

BOOL FHeap::IsValid(const FHeapElement* element) const {
  if (!element || !Elements) return FALSE;
  const auto address = reinterpret_cast<std::uintptr_t>(element);
  const auto first = reinterpret_cast<std::uintptr_t>(Elements.get());
  if (address < first) return FALSE;
  const std::uintptr_t offset = address - first;
  return offset % sizeof(FHeapElement) == 0 && offset / sizeof(FHeapElement) < static_cast<std::uintptr_t>(SlotCount);
}

BOOL FHeap::Create(BOOL fixed) {
  Reports reports;
  std::lock_guard lock(Mutex);
  // A second creation would orphan every buffer of the first heap.
  if (Heap) return TRUE;
  if (fixed) {
    platform::MEMORYSTATUS status;
    platform::GlobalMemoryStatus(&status);
    DWORD megabytes = status.dwTotalPhys >> 20;
    const DWORD cap = FSystem(1).IsNT() ? kNtHeapCapMiB : kOldHeapCapMiB;
    if (megabytes > cap) megabytes = cap;
    const DWORD spare = megabytes - static_cast<DWORD>(std::sqrt(static_cast<double>(megabytes)));
    const DWORD divisor = HeapDivisor();
    const DWORD share = divisor == 0 ? 0 : (spare + divisor / 2) / divisor;
    FixedMark = share << 20;
    while (!Heap && FixedMark >= kSmallestFixedHeap) {
      CreatedSize = FixedMark;
      Heap = platform::HeapCreate(0, CreatedSize, CreatedSize);
      FixedMark /= 2;
    }
  } else {
    CreatedSize = 0;
    FixedMark = 0;
    Heap = platform::HeapCreate(0, 0, 0);
  }
  if (Heap) return TRUE;
  reports.Add(Reports::kMemory, "Heap:Crt:E001", CString());
  return FALSE;
}

void FHeap::ResetElements() {
  for (LONG i = 0; i < SlotCount; ++i) {
    Elements[i].Buffer = nullptr;
    Elements[i].LockCount = -1;
  }
}

BOOL FHeap::DestroyHeap() {
  std::lock_guard lock(Mutex);
  if (Heap) {
    platform::HeapDestroy(Heap);
    Heap = nullptr;
  }
  ResetElements();
  return TRUE;
}

FHeapElement* FHeap::AssignElement() {
  Reports reports;
  std::lock_guard lock(Mutex);
  return AssignElementLocked(reports);
}

FHeapElement* FHeap::AssignElementLocked(Reports& reports) {
  FHeapElement* slot = nullptr;
  for (LONG i = 0; FreeCount > 0 && i < UsedCount; ++i) {
    if (Elements[i].LockCount == -1) {
      slot = &Elements[i];
      --FreeCount;
      break;
    }
  }
  // A slot freed twice is counted twice: once none is left below the used count, the rest of
  // the table is still there.
  if (!slot) {
    FreeCount = 0;
    if (UsedCount < SlotCount) slot = &Elements[UsedCount++];
  }
  if (!slot) reports.Add(Reports::kMemory, "Heap:AsgnElmt:E001", CString());
  return slot;
}

FHeapElement* FHeap::AttachElement(DWORD size, DWORD ownerTag, FHeapElement* element) {
  if (size == 0) return nullptr;
  Reports reports;
  std::lock_guard lock(Mutex);
  if (!IsValid(element)) {
    element = AssignElementLocked(reports);
    if (!element) return nullptr;
  }
  element->LockCount = 0;
  ReleaseBufferLocked(element, reports);
  const std::uint64_t pages = (static_cast<std::uint64_t>(size) + kPageSize) / kPageSize;
  const std::uint64_t bytes = pages * kPageSize;
  element->Size = bytes > 0xFFFFF000u ? 0xFFFFF000u : static_cast<DWORD>(bytes);
  element->OwnerTag = ownerTag;
  AttachBufferLocked(element, reports);
  return element;
}

BOOL FHeap::AttachBuffer(FHeapElement* element) {
  Reports reports;
  std::lock_guard lock(Mutex);
  if (!IsValid(element)) return FALSE;
  return AttachBufferLocked(element, reports);
}

BOOL FHeap::AttachBufferLocked(FHeapElement* element, Reports& reports) {
  if (!Heap) return FALSE;
  if (FixedMark != 0 && element->Size >= kFixedHeapLargest) {
    reports.Add(Reports::kLogic, "Heap:AttchBuf:E001", CString());
    return FALSE;
  }
  if (element->Buffer) return TRUE;
  auto attempt = [&] {
    element->Buffer = platform::HeapAlloc(Heap, platform::HEAP_ZERO_MEMORY, element->Size);
    return element->Buffer != nullptr;
  };
  if (attempt()) return TRUE;
  DiscardOneLocked(element, TRUE, reports);
  if (attempt()) return TRUE;
  while (DiscardManyLocked(element, TRUE, reports)) {
    if (attempt()) return TRUE;
  }
  DiscardOneLocked(element, FALSE, reports);
  if (attempt()) return TRUE;
  while (DiscardManyLocked(element, FALSE, reports)) {
    if (attempt()) return TRUE;
  }
  if (attempt()) return TRUE;
  reports.TraceLines = DumpLinesLocked();
  reports.Add(Reports::kMemory, "Heap:AttchBuf:E002", StrDescribeHeapElement(element));
  return FALSE;
}

void* FHeap::Lock(FHeapElement* element) {
  if (!element) return nullptr;
  Reports reports;
  std::lock_guard lock(Mutex);
  if (!IsValid(element)) {
    reports.Add(Reports::kLogic, "Heap:Lock", AddressText(element));
    return nullptr;
  }
  if (element->Buffer) ++element->LockCount;
  return element->Buffer;
}

BOOL FHeap::Unlock(FHeapElement* element) {
  Reports reports;
  std::lock_guard lock(Mutex);
  if (!IsValid(element)) {
    reports.Add(Reports::kLogic, "Heap:Unlck", AddressText(element));
    return FALSE;
  }
  if (element->LockCount > 0) --element->LockCount;
  return element->LockCount == 0;
}

LONG FHeap::GetLockCount(FHeapElement* element) {
  Reports reports;
  std::lock_guard lock(Mutex);
  if (!IsValid(element)) {
    reports.Add(Reports::kLogic, "Heap:GetCount", AddressText(element));
    return 0;
  }
  return element->LockCount;
}

DWORD FHeap::ReleaseBuffer(FHeapElement* element) {
  Reports reports;
  std::lock_guard lock(Mutex);
  return IsValid(element) ? ReleaseBufferLocked(element, reports) : 0;
}

DWORD FHeap::ReleaseBufferLocked(FHeapElement* element, Reports& reports) {
  if (!element || !element->Buffer) return 0;
  if (element->LockCount != 0) {
    reports.Add(Reports::kLogic, "Heap:RelBuf", FormatByPicture(element->LockCount, "9999999990"));
    return 0;
  }
  const BOOL freed = platform::HeapFree(Heap, 0, element->Buffer);
  element->Buffer = nullptr;
  return freed ? element->Size : 0;
}

void FHeap::Free(FHeapElement* element) {
  if (!element) return;
  Reports reports;
  std::lock_guard lock(Mutex);
  if (!IsValid(element)) {
    // Only the address: a pointer that is not a slot may point at nothing readable.
    reports.Add(Reports::kLogic, "Heap:Free", AddressText(element));
    return;
  }
  element->LockCount = 0;
  ReleaseBufferLocked(element, reports);
  *element = FHeapElement();
  ++FreeCount;
}

BOOL FHeap::IsSuitable(const FHeapElement& slot, const FHeapElement& element, BOOL spareSameOwner) const {
  return slot.LockCount == 0 && slot.Buffer && !(spareSameOwner && slot.OwnerTag == element.OwnerTag);
}

void FHeap::DiscardOne(FHeapElement* element, BOOL spareSameOwner) {
  Reports reports;
  std::lock_guard lock(Mutex);
  if (IsValid(element)) DiscardOneLocked(element, spareSameOwner, reports);
}

void FHeap::DiscardOneLocked(FHeapElement* element, BOOL spareSameOwner, Reports& reports) {
  for (LONG i = 0; i < UsedCount; ++i) {
    FHeapElement& slot = Elements[i];
    if (IsSuitable(slot, *element, spareSameOwner) && slot.Size >= element->Size) {
      ReleaseBufferLocked(&slot, reports);
      return;
    }
  }
}

BOOL FHeap::DiscardMany(FHeapElement* element, BOOL spareSameOwner) {
  Reports reports;
  std::lock_guard lock(Mutex);
  return IsValid(element) && DiscardManyLocked(element, spareSameOwner, reports);
}

BOOL FHeap::DiscardManyLocked(FHeapElement* element, BOOL spareSameOwner, Reports& reports) {
  std::uint64_t released = 0;
  for (LONG i = 0; i < UsedCount && released < element->Size; ++i) {
    FHeapElement& slot = Elements[i];
    if (IsSuitable(slot, *element, spareSameOwner)) released += ReleaseBufferLocked(&slot, reports);
  }
  return released >= element->Size;
}

std::vector<CString> FHeap::DumpLinesLocked() const {
  std::vector<CString> lines;
  lines.push_back(StrTraceText(Describe()));
  lines.push_back("Heap:\t\t " + StrJoin(StrTraceText(Name), StrTracePointer(Heap),
                                         StrTraceInt(static_cast<int>(CreatedSize)),
                                         StrTraceInt(static_cast<int>(FixedMark))));
  int taken = 0;
  int buffers = 0;
  std::uint64_t bytes = 0;
  for (LONG i = 0; i < SlotCount; ++i) {
    if (Elements[i].LockCount != -1) ++taken;
    if (Elements[i].Buffer) {
      ++buffers;
      bytes += Elements[i].Size;
    }
  }
  lines.push_back("Elements:\t " +
                  StrJoin(StrTraceInt(SlotCount), StrTraceInt(taken), StrTraceInt(UsedCount), StrTraceInt(FreeCount)));
  lines.push_back("Buffers:\t " + StrJoin(StrTraceInt(buffers), StrTraceHex(static_cast<DWORD>(bytes))));
  if (Heap) {
    int others = 0;
    platform::PROCESS_HEAP_ENTRY entry;
    while (platform::HeapWalk(Heap, &entry)) {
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
    std::lock_guard lock(Mutex);
    lines = DumpLinesLocked();
  }
  FApplication* app = GetApplication();
  if (app && app->GetTrace()) {
    for (const CString& line : lines) app->GetTrace()->Write(line, 0);
  }
  return detail;
}

BOOL FHeap::HasHeap() const {
  std::lock_guard lock(Mutex);
  return Heap != nullptr;
}

DWORD FHeap::GetCreatedSize() const {
  std::lock_guard lock(Mutex);
  return CreatedSize;
}

DWORD FHeap::GetFixedMark() const {
  std::lock_guard lock(Mutex);
  return FixedMark;
}

LONG FHeap::GetUsedCount() const {
  std::lock_guard lock(Mutex);
  return UsedCount;
}

LONG FHeap::GetFreeCount() const {
  std::lock_guard lock(Mutex);
  return FreeCount;
}
