#include "airspace_formats/openair_vocabulary.h"

namespace {

struct Word {
  LONG id;
  const char* name;
};

template <std::size_t N>
void AddWords(FItemList& list, const Word (&words)[N]) {
  for (const Word& word : words) list.AddItem(word.id, word.name, FALSE);
}

}  // namespace

FOpenAirAttributes::FOpenAirAttributes() {
  static constexpr Word kWords[] = {{4, "AC"}, {5, "AN"}, {6, "AH"}, {7, "AL"}, {8, "AT"}};
  AddWords(*this, kWords);
}

FOpenAirCommands::FOpenAirCommands() {
  static constexpr Word kWords[] = {{9, "V"}, {10, "DP"}, {11, "DA"}, {12, "DB"}, {13, "DC"}, {14, "DY"}};
  AddWords(*this, kWords);
}

FOpenAirGraphics::FOpenAirGraphics() {
  static constexpr Word kWords[] = {{15, "SP"}, {16, "SB"}};
  AddWords(*this, kWords);
}

FOpenAirVariables::FOpenAirVariables() {
  static constexpr Word kWords[] = {{3, "D"}, {4, "X"}, {5, "W"}, {6, "Z"}};
  AddWords(*this, kWords);
}

FOpenAirClasses::FOpenAirClasses() {
  static constexpr Word kWords[] = {{10, "R"}, {11, "Q"}, {12, "P"}, {13, "GP"}, {14, "CTR"}, {15, "W"}, {16, "TMZ"}};
  AddWords(*this, kWords);
}

FOpenAirQualifiers::FOpenAirQualifiers() {
  static constexpr Word kWords[] = {{3, "FL"}, {4, "SFC"}, {5, "ALT"}, {6, "F"},
                                    {6, "FT"}, {6, "FEET"}, {7, "M"}, {7, "METRES"}};
  AddWords(*this, kWords);
}

FOpenAirKeywords::FOpenAirKeywords()
    : commentDropWords_("VOR,radius,border", TRUE), nameDropWords_("LO", TRUE) {
  recordTypes_.AddCopiesOf(FOpenAirAttributes());
  recordTypes_.AddCopiesOf(FOpenAirCommands());
  recordTypes_.AddCopiesOf(FOpenAirGraphics());
}

LONG FOpenAirKeywords::FindRecordType(const CString& keyword) const {
  if (keyword.IsEmpty()) return 0;
  return recordTypes_.FindIdByName(keyword, FALSE);
}
