// NOTAMs read one after another from bulletin files written by the tests, each rule with a
// small bulletin of its own; expected names, lines, dates and shapes written by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_drawing.h"
#include "notam/notam_entity.h"
#include "notam/notam_test_support.h"
#include "storage/text_file.h"

namespace {

using NotamLines = std::vector<std::string>;

NotamLines ListTexts(const FStringList& list) {
  NotamLines texts;
  for (POSITION pos = list.GetHeadPosition(); pos;) texts.emplace_back(list.GetNext(pos).GetString());
  return texts;
}

constexpr char kQLine[] = "Q) EGTT/QRDCA/IV/BO/W/000/050/5130N00030W005";

class NotamEntityParserTest : public NotamAirspaceTest {
 protected:
  void SetUp() override {
    NotamAirspaceTest::SetUp();
    UseChart();
    AddZone("D123", airspace_types::kDanger, 0, 0, 4000);
    for (const char* kind : {"SNOWTAM", "BIRDTAM", "ASHTAM"}) status.GetExcludedKinds().AddTail(kind);
  }

  // Each NOTAM of the bulletin, parsed in turn as the merge reads them; results alongside.
  std::vector<std::unique_ptr<FNotamEntity>> ParseAll(const NotamLines& lines, std::vector<int>* results = nullptr) {
    const std::string path = programFolder.File("bulletin.txt");
    {
      std::ofstream out(path, std::ios::binary);
      for (const std::string& line : lines) out << line << "\r\n";
    }
    FTextFile file(path.c_str(), 8190);
    EXPECT_TRUE(file.OpenForReading());
    std::vector<std::unique_ptr<FNotamEntity>> notams;
    FItem first;
    while (file.ReadNumberedLine(first, TRUE)) {
      if (first.GetName().IsEmpty()) continue;
      notams.push_back(std::make_unique<FNotamEntity>());
      const int result = notams.back()->Parse(first, &file, status);
      if (results) results->push_back(result);
    }
    file.Close();
    return notams;
  }
  static NotamLines DrawingTypes(FNotamEntity& notam) {
    NotamLines types;
    const FEntityOblist& children = notam.GetChildList();
    for (POSITION pos = children.GetHeadPosition(); pos;)
      types.push_back(std::to_string(
          FAirspaceEntity::From(FEntityList::EntityAt(children.GetNext(pos)))->GetType()));
    return types;
  }
};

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
  EXPECT_EQ(ListTexts(area.GetLines()), (NotamLines{kQLine, "B) FROM: 16/05/29 08:00 C) TO: 16/06/30 23:59",
                                              "DANGER AREA EGD123 ACTIVE. ", "A1234/16"}));
  EXPECT_EQ(area.GetValidFromDate().GetDigits(), "20160529");
  EXPECT_EQ(area.GetValidFromTime().GetSeconds(), 8 * 3600);
  EXPECT_EQ(area.GetValidToDate().GetDigits(), "20160630");
  EXPECT_EQ(area.GetValidToTime().GetSeconds(), 23 * 3600 + 59 * 60);
  // The Q circle, then the referenced danger area; the circle is not the shape.
  EXPECT_EQ(DrawingTypes(area), (NotamLines{"304", "306"}));
  EXPECT_EQ(area.GetFlags() & FNotamEntity::kFlagUseQCircle, 0u);
  EXPECT_TRUE(area.GetReferences().IsEmpty());
  EXPECT_NE(area.GetBase().GetLevelType(), 0u) << "from the Q line";
  EXPECT_NE(area.GetTop().GetLevelType(), 0u);

  FNotamEntity& levels = *notams[2];
  EXPECT_EQ(levels.GetValidFromDate().GetDigits(), "20160529");
  EXPECT_FALSE(levels.GetValidFromTime().IsDefined());
  EXPECT_EQ(ListTexts(levels.GetLines()),
            (NotamLines{kQLine, "B) FROM: 16/05/29", "PARACHUTING", "LOWER: SFC", "UPPER: FL050"}));
  EXPECT_EQ(DrawingTypes(levels), NotamLines{"304"});
  EXPECT_NE(levels.GetFlags() & FNotamEntity::kFlagUseQCircle, 0u) << "the Q circle is its shape";
  EXPECT_EQ(levels.GetName(), "UNK0001");
}

TEST_F(NotamEntityParserTest, OtherMessagesTrailersAndGeneratedNumbers) {
  auto notams = ParseAll({kQLine, "GLIDING ONE", "SNOWTAM 1234", "RWY 09 CLEAR", kQLine, "TEXT TWO", "END. FIRST",
                          "MORE", "END. SECOND", "LAST", kQLine, "TEXT THREE", "END. AT THE END"});
  ASSERT_EQ(notams.size(), 3u);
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
  EXPECT_EQ(names, (std::vector<std::string>{"UNK0001", "UNK0002", "UNK0003"}));
  NotamLines errors;
  for (const auto& notam : notams) {
    for (const std::string& message : ListTexts(notam->GetMessages())) errors.push_back(message);
  }
  EXPECT_EQ(errors, (NotamLines{"Error - NOTAM number not found in text - generated as 'UNK0001'",
                           "Error - NOTAM number not found in text - generated as 'UNK0002'",
                           "Error - NOTAM number not found in text - generated as 'UNK0003'"}));
}

TEST_F(NotamEntityParserTest, AWindows1252BulletinReadsAsUtf8) {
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
  EXPECT_EQ(ListTexts(navw[0]->GetMessages()),
            NotamLines{"No coordinates or references found in text of 'NAVW NOTAM A0100/16'"});
  EXPECT_EQ(status.GetCount("NAVWs"), 1);
  // No Q line, no NAVW, no zone phrase: skipped.
  auto plain = ParseAll({"PLAIN TEXT ONLY A0200/16"}, &results);
  EXPECT_EQ(results, (std::vector<int>{1, 0}));
  EXPECT_EQ(status.GetCount("with no Q line"), 2);
}

}  // namespace
