#pragma once
// FHeap: a private heap with a fixed table of 65536 element slots. An element owns at most one
// zero-filled buffer of whole 4096-byte pages. While its user holds it locked the buffer stays;
// an unlocked buffer may be discarded when room is needed (other owners' first), and its owner
// notices when Lock gives null and rebuilds the contents. A fixed heap is a budget sized from
// the physical memory when it is created; a growable one has none.
//
// Element pointers stay valid for the heap's lifetime: the table's room is reserved whole and
// never moves, and an element is recognised by its address alone among the slots handed out.
// Lock counts: -1 free, 0 assigned and unlocked, n locked.
//
// Safe from any thread: chart-tile buffers are locked, attached and discarded from the drawing
// and user-interface threads, so one mutex guards the slots and counts; errors are reported
// after it is released.
#include <mutex>
#include <vector>

#include "foundation/object.h"

struct FHeapElement {
  DWORD size = 0;
  void* buffer = nullptr;
  LONG lockCount = -1;
  DWORD ownerTag = 0;
};

class FHeap : public FObject {
 public:
  static constexpr LONG kSlotCount = 65536;
  static constexpr DWORD kPageSize = 4096;
  // A fixed heap refuses buffers of this size or more.
  static constexpr DWORD kFixedHeapLargest = 0x78000;
  // A fixed heap is never created smaller.
  static constexpr DWORD kSmallestFixedHeap = 0x800000;

  explicit FHeap(const CString& name);
  ~FHeap() override;
  FHeap(const FHeap&) = delete;
  FHeap& operator=(const FHeap&) = delete;

  CString GetDisplayName() const override { return name_; }

  // Fixed: a budget of the physical memory (capped at 768 MiB, 256 MiB on the oldest systems)
  // less its square root, divided by the application's heap divisor, halved until a heap can
  // be created while at least 8 MiB. Otherwise growable. 1 when there is a heap afterwards.
  BOOL Create(BOOL fixed);
  // Drops every buffer with the heap; the slots read free and element pointers stay valid.
  BOOL DestroyHeap();

  // A free slot, or null (reported) when the table is full.
  FHeapElement* AssignElement();
  // A buffer of (size + 4096) rounded down to whole pages for the element (a new one when the
  // element is null or not one of this heap's). Null for size 0; otherwise the element, whose
  // buffer is null when none could be had.
  FHeapElement* AttachElement(DWORD size, DWORD ownerTag, FHeapElement* element);
  // Gives the element a buffer of its size, discarding unlocked buffers when room is needed.
  BOOL AttachBuffer(FHeapElement* element);

  // The buffer, locked once more; null when the element has none (discarded or freed).
  void* Lock(FHeapElement* element);
  // True when the element is unlocked afterwards.
  BOOL Unlock(FHeapElement* element);
  LONG GetLockCount(FHeapElement* element);
  // The bytes released; 0 for no buffer, or for a locked one (reported).
  DWORD ReleaseBuffer(FHeapElement* element);
  // Releases the buffer whatever its lock count and frees the slot.
  void Free(FHeapElement* element);

  // The first unlocked buffer at least as large as the element's (of another owner when
  // spareSameOwner is set) goes.
  void DiscardOne(FHeapElement* element, BOOL spareSameOwner);
  // Unlocked buffers go until their sizes add up to the element's; true when they did.
  BOOL DiscardMany(FHeapElement* element, BOOL spareSameOwner);

  // Writes the heap report to the trace and hands the detail back.
  CString Dump(const CString& detail) override;

  // Whether the pointer is exactly one of the table's slots.
  BOOL IsValid(const FHeapElement* element) const;
  const CString& GetName() const { return name_; }
  BOOL HasHeap() const;
  DWORD GetCreatedSize() const;
  DWORD GetFixedMark() const;
  LONG GetUsedCount() const;
  LONG GetFreeCount() const;
  HANDLE GetHandle() const { return Heap; }
  LONG GetSlotCount() const { return slotCount_; }

 private:
  class Reports;

  void Initialise();
  void ResetElements();
  FHeapElement* AssignElementLocked(Reports& reports);
  BOOL AttachBufferLocked(FHeapElement* element, Reports& reports);
  DWORD ReleaseBufferLocked(FHeapElement* element, Reports& reports);
  void DiscardOneLocked(FHeapElement* element, BOOL spareSameOwner, Reports& reports);
  BOOL DiscardManyLocked(FHeapElement* element, BOOL spareSameOwner, Reports& reports);
  BOOL IsSuitable(const FHeapElement& slot, const FHeapElement& element, BOOL spareSameOwner) const;
  std::vector<CString> DumpLinesLocked() const;

  mutable std::mutex mutex_;
  CString name_;
  HANDLE Heap = nullptr;
  DWORD createdSize_ = 0;
  DWORD fixedMark_ = 0;
  LONG slotCount_ = 0;
  std::vector<FHeapElement> elements_;  // the slots handed out so far, in reserved room
  LONG usedCount_ = 0;
  LONG freeCount_ = 0;
};
