// NOTAMs read one after another from bulletin files written by the tests, each rule with a
// small bulletin of its own; expected names, lines, dates and shapes written by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_drawing.h"
#include "shapes/command.h"
#include "shapes/draw_command_names.h"
#include "foundation/text_file.h"
#include "geo/projection.h"
#include "notam/notam_entity.h"
#include "notam/notam_test_support.h"
#include "ui/status_bar_progress.h"

namespace {

using NotamLines = std::vector<std::string>;

// Writes small bulletins to a file, parses them with FNotamEntity::Parse and compares names,
// lines, validity, drawings and messages with values written by hand. The fixture supplies the
// chart, one danger area and the excluded message kinds, and ParseAll plays the part of the caller
// that reads NOTAM after NOTAM. Calls of ParseAll within one test share the fixture's status, so
// counts and generated numbers carry on from one call to the next.
NotamLines ListTexts(const FStringList& list) {
  NotamLines texts;
  for (POSITION pos = list.GetHeadPosition(); pos;) texts.emplace_back(list.GetNext(pos).GetString());
  return texts;
}

// Levels 000 to 050, centre 5130N 00030W, radius 005. It holds no NOTAM number, so a NOTAM that
// starts with it is named from its last line or gets a generated name.
constexpr char kQLine[] = "Q) EGTT/QRDCA/IV/BO/W/000/050/5130N00030W005";

class NotamEntityParserTest : public NotamAirspaceTest {
 protected:
  void SetUp() override {
    NotamAirspaceTest::SetUp();
    UseChart();
    // The zone that "EGD123" in the first test's text has to resolve to.
    AddZone("D123", airspace_types::kDanger, 0, 0, 4000);
    // Lines that start with one of these words go to the skipped lines.
    for (const char* kind : {"SNOWTAM", "BIRDTAM", "ASHTAM"}) status.GetExcludedKinds().AddTail(kind);
  }

