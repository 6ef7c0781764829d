/*
 * Puts single record lines through the item's Classify and compares the resulting type and tokens,
 * then checks the type tests, the comment filter and the keyword vocabularies. Some cases get a
 * fresh item for each line, others share one item from line to line, as a pass over a file does.
 * The last test reads a sample file from the source tree and pins exact counts to it, so it
 * depends on that file's content.
 */
#include "airspace_formats/openair_item.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "airspace_formats/openair_vocabulary.h"
#include "airspace_formats/test_texts.h"
#include "foundation/text_file.h"
#include "platform/testing/fixture_copy.h"

namespace {

std::vector<std::string> Tokens(const FOpenAirItem& item) { return airspace_formats_testing::Strings(item.GetTokens()); }

// Holds copies of the type and tokens, so a result outlives the item made in the helper below.
struct Classified {
  LONG type;
  std::vector<std::string> tokens;
};

// A fresh item for each call keeps one line's tokens away from the next case. The keywords come as
// a pointer so that a null owner can be tried, and the expectation ties the returned type to the
// stored one.
Classified Classify(const FOpenAirKeywords* keywords, const char* line, const char* separators = FOpenAirItem::kRecordSeparators) {
  FOpenAirItem item(keywords);
  item.SetName(line);
  const LONG type = item.Classify(separators);
  EXPECT_EQ(type, item.GetType());
  return {type, Tokens(item)};
}

using Words = std::vector<std::string>;

// A blank after a comma adds no token, so "DA 15, 185, 155" gives four, but the blank before the
// equals sign in "V X = 52:10:00" is itself a separator and leaves an empty token. A colon
// separates nothing: "AN:Name" is one token, matches no keyword and stays at 0. The empty line has
// no first token to look up, while a bare asterisk yields one empty token.
TEST(OpenAirItem, LinesAreTypedByTheirFirstToken) {
  const FOpenAirKeywords keywords;
  struct Case {
    const char* line;
    LONG type;
    Words tokens;
  } cases[] = {
      {"* This is a comment", 3, {"This is a comment"}},
      {"*", 3, {""}},
      {"*AN looks like a record", 3, {"AN looks like a record"}},
      {"ac C", 4, {"ac", "C"}},
      {"AN=Name", 5, {"AN", "Name"}},
      {"AN Name", 5, {"AN", "Name"}},
      {"AN:Name", 0, {"AN:Name"}},
      {"AH FL 65", 6, {"AH", "FL", "65"}},
      {"AL SFC", 7, {"AL", "SFC"}},
      {"AT 52:10:00 N 001:20:00 W", 8, {"AT", "52:10:00", "N", "001:20:00", "W"}},
      {"V X=52:10:00 N 001:20:00 W", 9, {"V", "X", "52:10:00", "N", "001:20:00", "W"}},
      {"V X = 52:10:00 N 001:20:00 W", 9, {"V", "X", "", "52:10:00", "N", "001:20:00", "W"}},
      {"DP 01:30:30 N 001:30:30 W", 10, {"DP", "01:30:30", "N", "001:30:30", "W"}},
      {"DA 15, 185, 155", 11, {"DA", "15", "185", "155"}},
      {"DB 52:10:00 N 001:20:00 W, 52:20:00 N 001:30:00 W", 12,
       {"DB", "52:10:00", "N", "001:20:00", "W", "52:20:00", "N", "001:30:00", "W"}},
      {"dc 5", 13, {"dc", "5"}},
      {"DY 52:10:00 N 001:20:00 W", 14, {"DY", "52:10:00", "N", "001:20:00", "W"}},
      {"SP 0,1,0,0,0", 15, {"SP", "0", "1", "0", "0", "0"}},
      {"SB -1,-1,-1", 16, {"SB", "-1", "-1", "-1"}},
      {"XX 123", 0, {"XX", "123"}},
      {"AR 130.125 MHz", 0, {"AR", "130.125", "MHz"}},
      {"AN \"Zone A, north\"", 5, {"AN", "Zone A, north"}},
      {"AN \"say \"\"hi\"\"\",x", 5, {"AN", "say \"hi\"", "x"}},
      {"", 0, {}},
  };
  for (const Case& c : cases) {
    const Classified got = Classify(&keywords, c.line);
    EXPECT_EQ(got.type, c.type) << c.line;
    EXPECT_EQ(got.tokens, c.tokens) << c.line;
  }
}

// One item serves all cases, so a type left over from the line before would show. The extended
// types 17 (AY) and 21 (AA) count as attributes; type 22 (TO) lies outside the four tabled tests.
TEST(OpenAirItem, TheTypeTestsFollowTheType) {
  const FOpenAirKeywords keywords;
  FOpenAirItem item(&keywords);
  const struct {
    const char* line;
    bool comment, attribute, command, graphic;
  } cases[] = {{"* x", true, false, false, false}, {"AC R", false, true, false, false},
               {"AT 1", false, true, false, false}, {"V D=-", false, false, true, false},
               {"DY 1", false, false, true, false}, {"SB 1", false, false, false, true},
               {"XX", false, false, false, false},  {"AY R", false, true, false, false},
               {"AA 0800-1600", false, true, false, false}, {"TO HILL", false, false, false, false}};
  for (const auto& c : cases) {
    item.SetName(c.line);
    item.Classify(FOpenAirItem::kRecordSeparators);
    EXPECT_EQ(item.IsComment() != 0, c.comment) << c.line;
    EXPECT_EQ(item.IsAttribute() != 0, c.attribute) << c.line;
    EXPECT_EQ(item.IsCommand() != 0, c.command) << c.line;
    EXPECT_EQ(item.IsGraphic() != 0, c.graphic) << c.line;
    // The expected value comes from the line's first letter, which works only while terrain
    // records are the only cases beginning with T.
    EXPECT_EQ(item.IsTerrain() != 0, c.line[0] == 'T') << c.line;
  }
  item.SetName("AN x");
  item.Classify(FOpenAirItem::kRecordSeparators);
  EXPECT_TRUE(item.IsType(kOpenAirName));
  EXPECT_EQ(item.GetText(), "AN");
}

// The asterisk is tested before the owner is consulted, so a comment gets type 3 even without
// keywords. VOR is a drop word, yet without an owner there is no list to find it in, and the
// comment is not ignored.
TEST(OpenAirItem, WithoutAnOwnerEveryRecordIsUnknownButStillCut) {
  const Classified got = Classify(nullptr, "AC C");
  EXPECT_EQ(got.type, 0);
  EXPECT_EQ(got.tokens, (Words{"AC", "C"}));
  EXPECT_EQ(Classify(nullptr, "* note").type, 3);
  FOpenAirItem item(nullptr);
  item.SetName("* VOR");
  item.Classify(FOpenAirItem::kRecordSeparators);
  EXPECT_FALSE(item.IsIgnoredComment());
}

TEST(OpenAirItem, TheNameSeparatorsCutAtHyphens) {
  const FOpenAirKeywords keywords;
  EXPECT_EQ(Classify(&keywords, "AN SOUTH-WEST TMA", FOpenAirItem::kNameSeparators).tokens, (Words{"AN", "SOUTH", "WEST", "TMA"}));
  EXPECT_EQ(Classify(&keywords, "AN SOUTH-WEST TMA").tokens, (Words{"AN", "SOUTH-WEST", "TMA"}));
}

// The format's description shows a comment after a record: the record ends at its first
// asterisk outside double quotes.
TEST(OpenAirItem, InlineCommentsAreCutOff) {
  // In the "Zone *1" case the first asterisk stands between quotes and is passed over, so the
  // record ends at the second. "AH FL65*" shows that the cut needs no blank before it.
  const FOpenAirKeywords keywords;
  const struct {
    const char* line;
    Words tokens;
  } cases[] = {
      {"AN Test Zone * A Comment", {"AN", "Test", "Zone"}},
      {"AN Test Zone*A Comment", {"AN", "Test", "Zone"}},
      {"DP 52:10:00 N 001:20:00 W * corner", {"DP", "52:10:00", "N", "001:20:00", "W"}},
      {"AN \"Zone *1\" * note", {"AN", "Zone *1"}},
      {"AH FL65*", {"AH", "FL65"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Classify(&keywords, c.line).tokens, c.tokens) << c.line;
  EXPECT_EQ(Classify(&keywords, "AN Test Zone * A Comment", FOpenAirItem::kNameSeparators).type, 5);
}

// Drop words match whole and in any case: "vOr" matches VOR, VORTAC does not. "AN VOR" holds the
// word too, but it is a record of type 5, so the filter does not apply.
TEST(OpenAirItem, CommentsHoldingADropWordAreIgnored) {
  const FOpenAirKeywords keywords;
  FOpenAirItem item(&keywords);
  const struct {
    const char* line;
    bool ignored;
  } cases[] = {{"* BRISTOL VOR", true},     {"* near the vOr", true},  {"*radius 5 NM", true},
               {"* along the BORDER", true}, {"* BRISTOL VORTAC", false}, {"* a plain note", false},
               {"AN VOR", false},            {"*", false}};
  for (const auto& c : cases) {
    item.SetName(c.line);
    item.Classify(FOpenAirItem::kRecordSeparators);
    EXPECT_EQ(item.IsIgnoredComment() != 0, c.ignored) << c.line;
  }
}

TEST(OpenAirItem, LongAndBinaryLinesAreCutSafely) {
  const FOpenAirKeywords keywords;
  std::string binary = "DP ";
  // Starts at 1 because a zero byte would end the text at c_str. The double quote, byte 34, comes
  // before the asterisk, byte 42, and has no partner, so the asterisk counts as quoted and does
  // not cut the line.
  for (int c = 1; c < 256; ++c) binary += static_cast<char>(c);
  const Classified cut = Classify(&keywords, binary.c_str());
  EXPECT_EQ(cut.type, 10);
  EXPECT_GT(cut.tokens.size(), 2u);

  // The open quote has no partner: the last token runs to the line's end and loses its opening
  // quote.
  const std::string longLine = "AN " + std::string(100000, 'x') + " \"unterminated";
  const Classified got = Classify(&keywords, longLine.c_str());
  EXPECT_EQ(got.type, 5);
  ASSERT_EQ(got.tokens.size(), 3u);
  EXPECT_EQ(got.tokens[1].size(), 100000u);
  EXPECT_EQ(got.tokens[2], "unterminated");
}

TEST(OpenAirKeywords, VocabulariesLookUpIgnoringCase) {
  const FOpenAirKeywords keywords;
  // 5 attributes, 6 commands, 2 graphics and 7 extensions make 20; a keyword added to one of those
  // lists changes this count.
  EXPECT_EQ(keywords.GetRecordTypes().GetCount(), 20);
  EXPECT_EQ(keywords.FindRecordType("ay"), kOpenAirType);
  EXPECT_EQ(keywords.FindRecordType("TC"), kOpenAirTerrainClosed);
  EXPECT_EQ(keywords.FindClass("unc"), 18);
  EXPECT_EQ(keywords.FindRecordType(""), 0);
  EXPECT_EQ(keywords.FindVariable("d"), 3);
  EXPECT_EQ(keywords.FindVariable("Z"), 6);
  EXPECT_EQ(keywords.FindVariable("Y"), 0);
  EXPECT_EQ(keywords.FindClass("gp"), 13);
  EXPECT_EQ(keywords.FindClass("W"), 15);
  EXPECT_EQ(keywords.FindClass("C"), 0);
  EXPECT_EQ(keywords.FindClass("rmz"), 17);
  EXPECT_EQ(keywords.FindQualifier("feet"), 6);
  EXPECT_EQ(keywords.FindQualifier("F"), 6);
  EXPECT_EQ(keywords.FindQualifier("Metres"), 7);
  EXPECT_EQ(keywords.FindQualifier("fl"), 3);
  EXPECT_EQ(keywords.FindQualifier(""), 0);
  EXPECT_EQ(keywords.GetNameDropWords().GetCount(), 1);
}

// Every line of a real OpenAir file classifies: records of the known keywords (the extended
// format's AF among them) are typed, the others (the AR radio record) are of type 0 with their
// keyword as text.
TEST(OpenAirItem, EveryLineOfARealFileClassifies) {
  const std::filesystem::path file = SKORVELAN_SOURCE_DIR "/airspace_formats/testdata/real/openair.txt";
  if (!std::filesystem::exists(file)) FAIL() << "no sample OpenAir file at " << file;
  const FOpenAirKeywords keywords;
  FTextFile text(platform::testing::FixtureCopy(file.string()).c_str(), FTextFile::kStandardBufferSize);
  ASSERT_TRUE(text.OpenForReading());
  FOpenAirItem item(&keywords);
  int records = 0, comments = 0, names = 0, unknown = 0;
  while (text.ReadNumberedLine(item, TRUE)) {
    // An empty line would give no tokens and fail the check on them below.
    if (item.GetNameRef().IsEmpty()) continue;
    // The separators must be chosen before Classify can tell the type, so the raw line's first two
    // characters decide.
    const LONG type = item.Classify(item.GetNameRef().Left(2) == "AN" ? FOpenAirItem::kNameSeparators
                                                                       : FOpenAirItem::kRecordSeparators);
    ++records;
    EXPECT_FALSE(item.GetTokens().IsEmpty()) << item.GetId();
    if (type == 3) ++comments;
    if (type == 5) ++names;
    if (type == 0) {
      ++unknown;
      EXPECT_EQ(item.GetText(), "AR") << item.GetId();
    }
    if (item.GetText() == "AF") {
      EXPECT_EQ(type, kOpenAirFrequency);
    }
  }
  EXPECT_GT(records, 150);
  EXPECT_GT(comments, 20);
  // Exact figures for this sample, so a change to the sample file has to be matched here.
  EXPECT_EQ(names, 26);
  EXPECT_EQ(unknown, 1);
}

}  // namespace
