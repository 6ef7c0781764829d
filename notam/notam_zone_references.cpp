// The airspace zones a NOTAM's item words name ('EG D123', 'D123A-C', 'AREA 7'), item A, and the
// trace lines of the phrases read without patterns.
#include <cctype>

#include "airspace/airspace.h"
#include "airspace/airspace_cursor.h"
#include "airspace/airspace_definition_sets.h"
#include "foundation/dword_option.h"
#include "foundation/import_status.h"
#include "messages/col_str.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_prefix.h"
#include "messages/str_search.h"
#include "notam/notam_entity.h"
#include "notam/notam_parse_report.h"
#include "notam/notam_phrase_words.h"
#include "notam/notam_word_point.h"
#include "notam/string_ids.h"

namespace {

constexpr LONG kReportTableLine = 3;
constexpr int kTraceLabelWidth = 10;
// A phrase and its words share one line while they fit: 27 characters, the " - " and 81 more make
// at most 111.
constexpr int kTracePhraseWidth = 27;
constexpr int kTraceWordsWidth = 81;

// The cast matters: the C character functions are undefined for negative values, which a plain
// char above 127 may have.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Reads a letter O typed for a zero, in either case: "D1O2" becomes "D102".
CString ZerosForOs(const CString& word) {
  CString result = word;
  result.Replace('o', '0');
  result.Replace('O', '0');
  return result;
}

bool IsSingleLetter(const CString& word) { return word.GetLength() == 1 && IsLetter(word[0]); }

}  // namespace

void FNotamEntity::ReportPhrase(FImportStatus& status, const CString& phrase, int first, int end) const {
  if (!FFlagOption(kNotamParseReport).IsSet()) return;
  const CString label = StrLabelled(StrLoad(kIdsLegacyWord), phrase, false, kTraceLabelWidth);
  FStringList taken;
  // The words run from first up to, but not including, end. Both bounds are held to the list, so a
  // caller may pass a negative first or an end beyond the last word.
  for (int i = first < 0 ? 0 : first; i < end && i < static_cast<int>(itemWords_.GetCount()); ++i)
    taken.AddTail(itemWords_.GetAt(i));
  const CString words = taken.JoinWith(" ");
  // If either part is too wide for its column, the phrase and its words go on separate labelled
  // lines, so neither is cut.
  if (label.GetLength() > kTracePhraseWidth || words.GetLength() > kTraceWordsWidth) {
    status.AddReportLine(kReportTableLine, label);
    status.AddReportLine(kReportTableLine,
                         StrLabelled(StrPluralFromId(kIdsTokenWord), words, false, kTraceLabelWidth));
    return;
  }
  status.AddReportLine(kReportTableLine, ColStrFit(label, kTracePhraseWidth, 1) + " - " + words);
}

// Takes a capital D, P or R followed by two digits, where an O passes for a zero: "D123" and "DO1"
// pass, "d123" and "D1" do not. What follows the third character is not checked. The length test
// has to come first, as two digits are read below.
BOOL FNotamEntity::IsZoneIdentifier(const CString& word) {
  if (word.GetLength() < 3) return FALSE;
  if (word[0] != 'D' && word[0] != 'P' && word[0] != 'R') return FALSE;
  const CString digits = ZerosForOs(word.Mid(1, 2));
  return IsDigit(digits[0]) && IsDigit(digits[1]);
}

// Gathers the spellings under which the chart may hold the zone and returns the first that is
// found, so the order of the tries is the order of preference. The word as written comes first.
// Gives null when there is no chart airspace, the word is empty or no spelling fits.
FAirspaceEntity* FNotamEntity::FindZoneByIdentifier(const CString& word, int position) const {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace || word.IsEmpty()) return nullptr;
  FStringList tries;
  tries.AddTail(word);
  int letters = 0;
  while (letters < word.GetLength() && IsLetter(word[letters])) ++letters;
  // Drops one zero straight after the leading letters, so "D012" is also tried as "D12".
  if (letters < word.GetLength() && word[letters] == '0') {
    const CString shorter = word.Left(letters) + word.Mid(letters + 1);
    if (shorter != word) tries.AddTail(shorter);
  }
  if (ZerosForOs(word) != word) tries.AddTail(ZerosForOs(word));
  const char last = word[word.GetLength() - 1];
  if (IsLetter(last)) {
    // A chart title may put the letter in parentheses: "D123A" is also tried as "D123(A)".
    tries.AddTail(word.Left(word.GetLength() - 1) + "(" + CString(last) + ")");
  } else if (IsDigit(last)) {
    // The letter may stand apart as the next word: "D123" followed by "A" also tries "D123A" and
    // "D123(A)", but only after "D123" itself. This is the only use of position.
    const CString next = itemWords_.GetAt(position + 1);
    if (!next.IsEmpty() && IsLetter(next[0])) {
      tries.AddTail(word + CString(next[0]));
      tries.AddTail(word + "(" + CString(next[0]) + ")");
    }
  }
  for (POSITION pos = tries.GetHeadPosition(); pos;) {
    if (FAirspaceEntity* zone = airspace->FindEntityByNameWord(tries.GetNext(pos))) return zone;
  }
  return nullptr;
}