  // Each NOTAM of the bulletin, parsed in turn as the merge reads them; results alongside.
  std::vector<std::unique_ptr<FNotamEntity>> ParseAll(const NotamLines& lines, std::vector<int>* results = nullptr) {
    const std::string path = programFolder.File("bulletin.txt");
    {
      // Binary mode keeps "\r\n" as written on platforms that translate line ends, and the inner
      // scope closes the stream before the file is opened for reading.
      std::ofstream out(path, std::ios::binary);
      for (const std::string& line : lines) out << line << "\r\n";
    }
    FTextFile file(path.c_str(), 8190);
    EXPECT_TRUE(file.OpenForReading());
    std::vector<std::unique_ptr<FNotamEntity>> notams;
    FItem first;
    // Only the first line is read here. Parse consumes the rest and puts back the line that starts
    // the next NOTAM, which the next turn of the loop then reads.
    while (file.ReadNumberedLine(first, TRUE)) {
      if (first.GetName().IsEmpty()) continue;
      // Kept even when Parse returns 0, so that results and NOTAMs line up by index.
      notams.push_back(std::make_unique<FNotamEntity>());
      const int result = notams.back()->Parse(first, &file, status, StatusBarProgress());
      if (results) results->push_back(result);
    }
    file.Close();
    return notams;
  }
  // The circle commands of the NOTAM's drawings.
  static int Circles(FNotamEntity& notam) {
    // Counts circle commands, not drawings: a Q-line drawing without a usable radius exists but
    // adds nothing.
    int circles = 0;
    const FEntityOblist& children = notam.GetChildList();
    for (POSITION pos = children.GetHeadPosition(); pos;) {
      const FCommandList& commands = FEntityList::EntityAt(children.GetNext(pos))->GetCommands();
      for (POSITION at = commands.GetHeadPosition(); at;)
        circles += static_cast<const FCommand*>(commands.GetNext(at))->GetType() == kDrawCircle;
    }
    return circles;
  }
  // Type numbers as text in child order, such as 304 for the Q circle and 306 for a reference.
  static NotamLines DrawingTypes(FNotamEntity& notam) {
    NotamLines types;
    const FEntityOblist& children = notam.GetChildList();
    for (POSITION pos = children.GetHeadPosition(); pos;)
      types.push_back(std::to_string(
          FAirspaceEntity::From(FEntityList::EntityAt(children.GetNext(pos)))->GetType()));
    return types;
  }
};

// Covers three ways to a name: a view reference, an identifier ending the last line, and a
// generated number.
TEST_F(NotamEntityParserTest, NamesLinesAndShapes) {
  std::vector<int> results;
  auto notams = ParseAll({"A2000/16 SEE NOTAM A1234/16", kQLine, "B) FROM: 16/05/29 08:00 C) TO: 16/06/30 23:59",
                          "DANGER AREA EGD123 ACTIVE. A1234/16", kQLine, "B) FROM: 16/05/29",
                          "PARACHUTING", "LOWER: SFC UPPER: FL050"},
                         &results);
  ASSERT_EQ(notams.size(), 3u);
  EXPECT_EQ(results, (std::vector<int>{1, 1, 1}));

  FNotamEntity& view = *notams[0];
  EXPECT_TRUE(view.IsViewReference());
  EXPECT_EQ(view.GetName(), "A1234/16");
  EXPECT_EQ(ListTexts(view.GetLines()), NotamLines{"A2000/16 SEE NOTAM A1234/16"});

  FNotamEntity& area = *notams[1];
  EXPECT_EQ(area.GetName(), "A1234/16");
  EXPECT_EQ(area.GetNoticeName(), "NOTAM A1234/16");
  // The space before the identifier stays, because only the last eight characters are cut off.
  EXPECT_EQ(ListTexts(area.GetLines()), (NotamLines{kQLine, "B) FROM: 16/05/29 08:00 C) TO: 16/06/30 23:59",
                                              "DANGER AREA EGD123 ACTIVE. ", "A1234/16"}));
  EXPECT_EQ(area.GetValidFromDate().GetDigits(), "20160529");
  EXPECT_EQ(area.GetValidFromTime().GetSeconds(), 8 * 3600);
  EXPECT_EQ(area.GetValidToDate().GetDigits(), "20160630");
  // 82,800 + 3,540 = 86,340 seconds after midnight.
  EXPECT_EQ(area.GetValidToTime().GetSeconds(), 23 * 3600 + 59 * 60);
  // The Q circle, then the referenced danger area; the circle is not the shape.
  EXPECT_EQ(DrawingTypes(area), (NotamLines{"304", "306"}));
  EXPECT_EQ(area.GetFlags() & FNotamEntity::kFlagUseQCircle, 0u);
  // Parse empties the list once the reference drawings are made, so an empty list agrees with the
  // 306 above.
  EXPECT_TRUE(area.GetReferences().IsEmpty());
  // The text gives no levels here, so a level type other than 0 has to come from 000 and 050.
  EXPECT_NE(area.GetBase().GetLevelType(), 0u) << "from the Q line";
  EXPECT_NE(area.GetTop().GetLevelType(), 0u);

  FNotamEntity& levels = *notams[2];
  EXPECT_EQ(levels.GetValidFromDate().GetDigits(), "20160529");
  // The pattern wants a date and a time; the date it had read survives the failed match, and no
  // time is made up.
  EXPECT_FALSE(levels.GetValidFromTime().IsDefined());
  // The bulletin's single line with both levels is expected as two.
  EXPECT_EQ(ListTexts(levels.GetLines()),
            (NotamLines{kQLine, "B) FROM: 16/05/29", "PARACHUTING", "LOWER: SFC", "UPPER: FL050"}));
  EXPECT_EQ(DrawingTypes(levels), NotamLines{"304"});
  EXPECT_NE(levels.GetFlags() & FNotamEntity::kFlagUseQCircle, 0u) << "the Q circle is its shape";
  // The last eight characters of its last line are "R: FL050", which is no identifier, so it takes
  // the first generated number.
  EXPECT_EQ(levels.GetName(), "UNK0001");
}

TEST_F(NotamEntityParserTest, OtherMessagesTrailersAndGeneratedNumbers) {
  auto notams = ParseAll({kQLine, "GLIDING ONE", "SNOWTAM 1234", "RWY 09 CLEAR", kQLine, "TEXT TWO", "END. FIRST",
                          "MORE", "END. SECOND", "LAST", kQLine, "TEXT THREE", "END. AT THE END"});
  ASSERT_EQ(notams.size(), 3u);
  // "RWY 09 CLEAR" has no mark of its own; it is skipped because it follows the SNOWTAM line
  // before the next Q line.
  EXPECT_EQ(ListTexts(notams[0]->GetSkippedLines()), (NotamLines{"SNOWTAM 1234", "RWY 09 CLEAR"}));
  EXPECT_EQ(ListTexts(notams[0]->GetLines()), (NotamLines{kQLine, "GLIDING ONE"}));
  // The first trailer becomes text when the second begins; ended by the next NOTAM, the
  // trailer is copied to the text too.
  EXPECT_EQ(ListTexts(notams[1]->GetLines()),
            (NotamLines{kQLine, "TEXT TWO", "END. FIRST", "MORE", "END. SECOND", "LAST"}));
  EXPECT_EQ(ListTexts(notams[1]->GetTrailerLines()), (NotamLines{"END. SECOND", "LAST"}));
  // At the end of the file the trailer stays apart.
  EXPECT_EQ(ListTexts(notams[2]->GetLines()), (NotamLines{kQLine, "TEXT THREE"}));
  EXPECT_EQ(ListTexts(notams[2]->GetTrailerLines()), NotamLines{"END. AT THE END"});

  std::vector<std::string> names;
  for (const auto& notam : notams) names.emplace_back(notam->GetName().GetString());
  // The three NOTAMs share one status, so its count gives each a new number.
  EXPECT_EQ(names, (std::vector<std::string>{"UNK0001", "UNK0002", "UNK0003"}));
  NotamLines errors;
  for (const auto& notam : notams) {
    for (const std::string& message : ListTexts(notam->GetMessages())) errors.push_back(message);
  }
  // Each error appears once and with its own NOTAM, which shows that messages do not pass on to
  // the next one.
  EXPECT_EQ(errors, (NotamLines{"Error - NOTAM number not found in text - generated as 'UNK0001'",
                           "Error - NOTAM number not found in text - generated as 'UNK0002'",
                           "Error - NOTAM number not found in text - generated as 'UNK0003'"}));
}

TEST_F(NotamEntityParserTest, AWindows1252BulletinReadsAsUtf8) {
  // The byte C9 is É in Windows-1252. Followed by a space or an R it is not valid UTF-8, so the
  // text must be converted; the expected bytes are C3 89.
  auto notams = ParseAll({kQLine, "ACTIVIT\xC9 A\xC9RIENNE A0300/16"});
  ASSERT_EQ(notams.size(), 1u);
  EXPECT_EQ(notams[0]->GetName(), "A0300/16");
  EXPECT_EQ(ListTexts(notams[0]->GetLines()),
            (NotamLines{kQLine, "ACTIVIT\xC3\x89 A\xC3\x89RIENNE ", "A0300/16"}));
}

TEST_F(NotamEntityParserTest, NavwAndNotamsWithoutAShape) {
  std::vector<int> results;
  auto navw = ParseAll({"NAVW: FIRING PRACTICE A0100/16"}, &results);
  ASSERT_EQ(navw.size(), 1u);
  EXPECT_EQ(navw[0]->GetName(), "A0100/16");
  // The NAVW is kept for its kind alone, and the warning comes because neither a zone nor geometry
  // was found.
  EXPECT_EQ(ListTexts(navw[0]->GetMessages()),
            NotamLines{"No coordinates or references found in text of 'NAVW NOTAM A0100/16'"});
  EXPECT_EQ(status.GetCount("NAVWs"), 1);
  // No Q line, no NAVW, no zone phrase: skipped.
  auto plain = ParseAll({"PLAIN TEXT ONLY A0200/16"}, &results);
  // Both calls append to the same vector: 1 for the NAVW, 0 for the plain text.
  EXPECT_EQ(results, (std::vector<int>{1, 0}));
  // The NAVW has no Q line either, and the status is shared by both calls, hence 2.
  EXPECT_EQ(status.GetCount("with no Q line"), 2);
}

}  // namespace

