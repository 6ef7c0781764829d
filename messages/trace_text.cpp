/*
 * Turns arbitrary text into lines fit for the log: printable runs are quoted, and runs of control
 * characters become "x" with their hexadecimal codes. StrGetTraceLine builds one such line and
 * moves the caller's position on. StrTraceText takes the first line alone, while StrTraceLongText
 * calls it repeatedly for the start and the end of a text. The write functions pass finished lines
 * to the run log's trace and do nothing when there is none.
 */
#include "messages/trace_text.h"

#include <algorithm>
#include <vector>

#include "messages/labelled_text.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/str_units.h"
#include "messages/string_ids.h"
#include "messages/trace.h"
#include "messages/trace_format.h"
#include "platform/core/text_format.h"

namespace {

// Codes 1 to 31 are control characters. NUL is shown as one too: a text may hold it, and it
// must not reach the log as a raw byte.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 32; }

// Counts characters, not bytes, so a two-byte UTF-8 letter takes one column.
int Width(const CString& line) { return platform::Utf8CharCount(line.view()); }

}  // namespace

CString StrHexByte(BYTE value) { return CString(platform::FormatText("%.2X", value)); }
CString StrHexWord(WORD value) { return CString(platform::FormatText("%.4X", value)); }
CString StrHex(DWORD value) { return CString(platform::FormatText("%.8X", value)); }

CString StrHexBytes(const BYTE* bytes, int count) {
  CString text;
  // A null pointer or a count of zero or less gives an empty text.
  for (int i = 0; bytes && i < count; ++i) text += StrHexByte(bytes[i]);
  return text;
}

CString StrHexText(const CString& text) {
  const std::string_view t = text.view();
  return StrHexBytes(reinterpret_cast<const BYTE*>(t.data()), static_cast<int>(t.size()));
}

// position is a byte offset, read on entry and moved to the first byte not yet shown; a negative
// one starts at 0. Callers loop on it until it reaches the text's length.
CString StrGetTraceLine(const CString& text, int& position, int width) {
  std::string_view t = text.view();
  const int size = static_cast<int>(t.size());
  const int entry = position;
  int p = position < 0 ? 0 : position;
  CString line;
  while (Width(line) < width && p < size) {
    const int s = p;
    // Keeps room for the two quotes, and for a separating blank once the line has content. An
    // empty line of width 80 leaves 78 characters.
    const int n = width - Width(line) - (line.IsEmpty() ? 2 : 3);
    if (n < 1) break;
    int q = p;
    for (int taken = 0; q < size && taken < n && !IsControl(t[static_cast<std::size_t>(q)]); ++taken) {
      // taken counts characters while q moves by their bytes, so a cut cannot fall inside a
      // character.
      q += str_units::Length(t, q);
    }
    if (q > p) {
      StrAppendWord(line, StrQuoted(CString(t.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(q - p))), false));
      p = q;
    }
    if (p >= size) break;
    // One column goes to the "x" and one to a separating blank if needed; a code takes two. An
    // empty line of width 80 has room for 39 codes.
    const int m = (width - Width(line) - (line.IsEmpty() ? 1 : 2)) / 2;
    if (m < 1) break;
    CString codes;
    bool lineBreak = false;
    for (int taken = 0; p < size && taken < m && IsControl(t[static_cast<std::size_t>(p)]); ++taken, ++p) {
      char c = t[static_cast<std::size_t>(p)];
      lineBreak = lineBreak || c == '\r' || c == '\n';
      codes += StrHexByte(static_cast<BYTE>(c));
    }
    if (!codes.IsEmpty()) StrAppendWord(line, "x" + codes);
    // Without progress a calling loop would repeat for ever, so this is reported and position
    // stays as it was.
    if (p <= s) {
      if (FRunLog* runLog = GetRunLog())
        runLog->ReportLogicError(
          "Str:GetTrcLne:E001",
          StrJoin(StrTraceText(line), StrTraceInt(s), StrTraceInt(p), StrTraceInt(m),
                  StrTraceText(CString(t.substr(static_cast<std::size_t>(entry < 0 ? 0 : entry)).substr(0, static_cast<std::size_t>(width > 0 ? width : 0))))));
      return line;
    }
    // A line break in the text also ends the trace line, after its codes: "ab", CR, LF, "cd" gives
    // 'ab' x0D0A and then 'cd'.
    if (lineBreak) break;
  }
  position = p;
  return line;
}

CString StrTraceText(const CString& text) {
  // Shows an empty text as such; StrGetTraceLine would return nothing at all.
  if (text.IsEmpty()) return "''";
  int position = 0;
  return StrGetTraceLine(text, position, 80);
}

void WriteTraceLine(const CString& line) {
  FRunLog* runLog = GetRunLog();
  if (runLog && runLog->GetTrace()) runLog->GetTrace()->Write(line, 1);
}

void WriteUnstampedTraceLine(const CString& line) {
  FRunLog* runLog = GetRunLog();
  if (runLog && runLog->GetTrace()) runLog->GetTrace()->Write(line, 0);
}

CString StrTraceLongText(const CString& text, const CString& label) {
  constexpr int kWidth = 120;
  constexpr int kTail = 472;
  constexpr int kLines = 4;
  WriteTraceLine(StrLabelledNumber(label.IsEmpty() ? StrLoad(kIdsStringWord) : label, text.GetLength(), false));
  std::vector<CString> head;
  int position = 0;
  while (static_cast<int>(head.size()) < kLines && position < text.GetLength()) {
    CString line = StrGetTraceLine(text, position, kWidth);
    // An empty line means position may not have moved, so going on could loop without end.
    if (line.IsEmpty()) break;
    head.push_back(line);
  }
  const int headEnd = position;
  // The tail must not repeat what the head has shown. With 1000 plain characters the head ends at
  // 472, four lines of 118, and the tail starts at 528, so 56 are left out.
  int tailStart = std::max(headEnd, text.GetLength() - kTail);
  // The tail starts at a character, never inside one.
  tailStart = str_units::CutPoint(text.view(), tailStart);
  std::vector<CString> tail;
  // The tail is collected before anything is written, because its line count decides on the "..."
  // line. Control characters widen the text, so 472 bytes can need more than four lines.
  for (position = tailStart; position < text.GetLength();) {
    CString line = StrGetTraceLine(text, position, kWidth);
    if (line.IsEmpty()) break;
    tail.push_back(line);
  }
  for (const CString& line : head) WriteTraceLine(line);
  if (tailStart > headEnd || tail.size() > kLines) WriteTraceLine(StrQuoted("...", false));
  // Keeps the last four lines, so the very end of the text is shown.
  const std::size_t skip = tail.size() > kLines ? tail.size() - kLines : 0;
  for (std::size_t i = skip; i < tail.size(); ++i) WriteTraceLine(tail[i]);
  // Returned as passed in, even when empty and the heading used the default word.
  return label;
}
