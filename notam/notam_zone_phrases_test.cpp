// Zone phrases of item E on a chart whose airspace holds two aerodromes' ATZs, a CTR, a traffic
// zone, a helicopter zone and TRA, METR and temporary zones; and the pattern search they use.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_drawing.h"
#include "shapes/command.h"
#include "shapes/draw_command_names.h"
#include "notam/notam_entity.h"
#include "notam/notam_pattern.h"
#include "notam/notam_test_support.h"

namespace {

// Zone types that SetUp hands to AddZone as plain numbers, while the other zones there take theirs
// from airspace_types.
constexpr DWORD kAsac = 45, kMetr = 46, kTra = 47;

class NotamZonePhrasesTest : public NotamAirspaceTest {
 protected:
  void SetUp() override {
    NotamAirspaceTest::SetUp();
    UseChart();
    for (const auto& [title, x] : {std::pair{"LYDD ATZ", 0.0}, {"HYTHE ATZ", 30000.0}}) {
      // The two ATZs are built by hand as circles of radius 2000 about (0, 100000) and (30000,
      // 100000). The circle and the identifier are in place before AddEntity, and release() gives
      // up the owning pointer because AddEntity is passed a raw one.
      FAirspaceZone* atz = MakeZone(nullptr, title, airspace_types::kAtz, "SFC", "20,FL").release();
      atz->AddCircle(FGridPoint(x, 100000), 2000);
      atz->MakeIdentifier();
      Airspace().AddEntity(atz, status);
    }
    // LYDD CTR shares its place with LYDD ATZ and its type word with LONDON CTR, so the tests can
    // tell whether a phrase is matched on both.
    AddZone("LYDD CTR", airspace_types::kCtr, 0, 110000, 4000);
    AddZone("LONDON CTR", airspace_types::kCtr, 60000, 100000, 4000);
    AddZone("ZONE 5", kAsac, 90000, 100000, 4000);
    AddZone("TRA NORTH", kTra, 120000, 100000, 4000);
    AddZone("MET RESEARCH AREA WEST", kMetr, 150000, 100000, 4000);
    AddZone("GLIDER SITE ALPHA", airspace_types::kTcas, 180000, 100000, 4000);
    // Comes after the last zone is added, so the tests search an airspace that holds them all.
    Airspace().Rebuild();
  }

  // The NOTAM of the item-E text (after a Q line and a B) line), its zone phrases parsed.
  FNotamEntity* Parse(const char* text, int& result) {
    // Each call in a test reports into the fixture's one status, so messages and counts from an
    // earlier Parse are still there after a later one.
    FNotamEntity* notam = AddNotam("A0001/26");
    notam->SetHasQLine(TRUE);
    notam->GetLines().AddTail("Q) EGTT/QRDCA/IV/BO/W/000/050/5130N00030W005");
    notam->GetLines().AddTail("B) FROM: 26/01/01 08:00 C) TO: 26/01/01 17:00");
    notam->GetLines().AddTail(text);
    result = notam->ParseZoneWords(status);
    return notam;
  }
  // Titles come out in the order of the reference list, and the tests compare that order too, not
  // just the set of zones.
  static std::vector<std::string> References(FNotamEntity* notam) {
    std::vector<std::string> titles;
    for (POSITION pos = notam->GetReferences().GetHeadPosition(); pos;)
      titles.emplace_back(static_cast<FAirspaceEntity*>(notam->GetReferences().GetNext(pos))->GetTitle().GetString());
    return titles;
  }
  // Copies the messages without removing them, so a later call returns the earlier ones again.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (POSITION pos = status.GetMessages().GetHeadPosition(); pos;)
      texts.emplace_back(status.GetMessages().GetNext(pos).GetString());
    return texts;
  }
};

TEST_F(NotamZonePhrasesTest, PhrasesReferenceTheZonesTheyName) {
  struct Case {
    const char* text;
    int result;
    std::vector<std::string> references;
  };
  // The order of references need not follow the text: the helicopter phrase names ZONE 5 first,
  // yet LYDD ATZ is expected before it. In the first case the zone after EXCLUDING must stay out
  // of the list.
  const Case cases[] = {
      {"LYDD ATZ ACTIVE EXCLUDING LONDON CTR", 1, {"LYDD ATZ"}},
      {"LYDD AERODROME AND ATZ CTR ACTIVE", 1, {"LYDD ATZ", "LYDD CTR"}},
      {"HELICOPTER OPERATING ZONE 5 AND LYDD ATZ ACTIVE", 1, {"LYDD ATZ", "ZONE 5"}},
      {"LONDON CTR ACTIVE", 1, {"LONDON CTR"}},
      {"TRA NORTH ACTIVE", 1, {"TRA NORTH"}},
      {"MET RESEARCH AREA WEST", 1, {"MET RESEARCH AREA WEST"}},
      {"TEMPORARY CONTROLLED AIRSPACE LATERAL LIMITS GLIDER SITE ALPHA", 1, {"GLIDER SITE ALPHA"}},
      {"TEMPORARY CONTROLLED AIRSPACE LATERAL LIMITS NOWHERE", 0, {}},
      {"NOTHING HERE", 0, {}},
      {"", 0, {}},
  };
  for (const Case& c : cases) {
    int result = 0;
    FNotamEntity* notam = Parse(c.text, result);
    // Only zero against non-zero is compared, so a 1 in the table stands for whatever non-zero
    // value the parse returns.
    EXPECT_EQ(result != 0, c.result != 0) << c.text;
    EXPECT_EQ(References(notam), c.references) << c.text;
  }
  // Checked once after the loop, so it covers all ten cases: even the three that find no zone must
  // leave no message behind.
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(status.GetDepth(), 0);
}

