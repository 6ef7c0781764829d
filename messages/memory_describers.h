#pragma once
// Describers of the memory owners: heap elements, virtual blocks and the memory figures.
#include "platform/core/cstring.h"

struct FHeapElement;
class FHeap;
class FMemoryStatus;
class FVirtual;

// "<" memory load and available virtual bytes, each "[x%.8X]" ">".
CString StrDescribeMemoryStatus(const FMemoryStatus& status);
// "<" size, buffer, lock count, owner tag ">"; «<null>» for none.
CString StrDescribeHeapElementFields(const FHeapElement& element);
CString StrDescribeHeapElement(const FHeapElement* element);
// "<" display name, block, size as integer and hexadecimal ">"; «<null>» for none.
CString StrDescribeVirtualFields(const FVirtual& block);
CString StrDescribeVirtual(const FVirtual* block);
// "<" display name, heap handle, slot count ">"; «<null>» for none.
CString StrDescribeHeapFields(const FHeap& heap);
CString StrDescribeHeap(const FHeap* heap);