// Returns 1 when the word at position leads to a zone, whether newly added or already referenced,
// and 0 otherwise. Words after it may be read for letters, but position is passed by value, so the
// caller is not told how many.
int FNotamEntity::ResolveReference(int position, DWORD type, FImportStatus& status) {
  CString w = itemWords_.GetAt(position);
  if (StartsWithNoCase(w, "EG")) w = w.Mid(2);
  // A bare number needs a type letter in front. A previous word such as "EGD" supplies it, making
  // "123" into "D123"; failing that, the first letter of the name of the given type is used.
  if (!w.IsEmpty() && IsDigit(w[0])) {
    const CString previous = itemWords_.GetAt(position - 1);
    const char end = previous.IsEmpty() ? '\0' : Upper(previous[previous.GetLength() - 1]);
    if (previous.GetLength() > 2 && StartsWithNoCase(previous, "EG") && (end == 'D' || end == 'P' || end == 'R')) {
      w = CString(end) + w;
    } else if (type != 0) {
      const CString typeName = FAirspaceEGTypes().GetNameById(static_cast<LONG>(type));
      if (!typeName.IsEmpty()) w = CString(typeName[0]) + w;
    }
  }
  if (!IsZoneIdentifier(w)) return 0;

  int found = 0;
  int next = position + 1;
  if (FAirspaceEntity* zone = FindZoneByIdentifier(w, position)) {
    found = 1;
    const CString letter = itemWords_.GetAt(next);
    // When the plain zone is already referenced, a single letter after the number is taken to name
    // a sister zone: a second "D123" followed by "A" adds D123A. The letter is then used up, so
    // next moves on and a range can still follow.
    if (!references_.Includes(zone)) {
      AddReference(zone);
    } else if (IsDigit(w[w.GetLength() - 1]) && IsSingleLetter(letter)) {
      w += letter;
      FAirspaceEntity* lettered = FindZoneByIdentifier(w, next);
      if (!lettered || references_.Includes(lettered)) return 1;
      AddReference(lettered);
      ++next;
    }
  }
  // A letter range: 'D123A' 'C' names D123B and D123C too.
  const CString until = itemWords_.GetAt(next);
  const char last = Upper(w[w.GetLength() - 1]);
  if (IsLetter(last) && IsSingleLetter(until)) {
    // Starts one past the letter already handled, so "D123A" "C" tries B and C, and an end letter
    // at or before the first adds nothing. Letters without a zone are skipped silently.
    for (char letter = static_cast<char>(last + 1); letter <= Upper(until[0]); ++letter) {
      FAirspaceEntity* zone = FindZoneByIdentifier(w.Left(w.GetLength() - 1) + CString(letter), next);
      if (zone && !references_.Includes(zone)) AddReference(zone);
    }
  }
  // A caller that passes type 0 is only trying the word, so a miss is not reported to the user.
  if (!found && type != 0)
    status.AddWarning(FMessage::WithTwoArguments(kIdsAreaNotInAirspace, w, GetTitle()).GetText());
  return found;
}

BOOL FNotamEntity::ParseReferenceAAR(FImportStatus& status) {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  const int count = static_cast<int>(itemWords_.GetCount());
  // Without a chart airspace the loop does not run, and the result rests on references made
  // earlier.
  for (int i = 0; airspace && i < count; ++i) {
    if (!StartsWithNoCase(itemWords_.GetAt(i), "AREA")) continue;
    CString number = itemWords_.GetAt(i + 1);
    if (number.IsEmpty() || !StrIsDigits(number)) continue;
    while (number.GetLength() > 1 && number[0] == '0') number = number.Mid(1);
    FAirspaceEntity* area = nullptr;
    FAirspaceCursor cursor(airspace->GetEntities());
    while (!area && cursor.NextAirspaceEntity()) {
      // The title must be the whole of "AREA" and the number without a space, so "AREA" "007"
      // looks for "AREA7". Leading zeros were dropped above, down to one digit.
      if (StrEquals(cursor.GetCurrentTitle(), "AREA" + number, false)) area = cursor.GetCurrentEntity();
    }
    if (!area) continue;
    if (!references_.Includes(area)) AddReference(area);
    ReportPhrase(status, "NtmNtty:PseRefAAR", i, i + 2);
    // Stops at the first area found, so one call adds one reference at most; an area missing from
    // the chart lets the search go on.
    break;
  }
  // True for any reference the NOTAM holds, including those made before this call.
  return !references_.IsEmpty();
}

// Keeps the text of the first line that begins with "A)", cut before a "B)" on the same line: "A)
// EGTT B) FROM" gives "EGTT". With no such line, itemAText_ is left as it was.
void FNotamEntity::ParseItemA() {
  if (knownType_) return;
  for (POSITION pos = textLines_.GetHeadPosition(); pos;) {
    const CString line = StrTrimmed(textLines_.GetNext(pos));
    if (!StartsWithNoCase(line, "A)")) continue;
    CString text = line.Mid(2);
    const int items = StrFind(text, "B)", false);
    if (items >= 0) text = text.Left(items);
    itemAText_ = StrTrimmed(text);
    return;
  }
}

FGridPoint FNotamEntity::ParsePointAt(int& position) const {
  int used = 1;
  const FGridPoint point = ReadNotamGridPoint(itemWords_.GetAt(position), itemWords_.GetAt(position + 1), used);
  // An undefined point still moves position by one word, so a caller that loops over the words
  // gets past it. Otherwise it moves by the number of words the reader used.
  position += point.IsUndefined() ? 1 : used;
  return point;
}
