/*
 * Shows and edits a date or time as text laid out by a format string. Tokenize cuts the format
 * into fields and literal text; FieldText writes a field from the time, and StepField changes one.
 * Handle alters the state on messages and keys and schedules a repaint, and Paint draws from that
 * state. Both tokenize afresh on each use, so a new format or style needs no cache cleared. The
 * stored time must stay valid, because its month and day index the name tables.
 */
#include "platform/win/date_time_picker.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <vector>

#include "platform/win/control_base.h"
#include "platform/win/control_messages.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"

namespace platform {

namespace {

constexpr int kCheckSize = 13;
constexpr int kCheckSpace = 4;  // left of the box and between it and the text

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// A run of one field letter, or literal text (letter 0).
struct Token {
  // Zero marks literal text, and readers test this rather than count.
  char letter = 0;
  int count = 0;
  std::string text;
};

// Case matters: M is the month and m the minute, H the 24-hour and h the 12-hour clock.
bool IsFieldLetter(char c) { return std::string_view("dMyhHmst").find(c) != std::string_view::npos; }

// "dd/MM 'at' HH" gives d×2, "/", M×2, " at ", H×2. Only equal neighbouring letters form one
// field, so "dMM" is two.
std::vector<Token> Tokenize(const std::string& format) {
  std::vector<Token> tokens;
  // Appends to a preceding literal, so two literals never stand side by side. This also rejoins
  // the bytes of a multi-byte UTF-8 character, which arrive here one at a time.
  auto literal = [&](const std::string& text) {
    if (!tokens.empty() && tokens.back().letter == 0) {
      tokens.back().text += text;
    } else {
      tokens.push_back(Token{0, 0, text});
    }
  };
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    if (c == '\'') {
      if (i + 1 < format.size() && format[i + 1] == '\'') {
        literal("'");
        i += 2;
        continue;
      }
      // Quoted text runs to the next lone quote; a doubled one inside stands for a quote.
      std::string text;
      size_t at = i + 1;
      for (; at < format.size(); ++at) {
        if (format[at] != '\'') {
          text += format[at];
        } else if (at + 1 < format.size() && format[at + 1] == '\'') {
          text += '\'';
          ++at;
        } else {
          break;
        }
      }
      literal(text);
      // Steps past the closing quote. When the quote is never closed, at equals the size, the rest
      // of the format is literal and the loop ends.
      i = at + 1;
    } else if (IsFieldLetter(c)) {
      size_t end = i;
      while (end < format.size() && format[end] == c) ++end;
      tokens.push_back(Token{c, static_cast<int>(end - i), std::string()});
      i = end;
    } else {
      literal(std::string(1, c));
      ++i;
    }
  }
  return tokens;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table unchecked.
int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// 0 is Sunday.
int DayOfWeek(int year, int month, int day) {
  static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count as the end of the previous year, which puts the leap day last. For
  // 1 January 2024: 2023 + 505 - 20 + 5 + 0 + 1 = 2514, and 2514 % 7 = 1, Monday.
  if (month < 3) --year;
  return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

// Pads but never cuts: 7 at width 2 is "07", 12 at width 1 stays "12".
std::string Padded(int value, int width) {
  std::string digits = std::to_string(value);
  while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
  return digits;
}

// Needs a valid time; FormatPickerTime checks its own, and the picker keeps time_ valid.
std::string FieldText(const Token& token, const SYSTEMTIME& t) {
  const int n = token.count;
  switch (token.letter) {
    case 'd':
      if (n >= 3) {
        std::string name = kDayNames[DayOfWeek(t.wYear, t.wMonth, t.wDay)];
        return n == 3 ? name.substr(0, 3) : name;
      }
      return Padded(t.wDay, n);
    case 'M':
      if (n >= 3) {
        std::string name = kMonthNames[t.wMonth - 1];
        return n == 3 ? name.substr(0, 3) : name;
      }
      return Padded(t.wMonth, n);
    case 'y':
      // For 2005, "y" gives "5", "yy" gives "05", and three or more letters give "2005".
      return n <= 2 ? Padded(t.wYear % 100, n) : Padded(t.wYear, 4);
    case 'h':
      // Hours 0 and 12 both read 12, and 13 reads 1. The cap at 2 keeps a longer run such as "hhh"
      // at two digits.
      return Padded(t.wHour % 12 == 0 ? 12 : t.wHour % 12, std::min(n, 2));
    case 'H':
      return Padded(t.wHour, std::min(n, 2));
    case 'm':
      return Padded(t.wMinute, std::min(n, 2));
    case 's':
      return Padded(t.wSecond, std::min(n, 2));
    case 't': {
      std::string mark = t.wHour < 12 ? "AM" : "PM";
      return n == 1 ? mark.substr(0, 1) : mark;
    }
  }
  return std::string();
}

// Steps one field by delta, wrapping within its range; the day stays within the month.
void StepField(char letter, int delta, SYSTEMTIME* t) {
  // The second % is needed because C++ keeps the sign of the left side: month 0 in 1 to 12 gives
  // (-1 % 12 + 12) % 12 = 11, so December.
  auto wrap = [](int value, int low, int high) {
    const int span = high - low + 1;
    return low + ((value - low) % span + span) % span;
  };
  switch (letter) {
    case 'd':
      t->wDay = static_cast<WORD>(wrap(t->wDay + delta, 1, DaysInMonth(t->wYear, t->wMonth)));
      break;
    case 'M':
      t->wMonth = static_cast<WORD>(wrap(t->wMonth + delta, 1, 12));
      break;
    case 'y':
      // The year stops at its ends instead of wrapping; the limits are those of IsPickerTimeValid.
      t->wYear = static_cast<WORD>(std::clamp(t->wYear + delta, 1601, 9999));
      break;
    case 'h':
    case 'H':
      // Both clocks step over 24 hours, so in a 12-hour format 11 AM goes up to 12 PM.
      t->wHour = static_cast<WORD>(wrap(t->wHour + delta, 0, 23));
      break;
    case 'm':
      t->wMinute = static_cast<WORD>(wrap(t->wMinute + delta, 0, 59));
      break;
    case 's':
      t->wSecond = static_cast<WORD>(wrap(t->wSecond + delta, 0, 59));
      break;
    case 't':
      // Ignores delta: with two halves of the day, up and down both swap them.
      t->wHour = static_cast<WORD>((t->wHour + 12) % 24);
      break;
  }
  // A month or year step can leave the day too high: 31 January stepped to February 2023 becomes
  // the 28th, and stepping back keeps 28. The weekday is worked out after this, from the final
  // day.
  t->wDay = static_cast<WORD>(std::min<int>(t->wDay, DaysInMonth(t->wYear, t->wMonth)));
  t->wDayOfWeek = static_cast<WORD>(DayOfWeek(t->wYear, t->wMonth, t->wDay));
}

class DateTimePicker : public Control {
 public:
  explicit DateTimePicker(HWND hwnd) : Control(hwnd) {
    GetLocalTime(&time_);
    // No format letter shows or steps milliseconds, so the starting value is a whole second.
    time_.wMilliseconds = 0;
  }
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(QPainter& painter) override;

 private:
  bool ShowsNone() const { return (Style() & DTS_SHOWNONE) != 0; }
  std::string Format() const;
  // With the check box the text starts at 2 * 4 + 13 = 21.
  int TextLeft() const { return ShowsNone() ? 2 * kCheckSpace + kCheckSize : 2; }
  // Indexes into the tokens of the fields that can be chosen.
  std::vector<int> Fields(const std::vector<Token>& tokens) const;
  void SetChecked(bool checked);

  SYSTEMTIME time_;
  // Empty means the style chooses the format.
  std::string format_;
  bool checked_ = true;
  // In "dd/MM/yyyy" field 2 is the year, which is token 4; Fields gives the mapping.
  int field_ = 0;  // the chosen field, counted among the fields
};

std::string DateTimePicker::Format() const {
  if (!format_.empty()) return format_;
  // Compared whole, because in Windows DTS_TIMEFORMAT includes the DTS_UPDOWN bit, which alone
  // does not ask for a time.
  return (Style() & DTS_TIMEFORMAT) == DTS_TIMEFORMAT ? "HH:mm:ss" : "dd/MM/yyyy";
}

std::vector<int> DateTimePicker::Fields(const std::vector<Token>& tokens) const {
  std::vector<int> fields;
  for (size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].letter != 0) fields.push_back(static_cast<int>(i));
  return fields;
}

void DateTimePicker::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  Repaint();
}

LRESULT DateTimePicker::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case DTM_GETSYSTEMTIME: {
      auto* out = reinterpret_cast<SYSTEMTIME*>(lParam);
      if (!out) return GDT_ERROR;
      // The caller's record is left untouched when no date is chosen.
      if (ShowsNone() && !checked_) return GDT_NONE;
      *out = time_;
      return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME: {
      if (static_cast<LRESULT>(wParam) == GDT_NONE) {
        // A picker without the check box refuses "none", as the user would have no box to tick
        // again.
        if (!ShowsNone()) return FALSE;
        SetChecked(false);
        return TRUE;
      }
      const auto* in = reinterpret_cast<const SYSTEMTIME*>(lParam);
      // Checked before anything is stored, so a refused time leaves the old one and the check mark
      // as they were.
      if (static_cast<LRESULT>(wParam) != GDT_VALID || !in || !IsPickerTimeValid(*in)) return FALSE;
      time_ = *in;
      // The caller's weekday is not relied on but worked out from the date.
      time_.wDayOfWeek = static_cast<WORD>(DayOfWeek(time_.wYear, time_.wMonth, time_.wDay));
      checked_ = true;
      Repaint();
      return TRUE;
    }
    case DTM_SETFORMAT:
      // Copies the text, so the caller may free it; null or an empty string brings back the
      // style's format.
      format_ = lParam ? reinterpret_cast<const char*>(lParam) : "";
      field_ = 0;
      Repaint();
      return TRUE;
    case WM_GETDLGCODE:
      // Asks the dialog to leave arrows and characters to the picker; otherwise the arrows would
      // move the focus to another control.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: {
      if (!HasFocus()) SetFocus(Hwnd());
      // Through short, so that a point left of the client area stays negative instead of becoming
      // a large x.
      const int x = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      if (ShowsNone() && x < TextLeft()) SetChecked(!checked_);
      return 0;
    }
    case WM_KEYDOWN: {
      const std::vector<Token> tokens = Tokenize(Format());
      const std::vector<int> fields = Fields(tokens);
      // Comes before the test for an unticked box, since Space is how the keyboard ticks it again.
      if (wParam == VK_SPACE && ShowsNone()) {
        SetChecked(!checked_);
        return 0;
      }
      // Without fields the % count below would divide by zero. An unticked picker also keeps its
      // date unchanged.
      if (fields.empty() || (ShowsNone() && !checked_)) return 0;
      const int count = static_cast<int>(fields.size());
      switch (wParam) {
        case VK_LEFT:
          // Adding count - 1 goes one back without a negative operand: from field 0 of 3 to field
          // 2.
          field_ = (field_ + count - 1) % count;
          break;
        case VK_RIGHT:
          field_ = (field_ + 1) % count;
          break;
        case VK_UP:
        case VK_DOWN:
          StepField(tokens[fields[std::min(field_, count - 1)]].letter, wParam == VK_UP ? 1 : -1, &time_);
          break;
        default:
          return 0;
      }
      Repaint();
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      // Focus decides the highlight and enabling the colours, so both need a repaint; the break
      // then still lets Default see the message.
      Repaint();
      break;
  }
  return Default(message, wParam, lParam);
}

