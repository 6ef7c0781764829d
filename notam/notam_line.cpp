/*
 * Cuts a bulletin line into words, works out its NOTAM type and whether it is a Q line, and
 * answers questions about it from the result. SetText stores the trimmed text and calls
 * SplitWords, which sets kind_, qLine_ and words_ together; the getters only read them. For a Q
 * line words_ holds the fields by position, otherwise the words of the text. The radius and centre
 * both come from the position field, cut after its longitude letter.
 */
#include "notam/notam_line.h"

#include <cmath>

#include "airspace/aerodrome_name_key.h"
#include "airspace/airspace.h"
#include "airspace/airspace_distance.h"
#include "foundation/p_decimal.h"
#include "foundation/text_file.h"
#include "map/map_document.h"
#include "messages/outside_text.h"
#include "messages/str_edit.h"
#include "messages/str_extract.h"
#include "messages/str_numeric.h"
#include "messages/str_prefix.h"
#include "messages/str_search.h"
#include "notam/notam_geo_point.h"
#include "notam/notam_id.h"
#include "notam/notam_vocabularies.h"

namespace {

// What may follow a type word that heads a line.
constexpr char kTypeFollowers[] = " \t\n\v\f\r:";
constexpr char kSectionHeadings[] = "Aerodrome Information,En-Route Information,Nav Warnings";
// Searched for in upper-cased text, so the entries must be upper case; the list is split at
// commas, so none may contain one.
constexpr char kItemKeywords[] = "LOWER:,UPPER:,SCHEDULE:";
constexpr char kItemLetters[] = "A),B),C),D),E)";

// Indexes into words_ once a Q line is split at ")" and "/". In "NAVW: Q)
// EGTT/QWPLW/IV/BO/W/000/030/5130N00045W005" word 0 is all before the ")", 2 is "QWPLW", 6 and 7
// are the levels and 8 is the position with its radius.
enum QField { kQCode = 2, kQLower = 6, kQUpper = 7, kQPosition = 8 };

// The radius field holds three digits of nautical miles.
constexpr int kQRadiusDigits = 3;
constexpr double kLargestQRadius = 999;

bool HasChartAirspace() { return FAirspace::GetChartAirspace() != nullptr; }

bool StartsWithQ(const CString& text) { return StrStartsWith(text, "Q)", false, ""); }

// The id of the type whose word heads the text and is followed by white space or ":".
LONG FindHeadingType(const CString& text) {
  const FNotamTypes& types = GetNotamTypes();
  for (int i = 0; i < types.GetCount(); ++i) {
    const CString& word = types.GetItemAt(i)->GetNameRef();
    // The strict length test demands a character after the word, so a line holding nothing but the
    // type word is no heading.
    if (text.GetLength() > word.GetLength() && StrStartsWith(text, word, false, kTypeFollowers))
      return types.GetIdAt(i);
  }
  return 0;
}

// The first keyword found at or after the start, as position and length; the text's length
// and 0 for none.
int FindKeyword(const CString& upper, const FStringList& keywords, int start, int& length) {
  int first = upper.GetLength();
  length = 0;
  for (int i = 0; i < static_cast<int>(keywords.GetCount()); ++i) {
    const CString keyword = keywords.GetAt(i);
    const int at = upper.Find(keyword, start);
    // Keeps the keyword standing earliest in the text, whatever its place in the list.
    if (at >= 0 && at < first) {
      first = at;
      length = keyword.GetLength();
    }
  }
  return first;
}

// The text up to the first E (else W) of the upper-cased position field, and what follows it.
bool SplitAtLongitudeLetter(const CString& field, CString& position, CString& radius) {
  const CString upper = StrUpper(field);
  int letter = upper.Find('E');
  if (letter < 0) letter = upper.Find('W');
  if (letter < 0) return false;
  // The letter stays with the position: "5130N00045W005" gives "5130N00045W" and "005".
  position = upper.Left(letter + 1);
  radius = upper.Mid(letter + 1);
  radius.Trim();
  return true;
}

// The text before the first "(" joined with the text after its matching ")", nesting counted;
// without one, the text before the "(".
CString WithoutBracketedPart(const CString& text) {
  int open = -1;
  int close = -1;
  StrFindSubstring(text, '(', ')', 0, open, close);
  if (open < 0) return text;
  return close < 0 ? text.Left(open) : text.Left(open) + text.Mid(close + 1);
}

}  // namespace

