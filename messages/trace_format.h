#pragma once
// Numbers and pointers as texts for error details and trace lines: single values in square
// brackets ("[12]", "[x0000000C]"), pointers as 16 upper-case hexadecimal digits.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class PDecimal;

CString StrFromInt(int value);                               // "%d"
CString StrFromUnsigned(DWORD value);                        // "%lu"
CString StrFromUnsignedHex(DWORD value, bool withHex);       // "%lu %lX", or "%lu"
CString StrFromPointer(const void* pointer);                 // "%p"
CString StrTraceInt(int value);                              // "[%d]"
CString StrTraceLong(LONG value);                            // "[%ld]"
CString StrTraceIntHex(const DWORD& value);                  // "[%d x%.8lX]"
CString StrTraceWordPair(const DWORD& value);                // "[%u %u]": high word, low word
CString StrTraceFloat(float value);                          // "[%.8f]"
CString StrTracePair(LONG x, LONG y);                        // "(%d %d)"
// "[%d %lX '%s']": the character as a signed byte, sign-extended in hexadecimal, and itself. A
// byte from 0x80 up is no UTF-8 on its own, so it shows as its Windows-1252 character: the log
// stays UTF-8 (233 gives "[-23 FFFFFFE9 'é']").
CString StrTraceChar(char c);
// StrTraceChar of the first character; "<null>" for none.
CString StrTraceCharPointer(const char* text);
CString StrTraceHex(DWORD value);                            // "[x%.8lX]"
CString StrTraceWord(DWORD value);                           // "[%u %X]" of the low 16 bits
CString StrTraceByte(DWORD value);                           // "[%d %X]" of the low byte
CString StrTraceInt64(LONGLONG value);                       // "[%I64d]"
CString StrTraceDouble(double value);                        // "[%.8f]"
CString StrTraceDecimal(const PDecimal& value);              // "[%.32f]"
CString StrTracePointer(const void* pointer);                // "[%p]", "[null]" for none
