/*
 * Formats single numbers, pointers and characters as short texts for log details and trace lines.
 * The StrFrom functions give the bare value, while most StrTrace functions put it in square
 * brackets. All the number formatting goes through platform::FormatText, and the few functions
 * that accept a null pointer test it first and show a word instead.
 */
#include "messages/trace_format.h"

#include "foundation/p_decimal.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "platform/core/text_format.h"
#include "platform/core/windows_1252.h"

CString StrFromInt(int value) { return CString(platform::FormatText("%d", value)); }
CString StrFromUnsigned(DWORD value) { return CString(platform::FormatText("%u", value)); }

CString StrFromUnsignedHex(DWORD value, bool withHex) {
  return CString(withHex ? platform::FormatText("%u %X", value, value) : platform::FormatText("%u", value));
}

CString StrFromPointer(const void* pointer) { return CString(platform::FormatText("%p", pointer)); }
CString StrTraceInt(int value) { return CString(platform::FormatText("[%d]", value)); }
// Padded to eight digits, so 31 gives "[x0000001F]".
CString StrTraceHex(DWORD value) { return CString(platform::FormatText("[x%.8X]", value)); }

CString StrTraceWord(DWORD value) {
  // The upper half is dropped: 0x12345678 leaves 0x5678, shown as "[22136 5678]".
  const unsigned word = value & 0xFFFFu;
  return CString(platform::FormatText("[%u %X]", word, word));
}

CString StrTraceByte(DWORD value) {
  // 511 is 0x1FF, so the low byte 255 is shown.
  const unsigned byte = value & 0xFFu;
  return CString(platform::FormatText("[%u %X]", byte, byte));
}

CString StrTraceInt64(LONGLONG value) { return CString(platform::FormatText("[%lld]", static_cast<long long>(value))); }
CString StrTraceDouble(double value) { return CString(platform::FormatText("[%.8f]", value)); }

CString StrTracePointer(const void* pointer) {
  if (!pointer) return StrInBrackets(StrLoad(kIdsNullWord));
  return CString(platform::FormatText("[%p]", pointer));
}

CString StrTraceLong(LONG value) { return CString(platform::FormatText("[%d]", value)); }

CString StrTraceIntHex(const DWORD& value) {
  // The same 32 bits twice, first signed and then in hexadecimal: 0xFFFFFFFF gives "[-1
  // xFFFFFFFF]".
  return CString(platform::FormatText("[%d x%.8X]", static_cast<LONG>(value), value));
}

CString StrTraceWordPair(const DWORD& value) {
  return CString(platform::FormatText("[%u %u]", value >> 16, value & 0xFFFFu));
}

// Widening a float to double is exact, so the digits are those of the float's own value.
CString StrTraceFloat(float value) { return StrTraceDouble(static_cast<double>(value)); }
CString StrTraceDecimal(const PDecimal& value) { return CString(platform::FormatText("[%.32f]", value.GetValue())); }
CString StrTracePair(LONG x, LONG y) { return CString(platform::FormatText("(%d %d)", x, y)); }

CString StrTraceChar(char c) {
  // Plain char may be signed or unsigned depending on the platform. The explicit cast gives byte
  // 233 the value -23 on both.
  const int value = static_cast<signed char>(c);
  const unsigned char byte = static_cast<unsigned char>(c);
  // As "%s" would show it: a NUL ends the one-character text at once.
  std::string shown;
  if (byte >= 0x80) {
    shown = platform::Windows1252CharToUtf8(byte);
  } else if (byte != 0) {
    shown.assign(1, c);
  }
  // Converting the negative value to DWORD extends the sign, hence FFFFFFE9 for -23.
  return CString(platform::FormatText("[%d %X '%s']", value, static_cast<DWORD>(value), shown.c_str()));
}

CString StrTraceCharPointer(const char* text) {
  if (!text) return StrAngleBracket(StrLoad(kIdsNullWord), CString());
  // An empty string is valid input: its terminating NUL is read and gives "[0 0 '']".
  return StrTraceChar(*text);
}
