// Time pictures: how FTime writes itself.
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

}  // namespace

CString FTime::GetString(const CString& picture) const {
  if (!IsDefined()) return "--:--:--";
  static const CString kDuration(kDurationPicture);
  const FTimeLayout& layout = LayoutOf(!picture.IsEmpty() ? picture : !Picture.IsEmpty() ? Picture : kDuration);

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
