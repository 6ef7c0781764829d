// Bulletin lines: words, type headings, Q-line fields and values, headings, NOTAM numbers and
// item sub-lines, on synthetic lines written in the bulletin's forms.
#include <gtest/gtest.h>

#include <string>

#include <fstream>

#include "airspace/airspace_test_support.h"
#include "foundation/item.h"
#include "foundation/text_file.h"
#include "geo/grid_point.h"
#include "map/map_document.h"
#include "graphics/test_application.h"
#include "notam/notam_geo_point.h"
#include "notam/notam_line.h"
#include "notam/notam_vocabularies.h"

namespace {

std::vector<std::string> Texts(const FStringList& list) {
  std::vector<std::string> texts;
  for (POSITION pos = list.GetHeadPosition(); pos;) texts.emplace_back(list.GetNext(pos).GetString());
  return texts;
}

using V = std::vector<std::string>;

using NotamLineTest = ChartAirspaceTest;

TEST_F(NotamLineTest, WordsOfOrdinaryLines) {
  EXPECT_EQ(Texts(FNotamLine("A1234/16 NOTAMN", 0).GetWords()), (V{"A1234/16", "NOTAMN"}));
  // A dot between digits stays in its word, while the next case shows a hyphen and a comma parting
  // words and a closing full stop dropped.
  EXPECT_EQ(Texts(FNotamLine("WI 2.5NM RADIUS", 0).GetWords()), (V{"WI", "2.5NM", "RADIUS"}));
  EXPECT_EQ(Texts(FNotamLine("2000-3000, FT.", 0).GetWords()), (V{"2000", "3000", "FT"}));
  EXPECT_EQ(Texts(FNotamLine("EGLL(HEATHROW)PSN", 0).GetWords()), (V{"EGLL", "(HEATHROW)", "PSN"}));
  EXPECT_EQ(Texts(FNotamLine("FROM 16/05/29", 0).GetWords()), (V{"FROM", "16/05/29"}));
  EXPECT_TRUE(FNotamLine("  \t ", 0).GetWords().IsEmpty());
}

TEST_F(NotamLineTest, TypeHeadingsAndQLines) {
  const FNotamLine navw("NAVW: Q) EGTT/QWPLW/IV/BO/W/000/030/5130N00045W005", 0);
  EXPECT_EQ(navw.GetKind(), notam_types::kNavw);
  EXPECT_TRUE(navw.IsQLine());
  // The type heading and the Q stay one word at index 0, so the first field is at 1 and the
  // coordinates are at 8.
  EXPECT_EQ(navw.GetWords().GetAt(0), "NAVW: Q");
  EXPECT_EQ(navw.GetWords().GetAt(1), "EGTT");
  EXPECT_EQ(navw.GetWords().GetAt(8), "5130N00045W005");

  const FNotamLine heading("rac  Restricted areas", 0);
  EXPECT_EQ(heading.GetKind(), notam_types::kRac);
  EXPECT_FALSE(heading.IsQLine());
  // The heading has to be a whole word: RACING begins with RAC and still has no kind.
  EXPECT_EQ(FNotamLine("RACING", 0).GetKind(), 0);
  EXPECT_EQ(FNotamLine("AGA", 0).GetKind(), 0);

  const FNotamLine plain("q) EGTT/QRTCA/IV/BO/W/000/030/5130N00045W005", 0);
  EXPECT_TRUE(plain.IsQLine());
  EXPECT_EQ(plain.GetKind(), 0);
  // A kind already given makes no Q line.
  EXPECT_FALSE(FNotamLine("Q) EGTT/QRTCA/IV/BO/W/000/030/5130N00045W005", notam_types::kAga).IsQLine());

  // Item lines take the kind named by their second-last word.
  EXPECT_EQ(FNotamLine("A) EGTT NAVW (X)", 0).GetKind(), notam_types::kNavw);
  EXPECT_EQ(FNotamLine("e) DANGER AREA COM ACTIVE", 0).GetKind(), notam_types::kCom);
  // NAVW is second-last here too, yet an F item takes no kind from it, unlike the A and E items
  // above.
  EXPECT_EQ(FNotamLine("F) NAVW X", 0).GetKind(), 0);
  EXPECT_EQ(FNotamLine("A)", 0).GetKind(), 0);
}

TEST_F(NotamLineTest, QLineValues) {
  const FNotamLine line("Q) EGTT/QRTCA/IV/BO/W/000/030/5130N00045W005", 0);
  EXPECT_EQ(line.GetQCategory(), 10);
  EXPECT_EQ(line.GetQCriteria(), 15);
  EXPECT_EQ(line.GetQLowerLevel(), 0);
  EXPECT_EQ(line.GetQUpperLevel(), 30);
  // The last three digits are nautical miles and the result is metres: 5 x 1852 = 9260.
  EXPECT_DOUBLE_EQ(line.GetQRadius(), 9260);
  const FGridPoint centre = line.GetQCentre();
  ASSERT_TRUE(centre.IsDefined());
  // The expected point goes through the same active document, so the test holds whatever grid that
  // document uses.
  const FGridPoint expected = GetActiveMapDocument()->GeoToGrid(FNotamGeoPoint("5130N00045W"));
  EXPECT_DOUBLE_EQ(centre.GetX(), expected.GetX());
  EXPECT_DOUBLE_EQ(centre.GetY(), expected.GetY());

  // Each field fails by itself: the unknown code gives 0 for category and criteria, the empty
  // lower level reads as 0, 12.6 rounds to 13, and the missing radius is -1 while the centre is
  // still read.
  const FNotamLine odd("Q) EGTT/Qrzzz/IV/BO/W//12.6/5130N00045E", 0);
  EXPECT_EQ(odd.GetQCategory(), 0);
  EXPECT_EQ(odd.GetQCriteria(), 0);
  EXPECT_EQ(odd.GetQLowerLevel(), 0);
  EXPECT_EQ(odd.GetQUpperLevel(), 13);
  EXPECT_EQ(odd.GetQRadius(), -1);
  EXPECT_TRUE(odd.GetQCentre().IsDefined());

  // A radius of a lone point reads as 0, one of very many digits as none; neither throws.
  EXPECT_EQ(FNotamLine("Q) EGTT/QRTCA/IV/BO/W/000/065/5130N00045W.", 0).GetQRadius(), 0);
  // 400 nines exceed the range of a double, about 1.8e308, so the value cannot be held and the
  // radius is reported as absent.
  EXPECT_EQ(FNotamLine("Q) EGTT/QRTCA/IV/BO/W/000/065/5130N00045W" + std::string(400, '9'), 0).GetQRadius(), -1);

  const FNotamLine truncated("Q) EGTT", 0);
  EXPECT_EQ(truncated.GetQCategory(), 0);
  EXPECT_EQ(truncated.GetQCriteria(), 0);
  EXPECT_EQ(truncated.GetQRadius(), -1);
  EXPECT_TRUE(truncated.GetQCentre().IsUndefined());

  const FNotamLine notQ("A) EGTT B) 1605291200", 0);
  EXPECT_EQ(notQ.GetQCategory(), 0);
  // Zero is a real level, so a line that is no Q line answers kNoLevel instead.
  EXPECT_EQ(notQ.GetQLowerLevel(), FNotamLine::kNoLevel);
  EXPECT_EQ(notQ.GetQRadius(), -1);
  EXPECT_TRUE(notQ.GetQCentre().IsUndefined());
}

TEST_F(NotamLineTest, HeadingsAndNumbers) {
  EXPECT_TRUE(FNotamLine("Aerodrome Information", 0).IsSectionHeading());
  EXPECT_TRUE(FNotamLine("nav warnings", 0).IsSectionHeading());
  // Case is ignored, but the heading must start the line and fill it: a leading space or a further
  // word rules it out.
  EXPECT_FALSE(FNotamLine(" Nav Warnings", 0).IsSectionHeading());
  EXPECT_FALSE(FNotamLine("Nav Warnings today", 0).IsSectionHeading());

  EXPECT_TRUE(FNotamLine("EGLL (HEATHROW)", 0).IsAerodromeHeading());
  EXPECT_TRUE(FNotamLine("egkb(BIGGIN (HILL))", 0).IsAerodromeHeading());
  // The closing bracket may be missing, and the next case allows the brackets ahead of the code.
  EXPECT_TRUE(FNotamLine("EGLL (HEATHROW", 0).IsAerodromeHeading());
  EXPECT_TRUE(FNotamLine("(LONDON) EGLL", 0).IsAerodromeHeading());
  EXPECT_FALSE(FNotamLine("  EGLL (HEATHROW)", 0).IsAerodromeHeading());
  EXPECT_FALSE(FNotamLine("LFPG (PARIS)", 0).IsAerodromeHeading());
  EXPECT_FALSE(FNotamLine("EGL1", 0).IsAerodromeHeading());
  EXPECT_FALSE(FNotamLine("EGLLX", 0).IsAerodromeHeading());

  EXPECT_EQ(FNotamLine("RESTRICTED AREA ACTIVE (A1234/16)", 0).GetNotamNumber(), "A1234/16");
  EXPECT_EQ(FNotamLine("SEE NOTAM B0001/26", 0).GetNotamNumber(), "B0001/26");
  // The number must end in a two-digit year; four digits give an empty result instead of the first
  // two being taken.
  EXPECT_EQ(FNotamLine("SEE NOTAM B0001/2026", 0).GetNotamNumber(), "");
  EXPECT_EQ(FNotamLine("", 0).GetNotamNumber(), "");
  // A Q line gives no number, even when its text ends in the shape of one.
  EXPECT_EQ(FNotamLine("Q) EGTT/QRTCA/IV/BO/W/000/030/A1234/16", 0).GetNotamNumber(), "");
}

TEST_F(NotamLineTest, ItemTextSubLines) {
  EXPECT_EQ(Texts(FNotamLine("SFC LOWER: FL050 UPPER: FL100", 0).GetLines()),
            (V{"SFC", "LOWER: FL050", "UPPER: FL100"}));
  EXPECT_EQ(Texts(FNotamLine("lower:SFC upper: UNL Schedule: 0800-1600 DAILY", 0).GetLines()),
            (V{"lower:SFC", "upper: UNL", "Schedule: 0800-1600 DAILY"}));
  EXPECT_EQ(Texts(FNotamLine("LOWER: UPPER:", 0).GetLines()), (V{"LOWER:", "UPPER:"}));
  EXPECT_EQ(Texts(FNotamLine("NO KEYWORDS", 0).GetLines()), (V{"NO KEYWORDS"}));
  EXPECT_TRUE(FNotamLine("", 0).GetLines().IsEmpty());
}

TEST_F(NotamLineTest, LinesReadFromAFile) {
  const std::string path = WriteFile("bulletin.txt", "  RAC\nQ) EGTT/QRTCA/IV/BO/W/000/030/5130N00045W005\n\nE) ACTIVE\n");
  FTextFile file(path.c_str(), 0);
  ASSERT_TRUE(file.OpenForReading());
  FItem first;
  ASSERT_TRUE(file.ReadNumberedLine(first, FALSE));
  FNotamLine line(first, 0);
  EXPECT_TRUE(line.IsIndented());
  EXPECT_EQ(line.GetText(), "RAC");
  EXPECT_EQ(line.GetKind(), 0);
  ASSERT_TRUE(line.ReadNext(file));
  EXPECT_TRUE(line.IsQLine());
  // The Q line is not indented in the file: ReadNext leaves the flag as the first line set it.
  EXPECT_TRUE(line.IsIndented());
  // The blank line between the two is passed over, so one call reaches the E item.
  ASSERT_TRUE(line.ReadNext(file));
  EXPECT_EQ(Texts(line.GetWords()), (V{"E)", "ACTIVE"}));
  EXPECT_FALSE(line.ReadNext(file));
  file.Close();
}

// A plain TEST, without the airspace fixture. Headings and Q codes cannot be looked up, so a line
// that starts with NAVW is not even seen as a Q line, while a bare Q line is recognised but yields
// no criteria, levels or centre.
TEST(NotamLineWithoutAirspace, ReadersGiveTheirNoneValues) {
  const FNotamLine line("NAVW: Q) EGTT/QWPLW/IV/BO/W/000/030/5130N00045W005", 0);
  EXPECT_EQ(line.GetKind(), 0);
  EXPECT_FALSE(line.IsQLine());
  EXPECT_EQ(line.GetQCategory(), 0);
  EXPECT_EQ(line.GetQLowerLevel(), FNotamLine::kNoLevel);
  EXPECT_EQ(line.GetQRadius(), -1);
  const FNotamLine q("Q) EGTT/QWPLW/IV/BO/W/000/030/5130N00045W005", 0);
  EXPECT_TRUE(q.IsQLine());
  EXPECT_EQ(q.GetQCriteria(), 0);
  EXPECT_EQ(q.GetQUpperLevel(), FNotamLine::kNoLevel);
  EXPECT_TRUE(q.GetQCentre().IsUndefined());
  EXPECT_EQ(FNotamLine("SEE A1234/16", 0).GetNotamNumber(), "");
}

}  // namespace
