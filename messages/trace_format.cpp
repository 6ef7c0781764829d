#include "messages/trace_format.h"

#include "messages/str_build.h"
#include "messages/string_words.h"
#include "platform/core/text_format.h"

CString StrFromInt(int value) { return CString(platform::FormatText("%d", value)); }
CString StrFromUnsigned(DWORD value) { return CString(platform::FormatText("%u", value)); }

CString StrFromUnsignedHex(DWORD value, bool withHex) {
  return CString(withHex ? platform::FormatText("%u %X", value, value) : platform::FormatText("%u", value));
}

CString StrFromPointer(const void* pointer) { return CString(platform::FormatText("%p", pointer)); }
CString StrTraceInt(int value) { return CString(platform::FormatText("[%d]", value)); }
CString StrTraceHex(DWORD value) { return CString(platform::FormatText("[x%.8X]", value)); }

CString StrTraceWord(DWORD value) {
  const unsigned word = value & 0xFFFFu;
  return CString(platform::FormatText("[%u %X]", word, word));
}

CString StrTraceByte(DWORD value) {
  const unsigned byte = value & 0xFFu;
  return CString(platform::FormatText("[%u %X]", byte, byte));
}

CString StrTraceInt64(LONGLONG value) { return CString(platform::FormatText("[%lld]", static_cast<long long>(value))); }
CString StrTraceDouble(double value) { return CString(platform::FormatText("[%.8f]", value)); }

CString StrTracePointer(const void* pointer) {
  if (!pointer) return StrInBrackets(StrLoad(kIdsNullWord));
  return CString(platform::FormatText("[%p]", pointer));
}
