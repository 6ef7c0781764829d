/*
 * Formats a time as local text, turning each failure it detects into an empty string, so callers
 * have a single result to check.
 */
#include "foundation/clock_text.h"

#include <ctime>

#include "platform/core/clock.h"

CString FormatTime64(LONGLONG time, const char* format) {
  std::tm local{};
  if (!format || !platform::LocalTimeOf(time, &local)) return CString();
  std::string text = platform::FormatTime(format, local);
  return text.size() < 128 ? CString(std::move(text)) : CString();
}

CString FormatTimeNow(const char* format) { return FormatTime64(platform::CurrentTime(), format); }
