#include "foundation/time_of_day.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/core/clock.h"

FTime FTime::FromSeconds(LONG seconds) {
  FTime time;
  time.State = 0;
  time.Seconds = seconds;
  return time;
}

int FTime::SecondsAfter(const FTime& earlier) const {
  if (!IsDefined() || !earlier.IsDefined()) return 0;
  int difference = Seconds - earlier.Seconds;
  return difference < 0 ? difference + 86400 : difference;
}

CString FTime::GetString() const {
  if (!IsDefined()) return "--:--:--";
  long long whole = std::llabs(static_cast<long long>(Seconds));
  std::string text = Seconds < 0 ? "-" : "";
  long long hours = whole / 3600 % 100000;  // the five-digit field drops leading digits
  if (hours > 0) text += std::to_string(hours);
  long long minutes = whole / 60 - whole / 3600 * 60;
  char two[3] = {static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10), 0};
  if (text.empty())
    text += std::to_string(minutes);
  else
    text += std::string(":") + two;
  long long seconds = whole % 60;
  two[0] = static_cast<char>('0' + seconds / 10);
  two[1] = static_cast<char>('0' + seconds % 10);
  text += std::string(":") + two;
  return CString(text);
}

FTimeStamp::FTimeStamp() : FTimeStamp("%H:%M:%S %d/%m/%Y") {}

FTimeStamp::FTimeStamp(const char* format) {
  std::tm local{};
  platform::LocalTimeOf(platform::CurrentTime(), &local);
  Text = CString(platform::FormatTime(format, local));
  Time = FTime::FromSeconds(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}