FNotamLine::FNotamLine(const CString& text, LONG kind) : kind_(kind) {
  SetText(text);
  // SetText must run first, as text_ then holds the trimmed text. Any change of length sets the
  // flag, trailing white space included.
  indented_ = text_.GetLength() != text.GetLength() ? 1 : 0;
}

FNotamLine::FNotamLine(const FItem& numberedLine, LONG kind) : FNotamLine(numberedLine.GetNameRef(), kind) {}

BOOL FNotamLine::ReadNext(FTextFile& file) {
  FItem line;
  // At the end of the file the previous text and words stay. Otherwise a nonzero kind_ carries
  // over, and SplitWords then looks for neither a heading nor a Q line.
  if (!file.ReadNumberedLine(line, TRUE)) return FALSE;
  SetText(line.GetNameRef());
  return TRUE;
}

void FNotamLine::SetText(const CString& text) {
  // A bulletin saved in Windows-1252 reads as UTF-8.
  text_ = StrFromOutside(text);
  text_.Trim();
  SplitWords();
}

void FNotamLine::SplitWords() {
  words_.RemoveAll();
  qLine_ = 0;
  if (kind_ == 0) {
    kind_ = HasChartAirspace() ? FindHeadingType(text_) : 0;
    if (kind_ == 0) {
      qLine_ = StartsWithQ(text_) ? 1 : 0;
    } else {
      FStringList parts;
      parts.SplitAtChars(text_, kTypeFollowers, FALSE, TRUE);
      // After a type heading the "Q)" may stand further along, as in "NAVW: Q) EGTT/...", so each
      // part is tried until one starts with it.
      for (POSITION pos = parts.GetHeadPosition(); pos && !qLine_;) qLine_ = StartsWithQ(parts.GetNext(pos)) ? 1 : 0;
    }
    if (qLine_) {
      words_.SplitAtChars(text_, ")/", FALSE, TRUE);
      return;
    }
  }
  words_ = SplitNotamLineWords(text_);
  if (kind_ != 0 || !HasChartAirspace() || words_.IsEmpty()) return;
  if (!FStringList::SplitAtChar(kItemLetters, ',', TRUE).Contains(words_.GetHead(), FALSE)) return;
  // An item line carries its type in the word before the last; the last is the one GetNotamNumber
  // reads.
  kind_ = GetNotamTypes().FindIdByName(words_.GetAt(static_cast<int>(words_.GetCount()) - 2), FALSE);
}

BOOL FNotamLine::IsSectionHeading() const {
  if (indented_) return FALSE;
  return FStringList::SplitAtChar(kSectionHeadings, ',', TRUE).Contains(text_, FALSE);
}

BOOL FNotamLine::IsAerodromeHeading() const {
  if (indented_) return FALSE;
  CString name = WithoutBracketedPart(text_);
  // "EGLL (HEATHROW)" leaves "EGLL " with a blank that would fail the length test.
  name.Trim();
  return name.GetLength() == 4 && StrIsLetters(name) && StrStartsWith(name, "EG", false, "");
}

CString FNotamLine::GetQField(int index) const {
  if (!qLine_ || !HasChartAirspace()) return CString();
  return words_.GetAt(index);
}

LONG FNotamLine::GetQCategory() const {
  const CString code = GetQField(kQCode);
  if (code.GetLength() < 2) return 0;
  // The second letter of the code is the category: "W" in "QWPLW".
  return GetNotamQCategories().FindIdByField(code.Mid(1, 1), 0);
}

LONG FNotamLine::GetQCriteria() const {
  const CString code = GetQField(kQCode);
  if (code.GetLength() < 5) return 0;
  // The fourth and fifth letters are the criteria: "LW" in "QWPLW".
  return GetNotamQCriteria().FindIdByField(code.Mid(3, 2), 0);
}

