// Item E of a NOTAM as words: the free text after the Q line and items A to D, up to the level
// and schedule lines, with bracketed remarks dropped and abbreviations written out; then the
// phrase parsers in their fixed order.
#include "airspace/aerodrome_name_key.h"
#include "foundation/definition_list.h"
#include "messages/str_edit.h"
#include "messages/str_prefix.h"
#include "messages/str_search.h"
#include "notam/notam_entity.h"
#include "notam/notam_phrase_words.h"
#include "notam/notam_geo_point.h"
#include "notam/notam_line.h"

namespace {

constexpr const char* kCompassWords[] = {"N",  "NE", "E",     "SE",    "S",    "SW",   "W",
                                         "NW", "C",  "North", "South", "East", "West", "Central"};

BOOL IsCompassWord(const CString& text) {
  for (const char* word : kCompassWords) {
    if (StrEquals(text, word, false)) return TRUE;
  }
  return FALSE;
}

// A line that is no part of item E's text before it.
BOOL IsHeaderItem(const CString& line) {
  if (FNotamLine(line, 0).IsQLine()) return TRUE;
  for (const char* item : {"A)", "B)", "C)", "D)", "FROM"}) {
    if (StartsWithNoCase(line, item)) return TRUE;
  }
  return FALSE;
}

BOOL EndsItemText(const CString& line) {
  for (const char* item : {"LOWER:", "UPPER:", "SCHEDULE:", "F)"}) {
    if (StartsWithNoCase(line, item)) return TRUE;
  }
  return FALSE;
}

// Compass words keep their brackets and positions lose them; any other bracketed remark goes.
CString ClearBrackets(const CString& text) {
  CString result = text;
  int from = 0;
  for (;;) {
    const int open = result.Find('(', from);
    if (open < 0) break;
    int depth = 0, close = -1;
    for (int i = open; i < result.GetLength() && close < 0; ++i) {
      if (result[i] == '(') ++depth;
      if (result[i] == ')' && --depth == 0) close = i;
    }
    if (close < 0) break;
    const CString inner = result.Mid(open + 1, close - open - 1);
    if (IsCompassWord(StrTrimmed(inner))) {
      from = close + 1;
    } else if (!FNotamGeoPoint(StrTrimmed(inner)).IsUndefined()) {
      result.SetAt(open, ' ');
      result.SetAt(close, ' ');
      from = close + 1;
    } else {
      result = result.Left(open) + " " + result.Mid(close + 1);
      from = open + 1;
    }
  }
  return result;
}

}  // namespace

int FNotamEntity::ParseItemText(FImportStatus& status) {
  POSITION pos = textLines_.GetHeadPosition();
  CString text;
  while (pos) {
    const CString line = StrTrimmed(textLines_.GetNext(pos));
    if (IsHeaderItem(line)) continue;
    text = line;
    break;
  }
  if (text.IsEmpty()) return 0;
  while (pos) {
    const CString line = StrTrimmed(textLines_.GetNext(pos));
    if (EndsItemText(line)) break;
    text += " " + line;
  }

  FStringList words = SplitNotamLineWords(ClearBrackets(text));
  WriteOutNotamAbbreviations(words);
  words.RemoveEmpty();
  itemWords_ = words;

  int found = ParseGeometry(status);
  if (!found) found = ParseCircleB(status);
  if (!found) found = ParseRoute2(status);
  if (!found) found = ParsePoints(status);
  if (!found) found = ParseReferenceKey(status);
  if (!found) found = ParseReferencePhrase(status);
  if (!found) found = ParseReferenceAAR(status);
  return found;
}
