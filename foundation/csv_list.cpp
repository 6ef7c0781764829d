/*
 * Turns comma-separated text into string lists and such lists back into text. The constructor
 * drops outer brackets before it cuts the line; FromId cuts a string-table text without that step.
 * The Of factories append their arguments unparsed, so a comma inside one stays in its entry.
 */
#include "foundation/csv_list.h"

#include "messages/str_build.h"
#include "messages/str_csv.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"

FCSVList::FCSVList(const CString& text, BOOL trim) {
  CString line(text);
  StrStripParentheses(line, trim);
  SplitAtChars(line, ",", FALSE, trim);
}

FCSVList FCSVList::FromId(UINT id) {
  FCSVList list;
  list.SplitAtChars(StrLoad(id), ",", FALSE, TRUE);
  return list;
}

FCSVList FCSVList::OfTwo(const CString& a, const CString& b) {
  FCSVList list;
  list.AddTail(a);
  list.AddTail(b);
  return list;
}

FCSVList FCSVList::OfThree(const CString& a, const CString& b, const CString& c) {
  FCSVList list = OfTwo(a, b);
  list.AddTail(c);
  return list;
}

FCSVList FCSVList::OfFour(const CString& a, const CString& b, const CString& c, const CString& d) {
  FCSVList list = OfThree(a, b, c);
  list.AddTail(d);
  return list;
}

BOOL FCSVList::IsAllDigits() const {
  if (IsEmpty()) return FALSE;
  for (POSITION pos = GetHeadPosition(); pos;) {
    if (!StrIsDigits(GetNext(pos))) return FALSE;
  }
  return TRUE;
}

CString FStringList::GetCSVLine(BOOL brackets, BOOL quoting) const {
  CString line;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CString& entry = GetNext(pos);
    line += quoting ? StrCsvField(entry) : entry;
    // GetNext has already moved pos on, so a null pos marks the last entry and no comma follows
    // it.
    if (pos) line += ',';
  }
  return brackets ? "(" + line + ")" : line;
}

void FStringList::UnquoteAll() {
  for (POSITION pos = GetHeadPosition(); pos;) {
    POSITION here = pos;
    const CString& entry = GetNext(pos);
    const int n = entry.GetLength();
    // A lone quote is both first and last character; without the length test Mid would get a count
    // of -1.
    if (n < 2 || entry[0] != '"' || entry[n - 1] != '"') continue;
    CString inner = entry.Mid(1, n - 2);
    inner.Replace("\"\"", "\"");
    SetAt(here, inner);
  }
}
