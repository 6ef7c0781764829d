/*
 * Checks the name analysis with tables of single names, with random word sequences and with the
 * name records of a sample file. The fixture builds a classified name record, runs the analysis on
 * it and hands back the result, whose title, parts and label the tests compare. Warnings gather in
 * the fixture's one status, so a test that analyses several names sees the sum of their warnings.
 */
#include "airspace_formats/openair_zone_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace_formats/openair_item.h"
#include "airspace_formats/openair_vocabulary.h"
#include "airspace_formats/test_texts.h"
#include "foundation/import_status.h"
#include "foundation/text_file.h"
#include "platform/testing/fixture_copy.h"

namespace {

// Holds the keywords, the airspace and the status that an analysis needs. The test framework
// builds a new fixture for each test, so warnings do not carry over from one test to the next.
class OpenAirZoneName : public ::testing::Test {
 protected:
  // Analyses the name record "AN <name>".
  FOpenAirZoneName Analyse(const char* name) {
    FOpenAirItem item(&keywords_);
    item.SetId(40);
    item.SetName(CString("AN ") + name);
    // Classifying with the name separators cuts the text into the tokens that Analyse reads, at
    // hyphens as well as blanks, so it has to come first.
    item.Classify(FOpenAirItem::kNameSeparators);
    FOpenAirZoneName zone;
    EXPECT_EQ(zone.Analyse(item, status_, &airspace_, &keywords_.GetNameDropWords()), 1) << name;
    return zone;
  }

