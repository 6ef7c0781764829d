/*
 * Strips a frame mark the text already carries, so it is not doubled, then rebuilds the line
 * around the bare text.
 */
#include "messages/str_framed_line.h"

#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"

CString StrFramedLine(const CString& text, int width) {
  const CString mark = StrLoad(kIdsFrameMark);
  if (text == mark) return StrRepeatChar('/', width);
  CString inner = text;
  if (!mark.IsEmpty()) {
    if (inner.Left(mark.GetLength()) == mark) inner = inner.Mid(mark.GetLength());
    if (inner.GetLength() >= mark.GetLength() && inner.Right(mark.GetLength()) == mark) {
      inner = inner.Left(inner.GetLength() - mark.GetLength());
    }
  }
  CString line = mark;
  StrAppendWord(line, inner);
  if (line.Right(1) != " ") line += ' ';
  // The 4 is the closing mark. "//// Flight import " counts 19 characters, so width 30 leaves 7
  // blanks. Characters are counted, not bytes, so accented letters do not shorten the padding.
  const int padding = width - 4 - platform::Utf8CharCount(line.view());
  if (padding > 0) line += CString(' ', padding);
  return line + mark;
}

CString StrFramedMessage(UINT messageId, const std::vector<CString>& values, int width) {
  return StrFramedLine(FMessage::WithArgumentList(messageId, values, 0).Text, width);
}
