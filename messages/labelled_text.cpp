#include "messages/labelled_text.h"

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
