/*
 * Builds the trace text of memory figures, heap elements, virtual blocks and heaps. The fields are
 * formatted one by one, joined, and put in angle brackets. The functions that take a reference do
 * this work; those that take a pointer test it first and call them, so a null pointer gives the
 * text of StrDescribeNull and is not followed.
 */
#include "messages/memory_describers.h"

#include "foundation/heap.h"
#include "foundation/virtual_block.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/system_info.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

CString StrDescribeMemoryStatus(const FMemoryStatus& status) {
  return StrAngleBracket(StrJoin(StrTraceHex(status.status.dwMemoryLoad), StrTraceHex(status.status.dwAvailVirtual)),
                         CString());
}

CString StrDescribeHeapElementFields(const FHeapElement& element) {
  // The size is shown through an int, so it keeps its value only up to 2147483647.
  return StrAngleBracket(StrJoin(StrTraceInt(static_cast<int>(element.size)), StrTracePointer(element.buffer),
                                 StrTraceInt(element.lockCount), StrTraceHex(element.ownerTag)),
                         CString());
}

CString StrDescribeHeapElement(const FHeapElement* element) {
  return element ? StrDescribeHeapElementFields(*element) : StrDescribeNull();
}

CString StrDescribeVirtualFields(const FVirtual& block) {
  return StrAngleBracket(StrJoin(StrTraceText(block.GetDisplayName()), StrTracePointer(block.GetBlock()),
                                 StrTraceInt(block.GetSize()), StrTraceHex(static_cast<DWORD>(block.GetSize()))),
                         CString());
}

CString StrDescribeVirtual(const FVirtual* block) {
  return block ? StrDescribeVirtualFields(*block) : StrDescribeNull();
}

CString StrDescribeHeapFields(const FHeap& heap) {
  return StrAngleBracket(StrJoin(StrTraceText(heap.GetDisplayName()), StrTracePointer(heap.GetHandle()),
                                 StrTraceInt(heap.GetSlotCount())),
                         CString());
}

CString StrDescribeHeap(const FHeap* heap) { return heap ? StrDescribeHeapFields(*heap) : StrDescribeNull(); }
