/*
 * Fills the airspace vocabularies in their constructors, so a list is complete once built and
 * needs no later loading. Most constructors hold a static table of id and word pairs and pass it
 * to AddWords, while the code lists add bare numbers. Row order matters where an id or a word
 * occurs twice, because lookups take the first match.
 */
#include "airspace/airspace_definition_sets.h"

#include "charts/string_ids.h"
#include "import/string_ids.h"
#include "messages/plural.h"
#include "messages/str_edit.h"

namespace {

struct Word {
  LONG id;
  const char* word;
};

// N is deduced from the table, so a row can be added without changing a count. Rows go in as
// written, which keeps the first-match rule under the table's control.
template <size_t N>
void AddWords(FItemList& list, const Word (&words)[N]) {
  for (const Word& word : words) list.AddItem(word.id, word.word, FALSE);
}

}  // namespace

FAirspaceTypes::FAirspaceTypes() {
  Item.SetName(StrPluralFromIds(kIdsAirspaceWord, kIdsIgcHeaderType));
  // NOTAM is listed under 35 and again under 207, so the word reads as 35. Id 8 writes back as
  // CTA/CTR although TMZ reads as 8 too.
  static const Word kWords[] = {
      {3, "CTR"},        {4, "CTA"},     {5, "TMA"},       {6, "MCTR"},       {7, "MCTA"},
      {8, "CTA/CTR"},    {13, "PROHIBITED"}, {14, "RESTRICTED"}, {15, "DANGER"}, {23, "ROUTE"},
      {33, "ATZ"},       {34, "PJZ"},    {35, "NOTAM"},    {43, "AARA"},      {44, "TCAS"},
      {45, "ASAC"},      {46, "METR"},   {47, "TRA"},      {53, "WINDOW"},    {23, "AIRWAYS"},
      {63, "OTHER"},     {73, "AXIS"},   {8, "TMZ"},       {203, "IFR"},      {204, "VOR"},
      {205, "NDB"},      {206, "centreline"}, {207, "NOTAM"}, {208, "obsolete"}};
  AddWords(*this, kWords);
}

FAirspaceClasses::FAirspaceClasses() {
  static const Word kWords[] = {{3, "A"}, {4, "B"}, {5, "C"}, {6, "D"}, {7, "E"}, {8, "F"}, {9, "G"}};
  AddWords(*this, kWords);
}

FLevelQualifiers::FLevelQualifiers() {
  static const Word kWords[] = {{3, "SFC"},   {4, "ALT"},   {5, "AAL"},  {6, "FL"},    {7, "UNLTD"},
                                {8, "FLV"},   {9, "NOTAM"}, {10, "AGL"}, {11, "MAGL"}, {12, "MAMSL"}};
  AddWords(*this, kWords);
}

FDistanceUnits::FDistanceUnits() {
  // These ids must agree with UnitCode in airspace_distance.cpp, which picks the conversion factor
  // by them.
  static const Word kWords[] = {{3, "FT"}, {3, "FEET"}, {3, "F"},   {3, "'"},   {4, "M"},  {4, "METRES"},
                                {6, "NM"}, {6, "NMS"},  {6, "NMI"}, {5, "KM"},  {5, "KMS"}, {7, "MI"}};
  AddWords(*this, kWords);
}

FAirspaceDRPTypes::FAirspaceDRPTypes() {
  static const Word kWords[] = {{13, "PROHIBITED"}, {14, "RESTRICTED"}, {15, "DANGER"}};
  for (const Word& word : kWords) AddItem(word.id, StrLeft(word.word, 1), FALSE);
}

FAirspaceEGTypes::FAirspaceEGTypes() {
  static const Word kWords[] = {{13, "PROHIBITED"}, {14, "RESTRICTED"}, {15, "DANGER"}};
  AddWords(*this, kWords);
}

FAirTrafficTypes::FAirTrafficTypes() {
  for (DWORD type : {3u, 4u, 5u, 8u}) AddValue(type);
}

FHiddenAirTypes::FHiddenAirTypes() {
  for (DWORD type : {43u, 44u, 45u, 46u, 47u}) AddValue(type);
}

FAirDrawingTypes::FAirDrawingTypes() {
  static const Word kWords[] = {
      {303, "TYPE-BOUNDARY"}, {304, "NOTAM-QCIRCLE"}, {305, "NOTAM-COORDINATES"}, {306, "NOTAM-REFERENCE"}};
  AddWords(*this, kWords);
}