LONG FNotamLine::GetQLevel(int index) const {
  // Tested here instead of through GetQField, because 0 is a real level, the surface, and a
  // missing one must give kNoLevel.
  if (!qLine_ || !HasChartAirspace()) return kNoLevel;
  const CString field = words_.GetAt(index);
  return StrMidAsInt(field, 0, field.GetLength());
}

LONG FNotamLine::GetQLowerLevel() const { return GetQLevel(kQLower); }

LONG FNotamLine::GetQUpperLevel() const { return GetQLevel(kQUpper); }

BOOL FNotamLine::ReadQRadius(CString& text, double& nauticalMiles) const {
  CString position;
  // GetQField is empty for a line that is no Q line, so the split finds no letter and fails. The
  // split also fills text before the numeric test reads it.
  if (!SplitAtLongitudeLetter(GetQField(kQPosition), position, text) || !StrIsNumeric(text, false)) return FALSE;
  nauticalMiles = PDecimal::FromText(text).GetValue();
  return TRUE;
}

double FNotamLine::GetQRadius() const {
  CString text;
  double nauticalMiles = 0;
  // None is -1 because 0 can be a real radius.
  if (!ReadQRadius(text, nauticalMiles) || !GetRefusedQRadius().IsEmpty()) return -1;
  return std::isfinite(nauticalMiles) ? nauticalMiles * FAirspaceDistance::kNauticalMile : -1;
}

CString FNotamLine::GetRefusedQRadius() const {
  CString text;
  double nauticalMiles = 0;
  if (!ReadQRadius(text, nauticalMiles)) return CString();
  int point = text.Find('.');
  // Without decimals all characters count as leading digits. "012.5" counts 3 and fits; "0012"
  // counts 4 and is refused although its value is 12; "999.5" counts 3 but is refused for
  // exceeding 999.
  if (point < 0) point = text.GetLength();
  // A sign is no part of the field.
  const BOOL fits = !text.IsEmpty() && text[0] != '-' && text[0] != '+' && point <= kQRadiusDigits &&
                    std::isfinite(nauticalMiles) && nauticalMiles <= kLargestQRadius;
  return fits ? CString() : text;
}

FGridPoint FNotamLine::GetQCentre() const {
  CString position;
  CString radius;
  const ROroDocument* document = GetActiveMapDocument();
  if (!document || !SplitAtLongitudeLetter(GetQField(kQPosition), position, radius)) return FGridPoint();
  const FNotamGeoPoint centre(position);
  // An undefined position must not reach the grid conversion.
  if (centre.IsUndefined()) return FGridPoint();
  return document->GeoToGrid(centre);
}

CString FNotamLine::GetNotamNumber() const {
  if (qLine_ || !HasChartAirspace() || words_.IsEmpty()) return CString();
  CString word = words_.GetTail();
  // Brackets go before the blanks, so "(B0001/16)" reaches NormaliseNotamId as "B0001/16".
  word.TrimLeft('(');
  word.TrimRight(')');
  word.Trim();
  return NormaliseNotamId(word, true);
}

FStringList FNotamLine::GetLines() const {
  FStringList lines;
  // None of the fixed keywords is empty, so every turn takes text off.
  const FStringList keywords = FStringList::SplitAtChar(kItemKeywords, ',', TRUE);
  CString rest = text_;
  while (!rest.IsEmpty()) {
    // Positions found in this copy also cut rest, so upper-casing must keep the length.
    const CString upper = StrUpper(rest);
    int length = 0;
    int end = FindKeyword(upper, keywords, 0, length);
    // A keyword at the very start opens this sub-line, so the search resumes behind it: "LOWER:
    // SFC UPPER: FL065" resumes at 6 and ends the line at 11. The start is passed by value, so it
    // keeps the old length while the call resets the variable.
    if (end == 0) end = FindKeyword(upper, keywords, length, length);
    CString line = rest.Left(end);
    line.Trim();
    if (!line.IsEmpty()) lines.AddTail(line);
    rest = rest.Mid(end);
  }
  return lines;
}