TEST_F(NotamZonePhrasesTest, TemporaryAirwaysBetweenPlaces) {
  int result = 0;
  FNotamEntity* airway = Parse("TEMPORARY CONTROLLED AIRWAY FROM LYDD TO HYTHE ACTIVE", result);
  EXPECT_NE(result, 0);
  FPointerList shapes;
  airway->GetShapeDrawings(shapes);
  ASSERT_EQ(shapes.GetCount(), 1);
  auto* drawing = static_cast<FDrawingEntity*>(static_cast<FObject*>(shapes.GetHead()));
  // Only the arcs are gathered and other commands are passed over. Two arcs are expected, one
  // rounded cap for each end of the airway.
  std::vector<const FCommand*> caps;
  const FCommandList& commands = drawing->GetCommands();
  for (POSITION pos = commands.GetHeadPosition(); pos;) {
    const auto* command = static_cast<const FCommand*>(commands.GetNext(pos));
    if (command->GetType() == kDrawClockwiseArc || command->GetType() == kDrawClockwiseArcto) caps.push_back(command);
  }
  ASSERT_EQ(caps.size(), 2u);
  // Five nautical miles on the ground each side, in grid metres at the leg's middle: the
  // Mercator scale there is cosh(y / R).
  const double middle = (caps[0]->GetCentre().GetY() + caps[1]->GetCentre().GetY()) / 2;
  // 9260 is 5 times 1852 metres. For a leg whose middle lies at y = 100000 the scale is about
  // 1.000123, giving a radius near 9261.14, so the tolerance of 0.01 is fine enough to fail an
  // unscaled 9260.
  for (const FCommand* cap : caps) EXPECT_NEAR(cap->GetRadius(), 9260.0 * std::cosh(middle / 6371000.0), 0.01);
  EXPECT_EQ(status.GetCount("temporary airways"), 1);

  // An airway phrase with no places gives no result and no drawing, but it does leave a message
  // that names the NOTAM.
  FNotamEntity* nowhere = Parse("TEMPORARY CONTROLLED AIRWAY ACTIVE", result);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(nowhere->HasDrawingChildren());
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"No coordinates or references found in text of 'temporary airway NOTAM A0001/26'"});
  FNotamEntity* airspace = Parse("TEMPORARY CONTROLLED AIRSPACE ACTIVE", result);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(airspace->HasDrawingChildren());
  // Still the one message from the airway before it: a temporary airspace without limits adds
  // none. The airway count also stays at 1, since neither failed phrase is counted.
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(status.GetCount("temporary airways"), 1);
}

TEST_F(NotamZonePhrasesTest, FindSearchesFromStartToLast) {
  const FStringList words = FStringList::SplitAtChar("A B LONDON CTR C", ' ', TRUE);
  FNotamPattern traffic("#traffic", 0);
  int start = 0, end = 0;
  // The words are numbered from 0, so LONDON CTR is words 2 and 3. The end returned is 4, one past
  // the last word matched.
  EXPECT_EQ(traffic.Find(&words, status, start, end, 4), 1);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 4);
  start = 3;
  EXPECT_EQ(traffic.Find(&words, status, start, end, 4), 0);
  // A failed search leaves start as the caller set it.
  EXPECT_EQ(start, 3);
  start = 0;
  EXPECT_EQ(traffic.Find(&words, status, start, end, 1), 0) << "the phrase begins after last";
  EXPECT_EQ(traffic.Find(nullptr, status, start, end, 4), 0);

  // A match of no word is an error, and no match.
  FNotamPattern empty("?nothing", 0);
  // Takes away boxes shown so far, so that the count below covers only the search with the empty
  // pattern.
  TakeBoxes();
  start = 0;
  EXPECT_EQ(empty.Find(&words, status, start, end, 4), 0);
  const std::vector<std::string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("NtmPtrn:Find:E001"), std::string::npos) << boxes[0];
}

TEST_F(NotamZonePhrasesTest, HundredsOfPhrasesInOneText) {
  CString text;
  // Even turns add LONDON CTR and odd ones LYDD ATZ, 200 of each and 1200 words in all. Each zone
  // must still be referenced just once, and the status depth must be back at 0 after so many
  // phrases.
  for (int i = 0; i < 400; ++i) text += i % 2 ? "LYDD ATZ AND " : "LONDON CTR AND ";
  int result = 0;
  FNotamEntity* notam = Parse(text, result);
  EXPECT_NE(result, 0);
  EXPECT_EQ(References(notam), (std::vector<std::string>{"LYDD ATZ", "LONDON CTR"}));
  EXPECT_EQ(status.GetDepth(), 0);
}

}  // namespace
