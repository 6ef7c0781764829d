/*
 * Makes messages out of the string table and logs, shows or asks them. The With functions turn
 * their arguments into text, load the table's text by id and let FillMessagePlaceholders put the
 * values in; the message keeps the id for the box. LogLine gives the marked form for the log,
 * while the box gets the bare text. Questions log their line from a callback, since it includes
 * the answer.
 */
#include "messages/message.h"

#include <algorithm>

#include "foundation/string_list.h"
#include "messages/message_box.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"

namespace {

// Whole numbers as the picture "9999999990" gives them.
CString NumberText(long long number) {
  CString text;
  text.Format("%lld", number);
  return text;
}

// The table's text, or an empty one and the E0003 line in the log.
CString LoadText(UINT id) {
  CString text = StrLoad(id);
  // This text is loaded with StrLoad and not through LoadText, which would call itself without end
  // if this entry were missing too.
  if (text.IsEmpty()) WriteLogLine(StrLoad(kIdsUnableToLoadString) + NumberText(id));
  return text;
}

FMessage Filled(UINT id, const std::vector<CString>& values) {
  return FMessage(FillMessagePlaceholders(LoadText(id), values), id);
}

// The question line: the mark four times, the text, then -"ANSWER".
CString AnswerLine(const CString& text, char mark, UINT answerId) {
  CString line = StrMarkedLine(text, mark, 0);
  StrAppendSeparated(line, StrDoubleQuoted(StrLoadUpper(answerId), 0), '-');
  return line;
}

}  // namespace

// Replaces %1, %2 and so on by the values in one pass over the text. Inserted values are not
// scanned again, so a "%2" inside a value stays as it is. A '%' without a usable number is copied.
CString FillMessagePlaceholders(const CString& text, const std::vector<CString>& values, bool removeUnfilled) {
  const std::string& in = text.str();
  const std::size_t count = values.size();
  std::string out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    if (in[i] != '%') {
      // The text up to the next mark in one piece: every message raised comes this way.
      const std::size_t next = std::min(in.find('%', i), in.size());
      out.append(in, i, next - i);
      i = next;
      continue;
    }
    std::size_t digits = 0;
    while (i + 1 + digits < in.size() && platform::IsAsciiDigit(static_cast<unsigned char>(in[i + 1 + digits]))) ++digits;
    if (digits == 0) {
      out += in[i++];
      continue;
    }
    std::string_view run(in.data() + i + 1, digits);
    // A placeholder beyond the values goes with the blank before it. Its whole number
    // counts, so "%12" with three values is never read as "%1" here.
    if (removeUnfilled && run[0] != '0' && !out.empty() && out.back() == ' ' &&
        (digits > 9 || static_cast<std::size_t>(std::stoul(std::string(run))) > count)) {
      // With two values, "a %3 b" becomes "a b". Runs of more than nine digits are sorted out by
      // their length, so std::stoul is not given a number too large for it.
      out.pop_back();
      i += 1 + digits;
      continue;
    }
    std::size_t used = 0;
    // The longest leading number that names a value wins. For "%12" with three values, 12 is too
    // high, so 1 is tried: the first value is inserted and the "2" follows as plain text.
    for (std::size_t n = std::min<std::size_t>(digits, 9); n > 0 && used == 0; --n) {
      unsigned long number = std::stoul(std::string(run.substr(0, n)));
      if (number >= 1 && number <= count) {
        out += values[number - 1].str();
        used = n;
      }
    }
    if (used == 0) {
      // Only the mark is copied here; the digits follow as ordinary text in the next round, so
      // "%0" comes out unchanged.
      out += '%';
      ++i;
    } else {
      i += 1 + used;
    }
  }
  return CString(std::move(out));
}

FMessage FMessage::FromId(UINT id) { return FMessage(StrLoad(id), id); }

