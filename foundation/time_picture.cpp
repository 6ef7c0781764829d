// Time pictures: how FTime writes itself.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/decimal.h"
#include "foundation/string_list.h"
#include "foundation/time_of_day.h"

namespace {

// A picture taken apart: the join between parts and each part's digit picture (hours of a
// "24" picture as "90", counted round the clock). A program writes many times by few pictures,
// so each thread keeps the last one's.
struct FTimeLayout {
  CString picture;
  CString join;
  CString hours;
  CString minutes;
  CString seconds;
  bool roundTheClock = false;
};

const FTimeLayout& LayoutOf(const CString& picture) {
  thread_local FTimeLayout layout;
  thread_local bool made = false;
  if (made && layout.picture == picture) return layout;
  const int at = picture.FindOneOf(":_-/");
  const char separator = at >= 0 ? picture[at] : ':';
  layout.join = picture.Find(' ') >= 0 ? CString(" ") + separator + " " : CString(separator);
  thread_local std::vector<CString> fields;
  FStringList::SplitAtCharsInto(fields, picture, CString(separator), FALSE, TRUE);
  const auto field = [](std::size_t i) { return i < fields.size() ? fields[i] : CString(); };
  layout.hours = field(0);
  layout.minutes = field(1);
  layout.seconds = field(2);
  layout.roundTheClock = layout.hours == "24";
  if (layout.roundTheClock) layout.hours = "90";
  layout.picture = picture;
  made = true;
  return layout;
}

// The first part comes by its own picture, the others after the join text with two digits.
void AppendPart(CString& text, std::int64_t value, const CString& picture, const CString& join) {
  if (text.IsEmpty()) {
    text = FDecimal::Format(static_cast<double>(value), picture);
  } else {
    static const CString kTwoDigits("00");
    text += join;
    text += FDecimal::Format(static_cast<double>(value), kTwoDigits);
  }
}

// The hours the duration picture's five digits hold.
constexpr LONG kMostPlainHours = 100000;

// "h:mm:ss" for a time of at least an hour, as the duration picture writes it.
CString PlainHours(LONG seconds) {
  char text[16];
  char* end = std::to_chars(text, text + 8, seconds / 3600).ptr;
  const auto twoDigits = [&end](LONG value) {
    *end++ = ':';
    *end++ = static_cast<char>('0' + value / 10);
    *end++ = static_cast<char>('0' + value % 10);
  };
  twoDigits(seconds / 60 % 60);
  twoDigits(seconds % 60);
  return CString(text, static_cast<int>(end - text));
}

}  // namespace

CString FTime::GetString(const CString& picture) const {
  if (!IsDefined()) return "--:--:--";
  static const CString kDuration(kDurationPicture);
  const CString& chosen = !picture.IsEmpty() ? picture : !Picture.IsEmpty() ? Picture : kDuration;
  // The duration picture of an hour or more (every time read from a file has it) writes the
  // hours as they are, then minutes and seconds in two digits: no layout or digit picture needed.
  if (Seconds >= 3600 && Seconds < kMostPlainHours * 3600 && chosen == kDuration) return PlainHours(Seconds);
  const FTimeLayout& layout = LayoutOf(chosen);

  std::int64_t whole = std::llabs(static_cast<std::int64_t>(Seconds));
  CString text = Seconds < 0 ? "-" : "";
  // What is not shown rounds what is.
  if (layout.seconds.IsEmpty()) whole += 30;
  if (layout.minutes.IsEmpty()) whole += 1800;

  if (!layout.hours.IsEmpty()) {
    const std::int64_t h = whole / 3600;
    text += FDecimal::Format(static_cast<double>(layout.roundTheClock ? h % 24 : h), layout.hours);
  }
  if (!layout.minutes.IsEmpty()) {
    AppendPart(text, whole / 60 - whole / 3600 * 60, layout.minutes, layout.join);
    if (!layout.seconds.IsEmpty()) AppendPart(text, whole % 60, layout.seconds, layout.join);
  }
  return text;
}
