// Time pictures: how FTime writes itself.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/decimal.h"
#include "foundation/string_list.h"
#include "foundation/time_of_day.h"

namespace {

CString Number(std::int64_t value, const CString& picture) {
  return FDecimal(static_cast<double>(value), 0, CString(), picture).GetString(picture);
}

// The first part comes by its own picture, the others after the join text with two digits.
void AppendPart(CString& text, std::int64_t value, const CString& picture, const CString& join) {
  if (text.IsEmpty()) {
    text = Number(value, picture);
  } else {
    text += join;
    text += Number(value, "00");
  }
}

// The duration picture "99999:90:00" for a time not before 0: hours left out when there are
// none, then minutes with no leading zero, else hours in full and two-digit minutes; two-digit
// seconds. Written directly, as every declared time of an IGC file is.
CString DurationText(std::int64_t seconds) {
  const std::int64_t hours = seconds / 3600;
  const int minutes = static_cast<int>(seconds / 60 % 60);
  const int rest = static_cast<int>(seconds % 60);
  char text[32];
  char* at = text;
  if (hours > 0) {
    const std::string digits = std::to_string(hours);
    at = std::copy(digits.begin(), digits.end(), at);
    *at++ = ':';
    *at++ = static_cast<char>('0' + minutes / 10);
  } else if (minutes >= 10) {
    *at++ = static_cast<char>('0' + minutes / 10);
  }
  *at++ = static_cast<char>('0' + minutes % 10);
  *at++ = ':';
  *at++ = static_cast<char>('0' + rest / 10);
  *at++ = static_cast<char>('0' + rest % 10);
  return CString(text, static_cast<int>(at - text));
}

}  // namespace

CString FTime::GetString(const CString& picture) const {
  CString pic = !picture.IsEmpty() ? picture : !Picture.IsEmpty() ? Picture : CString(kDurationPicture);
  if (!IsDefined()) return "--:--:--";
  if (Seconds >= 0 && pic == kDurationPicture) return DurationText(Seconds);

  const int at = pic.FindOneOf(":_-/");
  const char separator = at >= 0 ? pic[at] : ':';
  const CString join = pic.Find(' ') >= 0 ? CString(" ") + separator + " " : CString(separator);
  const FStringList fields = FStringList::SplitAtChar(pic, separator, TRUE);
  CString hours = fields.GetAt(0);
  const CString minutes = fields.GetAt(1);
  const CString seconds = fields.GetAt(2);

  std::int64_t whole = std::llabs(static_cast<std::int64_t>(Seconds));
  CString text = Seconds < 0 ? "-" : "";
  // What is not shown rounds what is.
  if (seconds.IsEmpty()) whole += 30;
  if (minutes.IsEmpty()) whole += 1800;

  if (!hours.IsEmpty()) {
    std::int64_t h = whole / 3600;
    if (hours == "24") {
      hours = "90";
      h %= 24;
    }
    text += Number(h, hours);
  }
  if (!minutes.IsEmpty()) {
    AppendPart(text, whole / 60 - whole / 3600 * 60, minutes, join);
    if (!seconds.IsEmpty()) AppendPart(text, whole % 60, seconds, join);
  }
  return text;
}
