#pragma once
// Numbers and pointers as texts for error details and trace lines: single values in square
// brackets ("[12]", "[x0000000C]"), pointers as 16 upper-case hexadecimal digits.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

CString StrFromInt(int value);                               // "%d"
CString StrFromUnsigned(DWORD value);                        // "%lu"
CString StrFromUnsignedHex(DWORD value, bool withHex);       // "%lu %lX", or "%lu"
CString StrFromPointer(const void* pointer);                 // "%p"
CString StrTraceInt(int value);                              // "[%d]"
CString StrTraceHex(DWORD value);                            // "[x%.8lX]"
CString StrTraceWord(DWORD value);                           // "[%u %X]" of the low 16 bits
CString StrTraceByte(DWORD value);                           // "[%d %X]" of the low byte
CString StrTraceInt64(LONGLONG value);                       // "[%I64d]"
CString StrTraceDouble(double value);                        // "[%.8f]"
CString StrTracePointer(const void* pointer);                // "[%p]", "[null]" for none
