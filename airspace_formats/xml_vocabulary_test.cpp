/*
 * Pins down the fixed words and value forms of the XML airspace format. The first test holds the
 * tag ids, the arc senses and the clip-line sides to their exact values, the second sorts point
 * texts into their forms, and the third splits level lists and widths. The last two run from
 * tables of cases and print the failing text.
 */
#include "airspace_formats/xml_vocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "airspace/clip_line_sides.h"
#include "airspace_formats/test_texts.h"

namespace {

using airspace_formats_testing::Strings;

TEST(XmlVocabulary, TagWordsKeepTheirOrderAndIdsAndMatchWithCase) {
  const FXMLTagwords words;
  // The count is asserted first, because the lookups at positions 0 and 13 below need a full list.
  ASSERT_EQ(words.GetCount(), 14);
  EXPECT_EQ(words.GetItemAt(0)->GetNameRef(), "AIRSPACE");
  EXPECT_EQ(words.GetItemAt(13)->GetNameRef(), "LEVELCHANGE");
  const struct {
    const char* name;
    LONG id;
  } cases[] = {{"ZONE", 3},   {"PATH", 4},  {"SEGMENT", 5}, {"NOTES", 6}, {"WAYPOINT", 7},
               {"LEVELCHANGE", 9}, {"CLIPLINE", 10}, {"AIRSPACE", 11}, {"ORIGIN", 12}, {"LINE", 13},
               {"ARC", 14},   {"CIRCLE", 15}, {"PARA", 16}, {"LABEL", 17}, {"zone", 0}, {"", 0}};
  // The lookup is made with case, so "zone" is not found. An unknown or empty name gives 0, an id
  // that no tag uses.
  for (const auto& c : cases) EXPECT_EQ(words.FindIdByName(c.name, TRUE), c.id) << c.name;
  // Id 8 is a gap in the numbering, between WAYPOINT 7 and LEVELCHANGE 9.
  EXPECT_FALSE(words.ContainsId(8));

  const FArcSenses senses;
  EXPECT_EQ(Strings(senses), (std::vector<std::string>{"CLOCKWISE", "ANTICLOCKWISE", "CLOCKWISE"}));
  const FAlignments sides;
  EXPECT_EQ(sides.FindIdByName("LEFT", TRUE), 1);
  EXPECT_EQ(sides.FindIdByName("RIGHT", TRUE), 4);
  EXPECT_EQ(sides.FindIdByName("right", TRUE), 0);
}

TEST(XmlVocabulary, PointTextsNameCoordinatesReferencesOrWaypoints) {
  // The cases include the edges of the rule: a lone "." is still a reference, while a digit, a
  // blank or a small letter makes a text without a comma invalid.
  const struct {
    const char* text;
    FXMLPointForm form;
  } cases[] = {{"510000N,0010000W", FXMLPointForm::kCoordinates}, {"a,b", FXMLPointForm::kCoordinates},
               {"SEG.LEFT", FXMLPointForm::kReference},          {".", FXMLPointForm::kReference},
               {"DTY", FXMLPointForm::kWaypoint},                {"dty", FXMLPointForm::kInvalid},
               {"SEG.left", FXMLPointForm::kInvalid},            {"A1", FXMLPointForm::kInvalid},
               {"TWO WORDS", FXMLPointForm::kInvalid},           {"", FXMLPointForm::kInvalid}};
  for (const auto& c : cases) EXPECT_EQ(XmlPointForm(c.text), c.form) << c.text;
}

TEST(XmlVocabulary, LevelListsAndWidthsSplitAtBracketedGroups) {
  const struct {
    const char* text;
    std::vector<std::string> values;
  } cases[] = {{"3500,ALT", {"3500,ALT"}},
               {"SFC", {"SFC"}},
               {"(3500,ALT),(FL,65)", {"3500,ALT", "FL,65"}},
               {"10,NM", {"10,NM"}},
               {"(4,NM),(6,NM)", {"4,NM", "6,NM"}},
               {"", {}}};
  for (const auto& c : cases) EXPECT_EQ(Strings(XmlValueTexts(c.text)), c.values) << c.text;
}

}  // namespace