// The Q line's radius field holds three digits of nautical miles: a longer field or more than
// 999 NM is refused with the NOTAM's error, and the NOTAM keeps no circle of it. A shape that
// would reach past the chart's world (999 NM near the pole) is not kept either.
TEST_F(NotamEntityParserTest, RadiiTheQLineCannotHoldAndShapesBeyondTheWorldAreRefused) {
  // Two refused radius fields, then the largest accepted one, then that same radius around a
  // centre at 84 degrees north.
  auto notams = ParseAll({"Q) EGTT/QRDCA/IV/BO/W/000/050/5130N00030W65536", "PARACHUTING A0001/16",
                          "Q) EGTT/QRDCA/IV/BO/W/000/050/5130N00030W1000", "PARACHUTING A0002/16",
                          "Q) EGTT/QRDCA/IV/BO/W/000/050/5130N00030W999", "PARACHUTING A0003/16",
                          "Q) EGTT/QRDCA/IV/BO/W/000/050/8400N00030W999", "PARACHUTING A0004/16"});
  ASSERT_EQ(notams.size(), 4u);
  // With a start of 0, rfind matches only at the beginning of the message, so warnings are left
  // out.
  const auto errors = [](FNotamEntity& notam) {
    NotamLines found;
    for (const std::string& line : ListTexts(notam.GetMessages()))
      if (line.rfind("Error - ", 0) == 0) found.push_back(line);
    return found;
  };
  for (int i : {0, 1}) {
    FNotamEntity& refused = *notams[static_cast<size_t>(i)];
    const std::string field = i == 0 ? "65536" : "1000";
    // -1 stands for no radius, which keeps Parse from adding a circle command.
    EXPECT_EQ(refused.GetQRadius(), -1) << field;
    EXPECT_EQ(errors(refused), NotamLines{"Error - Q-line radius '" + field + "' of 'NOTAM A000" + std::to_string(i + 1) +
                                          "/16' not read - the field holds up to 999 NM"});
    EXPECT_EQ(Circles(refused), 0) << field;
  }
  // 999 NM is the largest the field holds: the circle stays, within the world.
  FNotamEntity& largest = *notams[2];
  // 999 * 1852 = 1,850,148 metres, with a tolerance of 1,998 metres, or two for each nautical
  // mile.
  EXPECT_NEAR(largest.GetQRadius(), 999 * 1852, 999 * 2);
  EXPECT_TRUE(errors(largest).empty());
  EXPECT_EQ(Circles(largest), 1);
  const FGridRect world = Airspace().GetProjection()->GetGridBounds();
  EXPECT_TRUE(world.ContainsRect(largest.GetBounds()));

  FNotamEntity& polar = *notams[3];
  EXPECT_EQ(errors(polar), NotamLines{"Error - a shape of 'NOTAM A0004/16' reaches beyond the chart and is not kept"});
  // The Q circle was its only drawing, so nothing is left to give child bounds.
  EXPECT_TRUE(polar.GetChildBounds().IsUndefined());
  // Undefined bounds are accepted as well as bounds within the world; only bounds that reach
  // beyond it fail.
  EXPECT_TRUE(world.ContainsRect(polar.GetBounds()) || polar.GetBounds().IsUndefined());
}