void DateTimePicker::Paint(QPainter& painter) {
  QWidget* widget = Widget();
  const QSize size = ClientSize();
  const bool enabled = IsEnabled();
  painter.fillRect(QRect(QPoint(0, 0), size), QtColourOf(GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE)));
  painter.setPen(QtColourOf(GetSysColor(COLOR_3DSHADOW)));
  // One less each way, because drawRect's one-pixel outline reaches a pixel beyond the rectangle's
  // width and height.
  painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
  if (ShowsNone()) {
    QStyleOptionButton option;
    option.initFrom(widget);
    option.rect = QRect(kCheckSpace, (size.height() - kCheckSize) / 2, kCheckSize, kCheckSize);
    // Replaces the state that initFrom set, so the box is drawn from the enabled and ticked flags
    // alone.
    option.state = (enabled ? QStyle::State_Enabled : QStyle::State_None) |
                   (checked_ ? QStyle::State_On : QStyle::State_Off);
    widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, widget);
  }
  const bool live = enabled && (!ShowsNone() || checked_);
  const QColor text = QtColourOf(GetSysColor(live ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  const std::vector<Token> tokens = Tokenize(Format());
  const std::vector<int> fields = Fields(tokens);
  // -1 matches no token, so a format of pure literal text gets no highlight.
  const int chosen = fields.empty() ? -1 : fields[std::min<size_t>(field_, fields.size() - 1)];
  const QFontMetrics metrics(painter.font());
  int x = TextLeft();
  // drawText takes the baseline, not the top: with height 20, a line of 14 and ascent 11, it is 3
  // + 11 = 14.
  const int baseline = (size.height() - metrics.height()) / 2 + metrics.ascent();
  for (size_t i = 0; i < tokens.size(); ++i) {
    const QString part = QString::fromUtf8(tokens[i].letter ? FieldText(tokens[i], time_) : tokens[i].text);
    const int width = metrics.horizontalAdvance(part);
    if (static_cast<int>(i) == chosen && live && HasFocus()) {
      painter.fillRect(QRect(x, (size.height() - metrics.height()) / 2, width, metrics.height()),
                       QtColourOf(GetSysColor(COLOR_HIGHLIGHT)));
      painter.setPen(QtColourOf(GetSysColor(COLOR_HIGHLIGHTTEXT)));
    } else {
      painter.setPen(text);
    }
    painter.drawText(x, baseline, part);
    x += width;
  }
}

std::unique_ptr<Control> MakeDateTimePicker(HWND hwnd) { return std::make_unique<DateTimePicker>(hwnd); }

// A window procedure has no room for a maker, so this one supplies it to the shared
// ControlClassProc.
LRESULT DateTimePickerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlClassProc(hwnd, message, wParam, lParam, MakeDateTimePicker);
}

}  // namespace

std::string FormatPickerTime(const std::string& format, const SYSTEMTIME& t) {
  // An invalid time gives an empty string, before its month or day can index a name table.
  if (!IsPickerTimeValid(t)) return std::string();
  std::string out;
  for (const Token& token : Tokenize(format)) out += token.letter ? FieldText(token, t) : token.text;
  return out;
}

// The order matters: the month is checked before DaysInMonth uses it as an index. The fields are
// unsigned, so those that may be zero need only an upper limit.
bool IsPickerTimeValid(const SYSTEMTIME& t) {
  return t.wYear >= 1601 && t.wYear <= 9999 && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 &&
         t.wDay <= DaysInMonth(t.wYear, t.wMonth) && t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 &&
         t.wMilliseconds < 1000;
}

// Must run before a window of this class is created.
void RegisterDateTimePickerClass() { RegisterControlClass(DATETIMEPICK_CLASS, DateTimePickerProc); }

}  // namespace platform
