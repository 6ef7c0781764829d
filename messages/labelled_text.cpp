/*
 * Builds "label: value" lines padded to a column, and reads a value back out of such text. The
 * building variants load a label or turn a number into text, then end in StrLabelledText.
 * StrFindLabelledValue rebuilds the label as the two appenders write it, so a change to the title
 * case or width on one side must be made on the other.
 */
#include "messages/labelled_text.h"

#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "messages/str_build.h"
#include "messages/str_search.h"
#include "messages/title_case.h"
#include "messages/trace_format.h"

const char kStrLabelKeepWords[] = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";

CString StrLabelledText(const CString& label, const CString& value, bool titleCase, int width) {
  CString line = titleCase ? StrTitleCaseKeepingText(label, kStrLabelKeepWords) : label;
  if (!line.IsEmpty() && !StrIsWhiteSpace(line)) line += ':';
  // Widths count characters: a UTF-8 sequence is one column.
  const int characters = platform::Utf8CharCount(line.view());
  // "Distance:" is 9 characters: width 14 gives it 5 blanks, and a width of zero or less gives 10
  // - 9 = 1. At a width from 1 to 9 the value follows with no blank between.
  const int column = width > 0 ? width : characters + 1;
  if (characters < column) line += StrRepeatChar(' ', column - characters);
  return line + value;
}

CString StrLabelled(const CString& label, const CString& value, bool titleCase, int width) {
  return StrLabelledText(label, value, titleCase, width);
}

CString StrLabelledNumber(const CString& label, int number, bool titleCase) {
  return StrLabelledText(label, StrFromInt(number), titleCase, kStrDefaultWidth);
}

CString StrLabelledFromId(UINT labelId, const CString& value, bool titleCase) {
  return StrLabelledText(StrLoad(labelId), value, titleCase, kStrDefaultWidth);
}

CString StrLabelledNumberFromId(UINT labelId, int number, bool titleCase) {
  return StrLabelledNumber(StrLoad(labelId), number, titleCase);
}

CString StrLabelledDecimal(const CString& label, double value, const CString& picture, bool titleCase) {
  const FDecimal decimal(value, 0, CString(), kDecimalPicture);
  return StrLabelledText(label, decimal.GetString(picture), titleCase, kStrDefaultWidth);
}

CString StrLabelledDecimalFromId(UINT labelId, double value, const CString& picture, bool titleCase) {
  return StrLabelledDecimal(StrLoad(labelId), value, picture, titleCase);
}

CString& StrAppendLabelled(CString& target, UINT labelId, const CString& value) {
  return StrAppendWithBlank(target, StrLabelledFromId(labelId, value, true));
}

CString& StrAppendLabelledLine(CString& target, UINT labelId, const CString& value) {
  return StrAppendParagraph(target, StrLabelledFromId(labelId, value, true));
}

CString StrFindLabelledValue(const CString& text, UINT labelId) {
  // An empty value leaves the title-cased label, its colon and one blank, so the value starts
  // right after the match.
  const CString label = StrLabelledFromId(labelId, CString(), true);
  const int at = StrFind(text, label, true);
  if (at < 0) return CString();
  const int start = at + label.GetLength();
  int end = text.Find("\r\n", start);
  // The last line may have no line end; the value then runs to the end of the text.
  if (end < 0) end = text.GetLength();
  return text.Mid(start, end - start);
}