  const FOpenAirKeywords keywords_;
  // The word lists and the type set are the airspace's.
  const FAirspace airspace_{CString()};
  FImportStatus status_{"", FImportStatus::kErrors | FImportStatus::kWarnings};
};

// In "BRISTOL TMA 2 NORTH" the words left without TMA are BRISTOL, 2 and NORTH; the scan from the
// end collects "2N" and stops at BRISTOL, so TMA goes in after it and the label is "TMA2N". In
// "EXETER ATZ B 0" the 0 stops the scan at once, so B is not reached, the suffix stays empty and
// ATZ goes last. LTA is a known abbreviation without a type of that name, hence type 0.
TEST_F(OpenAirZoneName, NamesGiveTitleAbbreviationDesignatorAndLabel) {
  const struct {
    const char* name;
    const char* title;
    const char* abbreviation;
    const char* designator;
    LONG type;
    const char* label;  // for a zone of type 0
  } cases[] = {
      {"LONDON CTR", "London CTR", "CTR", "", 3, "CTR"},
      {"CTR LONDON", "London CTR", "CTR", "", 3, "CTR"},
      {"TMA LONDON 2", "London TMA 2", "TMA", "", 5, "TMA2"},
      {"BRISTOL TMA 2 NORTH", "Bristol TMA 2 North", "TMA", "", 5, "TMA2N"},
      {"R 105 BROWN HILL", "R105 Brown Hill", "", "R105", 0, "R105"},
      {"d 7 range", "d7 Range", "", "d7", 0, "d7"},
      {"CHEW VALLEY LO", "Chew Valley", "", "", 0, ""},
      {"SOUTH-WEST TMA", "South West TMA", "TMA", "", 5, "TMASW"},
      {"DANGER AREA D123 NORTH", "Danger Area D123 North", "", "D123", 0, "D123"},
      {"MUNICH CTR SÜD", "Munich CTR Süd", "CTR", "", 3, "CTRS"},
      {"LTA ALPHA III", "Alpha LTA III", "LTA", "", 0, "LTAIII"},
      {"EXETER ATZ B 0", "Exeter B 0 ATZ", "ATZ", "", 33, "ATZ"},  // 0 counts nothing
      {"CTR", "CTR", "CTR", "", 3, "CTR"},
      {"", "", "", "", 0, ""},
  };
  for (const auto& c : cases) {
    const FOpenAirZoneName zone = Analyse(c.name);
    EXPECT_EQ(zone.GetTitle(), c.title) << c.name;
    EXPECT_EQ(zone.GetAbbreviation(), c.abbreviation) << c.name;
    EXPECT_EQ(zone.GetDesignator(), c.designator) << c.name;
    EXPECT_EQ(zone.GetTypeCode(), c.type) << c.name;
    EXPECT_EQ(zone.MakeLabel(0, &airspace_), c.label) << c.name;
  }
  // No name in the table has two abbreviations, or an abbreviation beside a designator.
  EXPECT_EQ(status_.GetWarnings(), 0);
}

// A conflict is reported but still gives a result: the abbreviation that comes first in the
// airspace's list is kept, and a designator wins over it in the label.
TEST_F(OpenAirZoneName, ConflictingAbbreviationsAndDesignatorsAreWarnings) {
  FOpenAirZoneName zone = Analyse("CTR TMA BRISTOL");
  EXPECT_EQ(zone.GetAbbreviation(), "CTR");
  EXPECT_EQ(zone.GetTitle(), "Bristol CTR");
  zone = Analyse("LONDON CTR R105");
  EXPECT_EQ(zone.GetTitle(), "London CTR R105");
  EXPECT_EQ(zone.MakeLabel(3, &airspace_), "R105");
  // X is a roman numeral and the one word left, so every word qualifies and CTR is put at the end.
  zone = Analyse("TMA CTR TMA X");
  EXPECT_EQ(zone.GetTitle(), "X CTR");
  // Fatal if it fails, since the messages are then read by index; one warning is due from each of
  // the three names.
  ASSERT_EQ(status_.GetWarnings(), 3);
  const FStringList& messages = status_.GetMessages();
  EXPECT_EQ(messages.GetAt(0), "Warning (line 40) - possibly conflicting tokens 'CTR TMA'");
  EXPECT_EQ(messages.GetAt(1), "Warning (line 40) - possibly conflicting tokens 'CTR R105'");
  EXPECT_EQ(messages.GetAt(2), "Warning (line 40) - possibly conflicting tokens 'CTR TMA TMA'");
}

// The suffix "2" follows the type's name, shortened for types 53 and 63 and unchanged for 13. A
// type without a name, or no airspace to ask, leaves the suffix alone.
TEST_F(OpenAirZoneName, WithoutAbbreviationTheLabelComesFromTheType) {
  const FOpenAirZoneName zone = Analyse("GLIDING SITE 2");
  EXPECT_EQ(zone.MakeLabel(53, &airspace_), "WND2");
  EXPECT_EQ(zone.MakeLabel(63, &airspace_), "ZNE2");
  EXPECT_EQ(zone.MakeLabel(13, &airspace_), "PROHIBITED2");
  EXPECT_EQ(zone.MakeLabel(99, &airspace_), "2");
  EXPECT_EQ(zone.MakeLabel(53, nullptr), "2");
}

TEST_F(OpenAirZoneName, WithoutTypesOrDropWordsNothingIsAnalysed) {
  FOpenAirItem item(&keywords_);
  item.SetName("AN LONDON CTR");
  item.Classify(FOpenAirItem::kNameSeparators);
  FOpenAirZoneName zone;
  EXPECT_EQ(zone.Analyse(item, status_, nullptr, &keywords_.GetNameDropWords()), 0);
  EXPECT_EQ(zone.Analyse(item, status_, &airspace_, nullptr), 0);
  // Both calls return before a member is set, so the title is still that of a new object.
  EXPECT_EQ(zone.GetTitle(), "");
}

// Whatever the words, each one that is neither dropped nor an abbreviation stays in the title,
// with the one abbreviation kept, and the label is made of the designator or of the
// abbreviation and the suffix.
TEST_F(OpenAirZoneName, EveryKeptWordStaysInTheTitle) {
  static const char* const kWords[] = {"CTR", "tma", "R", "105", "P", "7", "D12", "LO", "NORTH", "süd",
                                       "II", "XIV", "B", "0", "3A", "WEST", "LONDON", "Hill", "x9"};
  // A fixed seed gives the same names in every run, so a failure can be repeated.
  std::mt19937 random(4711);
  for (int round = 0; round < 300; ++round) {
    std::string name;
    int kept = 0;
    bool abbreviated = false;
    // Zero to six words, so the empty name is tried too.
    const int count = static_cast<int>(random() % 7);
    for (int i = 0; i < count; ++i) {
      const char* word = kWords[random() % std::size(kWords)];
      name += std::string(i ? (random() % 2 ? " " : "-") : "") + word;
      const std::string text = word;
      if (text == "CTR" || text == "tma")
        abbreviated = true;
      else if (text != "LO")
        ++kept;
    }
    // However many abbreviations a name holds, the title shows one: "CTR tma LONDON" counts 2, for
    // "London CTR".
    kept += abbreviated ? 1 : 0;
    const FOpenAirZoneName zone = Analyse(name.c_str());
    const CString title = zone.GetTitle();
    int words = title.IsEmpty() ? 0 : 1;
    // The title's words are joined by single blanks, so its word count is the blanks plus one.
    for (char c : title.view()) words += c == ' ';
    // A lone letter joined with the number after it makes one word of two.
    EXPECT_LE(words, kept) << name;
    // Just one pair can be joined per name, so one word at most is lost: "R 105 Hill" counts 3 and
    // its title "R105 Hill" has 2.
    EXPECT_GE(words, kept - 1) << name;
    EXPECT_EQ(title.Find("  "), -1) << name;
    const CString label = zone.MakeLabel(0, &airspace_);
    // Type 0 has no name to stand in for a missing abbreviation, so the label is made of the
    // name's own parts.
    if (!zone.GetDesignator().IsEmpty()) EXPECT_EQ(label, zone.GetDesignator()) << name;
    else EXPECT_EQ(label, zone.GetAbbreviation() + zone.GetLabelSuffix()) << name;
  }
}

// The names of a real file: hyphens cut words, the class abbreviation moves behind the name.
TEST_F(OpenAirZoneName, TheNamesOfARealFileAnalyse) {
  const std::filesystem::path file = SKORVELAN_SOURCE_DIR "/airspace_formats/testdata/real/openair.txt";
  if (!std::filesystem::exists(file)) FAIL() << "no sample OpenAir file at " << file;
  // The test reads a copy of the sample, not the file itself.
  FTextFile text(platform::testing::FixtureCopy(file.string()).c_str(), FTextFile::kStandardBufferSize);
  ASSERT_TRUE(text.OpenForReading());
  FOpenAirItem item(&keywords_);
  std::vector<std::string> titles;
  while (text.ReadNumberedLine(item, TRUE)) {
    // Every line is classified with the name separators, but just the name records go on to the
    // analysis.
    if (item.Classify(FOpenAirItem::kNameSeparators) != kOpenAirName) continue;
    FOpenAirZoneName zone;
    ASSERT_EQ(zone.Analyse(item, status_, &airspace_, &keywords_.GetNameDropWords()), 1);
    EXPECT_FALSE(zone.GetTitle().IsEmpty()) << item.GetId();
    titles.push_back(zone.GetTitle().GetString());
    // The one title whose type is checked as well: CTR has the code 3, as in the table of names
    // above.
    if (titles.back() == "Class Test CTR") {
      EXPECT_EQ(zone.GetTypeCode(), 3);
    }
  }
  EXPECT_EQ(titles.size(), 26u);
  EXPECT_EQ(titles[0], "Radio Test 1 (Ar With Mhz)");  // title case spares only the abbreviations
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Class Test CTR"), titles.end());
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Height Test 6"), titles.end());
  EXPECT_EQ(status_.GetWarnings(), 0);
}

}  // namespace