FMessage FMessage::WithArgument(UINT id, const CString& text, int capitalise) {
  FMessage message = Filled(id, {text});
  if (capitalise && !message.Text.IsEmpty()) {
    const std::string& s = message.Text.str();
    // The first letter may take several bytes in UTF-8, and they have to be raised together. If
    // the text ends before the sequence does, only one byte is taken, which keeps substr within
    // the text.
    int first = platform::Utf8SequenceLength(static_cast<unsigned char>(s[0]));
    if (static_cast<std::size_t>(first) > s.size()) first = 1;
    message.Text = CString(platform::ToUpperText(std::string_view(s).substr(0, first)) + s.substr(first));
  }
  return message;
}

FMessage FMessage::WithTwoArguments(UINT id, const CString& text1, const CString& text2) {
  return Filled(id, {text1, text2});
}

FMessage FMessage::WithThreeArguments(UINT id, const CString& text1, const CString& text2, const CString& text3) {
  return Filled(id, {text1, text2, text3});
}

FMessage FMessage::WithNumber(UINT id, int number) { return Filled(id, {NumberText(number)}); }

FMessage FMessage::WithDwordAndText(UINT id, DWORD number, const CString& text) {
  // NumberText takes a long long, so a DWORD of 4294967295 is printed as such and not as -1.
  return Filled(id, {NumberText(number), text});
}

FMessage FMessage::WithTextAndNumber(UINT id, const CString& text, int number) {
  return Filled(id, {text, NumberText(number)});
}

FMessage FMessage::WithNumberAndText(UINT id, int number, const CString& text) {
  return Filled(id, {NumberText(number), text});
}

FMessage FMessage::WithArgumentList(UINT id, const std::vector<CString>& values, int trimRight) {
  FMessage message(FillMessagePlaceholders(LoadText(id), values, true), id);
  if (trimRight) message.Text.TrimRight();
  return message;
}

// A null list counts as an empty one: placeholders that follow a blank are then removed with it.
FMessage FMessage::WithArgumentList(UINT id, const FStringList* values, int trimRight) {
  std::vector<CString> texts;
  if (values) {
    for (POSITION pos = values->GetHeadPosition(); pos;) texts.push_back(values->GetNext(pos));
  }
  return WithArgumentList(id, texts, trimRight);
}

// A style without a case gets the '/' marks. ShowInformation sorts out kNotLogged before it calls
// this.
CString FMessage::LogLine(int style) const {
  switch (style) {
    case kError:
      return StrPrefixedLine(Text, "/--/", 1);
    case kPlain:
      return StrMarkedLine(Text, '-', 0);
    default:
      return StrMarkedLine(Text, '/', 1);
  }
}

void FMessage::ShowWarning(int style) const {
  WriteLogLine("\n");
  // Logged before the box opens, so the line is in the log while the user still has the box in
  // front of them.
  WriteLogLine(LogLine(style));
  ShowBox(Text, MB_ICONEXCLAMATION | MB_OK, Id);
}

void FMessage::ShowInformation(int style, int blankLines) const {
  if (style != kNotLogged) {
    for (int i = 0; i < blankLines; ++i) WriteLogLine("\n");
    WriteLogLine(LogLine(style));
  }
  ShowBox(Text, MB_ICONINFORMATION | MB_OK, Id);
}

int FMessage::AskYesNo(int log) const {
  const CString text = Text;
  // The callback holds copies of the text and the flag, so it does not depend on this message
  // still existing when it runs. An answer other than IDYES counts as no, both in the log and in
  // the result.
  auto answered = [text, log](int answer) {
    if (!log) return;
    WriteLogLine("\n");
    WriteLogLine(AnswerLine(text, '?', answer == IDYES ? kIdsYes : kIdsNo));
  };
  return AskBox(Text, MB_ICONQUESTION | MB_YESNO, Id, answered) == IDYES;
}

int FMessage::AskOkCancel(int log) const {
  const CString text = Text;
  auto answered = [text, log](int answer) {
    if (!log) return;
    WriteLogLine("\n");
    WriteLogLine(AnswerLine(text, '!', answer == IDOK ? kIdsOk : kIdsCancel));
  };
  return AskBox(Text, MB_ICONEXCLAMATION | MB_OKCANCEL, Id, answered) == IDOK;
}
