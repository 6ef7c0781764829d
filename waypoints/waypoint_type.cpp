/*
 * Checks a type text's letters and CUP style number and fills in whichever is missing from the
 * other. The style table leads from number to letters, and the ordered letter rules lead back.
 * Normalise rewrites the list with both elements, while GetCUPStyle only reads and leaves the list
 * alone. The two directions are not inverses: style 2 gives "A", but "A" gives style 5.
 */
#include "waypoints/waypoint_type.h"

#include "foundation/digit_picture.h"
#include "foundation/import_status.h"
#include "messages/message.h"
#include "waypoints/string_ids.h"

namespace {

struct CupStyle {
  LONG number;
  const char* caption;
  const char* letters;
};

// Outlanding (3) takes the airfield letter A like 2 and 5.
constexpr CupStyle kCupStyles[FWaypointType::kStyleCount] = {
    {1, "1 - normal", "T"},          {2, "2 - airfield grass", "A"}, {3, "3 - outlanding", "A"},
    {4, "4 - glider site", "D"},     {5, "5 - airfield solid", "A"}, {6, "6 - mountain pass", "p"},
    {7, "7 - mountain top", "5"},    {8, "8 - sender", "T"},         {9, "9 - VOR", "T"},
    {10, "10 - NDB", "T"},           {11, "11 - cooling tower", "T"}, {12, "12 - dam", "T"},
    {13, "13 - tunnel", "T"},        {14, "14 - bridge", "T"},       {15, "15 - power plant", "T"},
    {16, "16 - castle", "T"},        {17, "17 - intersection", "T"},
};

// Style 0 says nothing of the point; real files give it to most of their points. It is a valid
// style kept as the unknown letter, but not one a pilot can choose as a turn point.
constexpr CupStyle kUnknownStyle = {0, "0 - unknown", "?"};

// Compares texts, not numbers, so "5" is found but "05" is not.
const CupStyle* FindStyle(const CString& text) {
  if (text == "0") return &kUnknownStyle;
  for (const CupStyle& style : kCupStyles)
    if (text == FormatByPicture(style.number, "9999999990")) return &style;
  return nullptr;
}

// The first rule whose letters element 0 holds decides.
struct LetterRule {
  const char* letters;
  int style;
};
// Order matters when several letters are present: "AD" gives 4 because D is tried first, and "AT"
// gives 5 because A comes before T. "?" is in no rule and suggests no style.
constexpr LetterRule kLetterRules[] = {{"D", 4}, {"ADHhYyZ", 5}, {"LXz2", 3}, {"p", 6}, {"5", 7}, {"TtSsFf", 1}};

// A missing status counts as quiet, so callers may pass null.
BOOL IsQuiet(const FImportStatus* status) { return !status || status->IsModeOne(); }

}  // namespace

FWaypointType::FWaypointType(const CString& text) { SplitAtChars(text, ",", FALSE, FALSE); }

CString FWaypointType::Element(int index) const { return GetCount() > index ? GetAt(index) : CString(); }

CString FWaypointType::CheckLetters(const FItem& line, FImportStatus* status) const {
  const CString given = Element(0);
  CString checked;
  CString unknown;
  // Walking the valid letters rather than the given ones sorts the result and keeps each letter
  // once: "TA" becomes "AT".
  for (const char* c = kValidLetters; *c; ++c)
    if (given.Find(*c) >= 0) checked += *c;
  for (int i = 0; i < given.GetLength(); ++i)
    if (CString(kValidLetters).Find(given[i]) < 0) unknown += given[i];
  if (checked.GetLength() < given.GetLength() && !IsQuiet(status))
    status->AddLineWarning(line, FMessage::WithArgument(kIdsUnknownTypeLetters, unknown).GetText());
  return checked;
}

CString FWaypointType::CheckStyle(const FItem& line, FImportStatus* status) const {
  const CString style = Element(1);
  if (style.IsEmpty() || FindStyle(style)) return style;
  if (!IsQuiet(status)) status->AddLineWarning(line, FMessage::WithArgument(kIdsUnknownCupStyle, style).GetText());
  return CString();
}

CString FWaypointType::LettersFromStyle(const FItemList* turnPointStyles) const {
  const CupStyle* style = FindStyle(Element(1));
  if (!style) return CString();
  CString letters = style->letters;
  // With style 5 among the turn-point styles, "A" becomes "TA". Letters that already hold T are
  // left as they are, so T is not doubled.
  if (letters.Find('T') < 0 && turnPointStyles && turnPointStyles->ContainsId(style->number)) return "T" + letters;
  return letters;
}

CString FWaypointType::StyleFromLetters() const {
  const CString letters = Element(0);
  for (const LetterRule& rule : kLetterRules)
    for (const char* c = rule.letters; *c; ++c)
      if (letters.Find(*c) >= 0) return FormatByPicture(rule.style, "9999999990");
  return CString();
}

// Both checks must run before RemoveAll, as they read the elements it deletes. Each gap is then
// filled from the other element: "D" becomes "D,4", and ",2" becomes "A,2" when 2 is no turn-point
// style. An empty text finds nothing on either side and ends as "T,1", while ",0" keeps its style
// and becomes "?,0".
void FWaypointType::Normalise(const FItem& line, FImportStatus* status, const FItemList* turnPointStyles) {
  const CString letters = CheckLetters(line, status);
  const CString style = CheckStyle(line, status);
  RemoveAll();
  AddTail(letters);
  AddTail(style);
  if (letters.IsEmpty()) SetAtGrow(0, LettersFromStyle(turnPointStyles));
  if (style.IsEmpty()) SetAtGrow(1, StyleFromLetters());
  if (Element(0).IsEmpty()) SetAtGrow(0, "T");
  if (Element(1).IsEmpty()) SetAtGrow(1, "1");
}

void FWaypointType::NormaliseForLine(const FItem* line, FImportStatus* status, const FItemList* turnPointStyles) {
  // With no line at hand, warnings are given against an empty item.
  Normalise(line ? *line : FItem(), status, turnPointStyles);
}

CString FWaypointType::GetCUPStyle(BOOL allowConversion) const {
  // The null status keeps this check silent. "AT" without a style then gives 5 with conversion and
  // 1 without; a stored 0 is valid and comes back as 0.
  CString style = CheckStyle(FItem(), nullptr);
  if (style.IsEmpty() && allowConversion) style = StyleFromLetters();
  return style.IsEmpty() ? CString("1") : style;
}

FWaypointCUPStyles::FWaypointCUPStyles() {
  // Style 0 stands outside kCupStyles, so it is not offered in this list.
  for (const CupStyle& style : kCupStyles) AddItem(style.number, style.caption, FALSE);
}
