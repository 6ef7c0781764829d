// NOTAM phrase patterns: element kinds, literal, optional, search and group elements, and the
// parse actions over words of the bulletin's forms and a small chart airspace.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <string>
#include <vector>

#include "airspace/airspace_definition_sets.h"
#include "foundation/dword_option.h"
#include "map/map_document.h"
#include "notam/notam_geo_point.h"
#include "notam/notam_pattern.h"
#include "notam/notam_test_support.h"

namespace {

FStringList PatternWords(const char* text) { return FStringList::SplitAtChar(text, ' ', TRUE); }

// Keeps the order of the list, so the comparisons below check the sequence of references too.
std::vector<std::string> Titles(const FEntityList& list) {
  std::vector<std::string> titles;
  for (POSITION pos = list.GetHeadPosition(); pos;)
    titles.emplace_back(FEntityList::EntityAt(list.GetNext(pos))->GetTitle().GetString());
  return titles;
}

class NotamPatternTest : public NotamAirspaceTest {
 protected:
  // The position after a match from the start, or -1 when it fails (the position kept).
  int MatchAt(FNotamPattern& pattern, const char* words, int start = 0) {
    int position = start;
    // The fixture's output is shared by the matches of a test; emptied here, it holds only the
    // latest one's points.
    output.RemoveAll();
    const int matched = pattern.Match(PatternWords(words), output, status, position);
    if (!matched) {
      EXPECT_EQ(position, start);
    }
    return matched ? position : -1;
  }
  // The pattern lives only for this call: the end position and output survive it. A test that
  // reads a distance, a reference or captured text passes its own pattern.
  int MatchAt(const char* pattern, const char* words, int start = 0) {
    FNotamPattern made(pattern, 0);
    return MatchAt(made, words, start);
  }
  FGridPoint Grid(const char* position) const { return GetActiveMapDocument()->GeoToGrid(FNotamGeoPoint(position)); }

  FGridpointList output;
};

TEST_F(NotamPatternTest, ElementKinds) {
  const FParseActions actions;
  struct Case {
    const char* element;
    LONG kind;
  };
  // Without its closing bracket "(open" is a literal, not a group; so is "#foo", which names no
  // action.
  for (const Case& c : {Case{"?and", 3}, Case{"*radius", 20}, Case{"(#coords)", 4}, Case{"#skip", 5},
                        Case{"#ZoneRef(ATZ)", 14}, Case{"#notamid", 19}, Case{"#foo", 0}, Case{"radius", 0},
                        Case{"(open", 0}})
    EXPECT_EQ(actions.GetElementKind(c.element), c.kind) << c.element;
  EXPECT_EQ(FNotamPattern("#aerodrome,?aerodrome,?and,atz,#zoneref(ATZ)", 0).GetCount(), 5);
  // A comma inside brackets does not separate elements, so the tail is the whole group.
  EXPECT_EQ(FNotamPattern("?point,#skip,(#coords,#distance)", 0).GetTail(), "(#coords,#distance)");
  // The depth passed in is 0 and the stored one 1: a pattern counts itself as a level.
  EXPECT_EQ(FNotamPattern("", 0).GetDepth(), 1);
}

TEST_F(NotamPatternTest, LiteralOptionalAndSearchWords) {
  // With no element to fail, an empty pattern matches and consumes nothing, a result Find rejects.
  EXPECT_EQ(MatchAt("", "ANY WORDS"), 0);
  EXPECT_EQ(MatchAt("", ""), 0);
  EXPECT_EQ(MatchAt("within,?a,radius", "WITHIN A RADIUS OF"), 3);
  // The absent "a" consumes nothing, so "radius" is tried at position 1 and the match ends at 2.
  EXPECT_EQ(MatchAt("within,?a,radius", "within radius"), 2);
  EXPECT_EQ(MatchAt("within,radius", "WITHIN A RADIUS"), -1);
  EXPECT_EQ(MatchAt("radius,?of", "RADIUS"), 1);  // an optional word past the end
  // The search passes over A and 5NM to RADIUS at 3; "of" then takes the word at 4, ending at 5.
  EXPECT_EQ(MatchAt("within,*radius,of", "WITHIN A 5NM RADIUS OF"), 5);
  EXPECT_EQ(MatchAt("*radius", "WITHIN 5NM"), -1);
  EXPECT_EQ(MatchAt("#foo", "#FOO"), 1);
  EXPECT_EQ(MatchAt("#foo", "FOO"), -1);
  // The result is a position in the whole list, not a count of words consumed: one word from 1
  // gives 2.
  EXPECT_EQ(MatchAt("radius", "WITHIN RADIUS", 1), 2);

  FNotamPattern last("within,?a", 0);
  EXPECT_EQ(MatchAt(last, "WITHIN A"), 2);
  EXPECT_EQ(last.GetLastWord(), "a");
}

TEST_F(NotamPatternTest, DistancesHeadingsAndIdentifiers) {
  struct Case {
    const char* words;
    int end;
    double metres;
  };
  // Number and unit may be one word or two, which sets the end to 1 or 2. Lower-case "nm" is
  // refused, and so is a number or a unit on its own.
  for (const Case& c : {Case{"5NM", 1, 5 * 1852.0}, Case{"5 NM", 2, 5 * 1852.0},
                        Case{"2.5KM", 1, 2500}, Case{"500 M", 2, 500}, Case{"3 MI", 2, 3 * 1609.3635698610094},
                        Case{"5 FT", -1, 0}, Case{"5 nm", -1, 0}, Case{"5FEET", -1, 0}, Case{"NM", -1, 0},
                        Case{"5", -1, 0}}) {
    FNotamPattern pattern("#distance", 0);
    EXPECT_EQ(MatchAt(pattern, c.words), c.end) << c.words;
    if (c.end > 0) {
      EXPECT_DOUBLE_EQ(pattern.GetDistance(), c.metres) << c.words;
    }
  }
  // Both ends of 0 to 360 are accepted, with leading zeros and decimals; a sign or a comma fails.
  for (const char* good : {"360", "0", "045.5"}) EXPECT_EQ(MatchAt("#heading", good), 1) << good;
  for (const char* bad : {"361", "-5", "1,5", "N"}) EXPECT_EQ(MatchAt("#heading", bad), -1) << bad;

  FNotamPattern id("see,#notamid", 0);
  EXPECT_EQ(MatchAt(id, "SEE A1234/26"), 2);
  EXPECT_EQ(id.GetItemName(19), "A1234/26");
  EXPECT_EQ(MatchAt("see,#notamid", "SEE A1234"), -1);

  // The offset point: the distance on the ground from the waypoint along the heading, clockwise
  // from north. On the equator of the Mercator chart a ground metre is a grid metre; at 60
  // degrees north it is two.
  FNotamPattern offset("", 0);
  EXPECT_TRUE(offset.GetOffsetPoint().IsUndefined());
  offset.SetHeading(90);
  offset.SetDistance(1000);
  EXPECT_TRUE(offset.SetWaypoint(FGridPoint(500, 0)));
  EXPECT_NEAR(offset.GetOffsetPoint().GetX(), 1500, 1e-9);
  EXPECT_NEAR(offset.GetOffsetPoint().GetY(), 0, 1e-9);
  // Mercator y at latitude 60 degrees: R ln tan(45 + 60/2). The scale there is 1/cos 60 = 2, so
  // 1000 m on the ground add 2000 to x: 500 + 2000 = 2500.
  const double sixty = 6371000.0 * std::log(std::tan(std::numbers::pi / 4 + std::numbers::pi / 6));
  EXPECT_TRUE(offset.SetWaypoint(FGridPoint(500, sixty)));
  EXPECT_NEAR(offset.GetOffsetPoint().GetX(), 2500, 1e-6);
}

TEST_F(NotamPatternTest, CoordinatesDatesTimesAndSkippedWords) {
  FNotamPattern coords("psn,#coords,#coords", 0);
  // One word for PSN, one for the first point and two for the second, whose latitude and longitude
  // are apart: 1 + 1 + 2 = 4, with END unread.
  EXPECT_EQ(MatchAt(coords, "PSN 5130N00045W 5131N 00046W END"), 4);
  ASSERT_EQ(output.GetPointCount(), 2);
  EXPECT_DOUBLE_EQ(output.GetAt(0).GetX(), Grid("5130N00045W").GetX());
  EXPECT_DOUBLE_EQ(output.GetAt(1).GetY(), Grid("5131N00046W").GetY());
  EXPECT_EQ(MatchAt("#coords", "HEATHROW"), -1);

  FNotamPattern date("#date,#time", 0);
  EXPECT_EQ(MatchAt(date, "26\\01\\15 08:30"), 2);
  EXPECT_TRUE(date.HasDate());
  EXPECT_EQ(date.GetDate().GetDigits(), "20260115");
  EXPECT_TRUE(date.HasTime());
  EXPECT_EQ(MatchAt("#date", "15-01-26"), -1);
  EXPECT_EQ(MatchAt("#time", "8H30"), -1);

  FNotamPattern skip("site,#skip", 0);
  EXPECT_EQ(MatchAt(skip, "SITE ALPHA"), 2);
  EXPECT_EQ(skip.GetCapturedText(), "ALPHA");
  // The skip succeeds even with no word left, so the end, 2, lies beyond the one-word list, and
  // the earlier ALPHA is replaced by empty text.
  EXPECT_EQ(MatchAt(skip, "SITE"), 2);  // past the last word
  EXPECT_EQ(skip.GetCapturedText(), "");
}

TEST_F(NotamPatternTest, GroupsMatchABracketedRunOfWords) {
  EXPECT_EQ(MatchAt("point,(#coords),end", "POINT (5130N00045W) END"), 3);
  EXPECT_EQ(output.GetPointCount(), 1);
  EXPECT_EQ(MatchAt("point,(#coords)", "POINT (5130N 00045W)"), 3);  // closed in the last word
  // The group's elements need not use up the run: EXTRA and WORDS) are passed over to the closing
  // bracket, and "end" is tried at 4.
  EXPECT_EQ(MatchAt("point,(#coords),end", "POINT (5130N00045W EXTRA WORDS) END"), 5);
  EXPECT_EQ(MatchAt("point,(#coords)", "POINT 5130N00045W"), -1);
  // A missing left bracket fails silently; the warning below comes from a run that opens and does
  // not close.
  EXPECT_TRUE(status.GetMessages().IsEmpty());

  status.SetSubject("A0001/26");
  EXPECT_EQ(MatchAt("point,(#coords)", "POINT (5130N00045W NEVER CLOSED"), -1);
  ASSERT_EQ(status.GetMessages().GetCount(), 1);
  EXPECT_EQ(status.GetMessages().GetHead(), "Warning for 'A0001/26' - there is an unmatched left bracket");
}

TEST_F(NotamPatternTest, AerodromesZonesAndLocationsOfTheChartAirspace) {
  UseChart();
  // release() gives up ownership before AddEntity gets the raw pointer; lydd is still read near
  // the end of the test.
  FAirspaceZone* lydd = MakeZone(nullptr, "LYDD ATZ", airspace_types::kAtz, "SFC", "20,FL").release();
  lydd->AddCircle(FGridPoint(2000, 2000), 2000);
  lydd->MakeIdentifier();
  Airspace().AddEntity(lydd, status);
  // Its title also begins with LYDD ATZ, yet it must not appear among the references of the first
  // match.
  AddZone("LYDD ATZ EXTENSION", airspace_types::kDanger, 8000, 0, 4000);
  AddZone("ST MARY AERODROME", airspace_types::kPjz, 20000, 0, 4000);
  Airspace().Rebuild();

  FNotamPattern atz("#aerodrome,?aerodrome,?and,atz,#zoneref(ATZ)", 0);
  // Five elements, four words: #zoneref looks up zones for the aerodrome already found and
  // consumes none.
  EXPECT_EQ(MatchAt(atz, "LYDD AERODROME AND ATZ"), 4);
  EXPECT_EQ(atz.GetAerodromeName(), "LYDD");
  EXPECT_EQ(Titles(atz.GetReferences()), (std::vector<std::string>{"LYDD ATZ"}));

  FNotamPattern mary("#aerodrome,#skip", 0);
  EXPECT_EQ(MatchAt(mary, "ST MARY AD"), 3);  // "ST" is written out: the key has two words
  EXPECT_EQ(mary.GetAerodromeName(), "ST MARY");
  EXPECT_EQ(mary.GetCapturedText(), "AD");
  EXPECT_EQ(MatchAt("#aerodrome", "NOWHERE"), -1);

  // A location by aerodrome, with a bracketed check far from it: warned, consumed.
  status.SetSubject("A0002/26");
  FNotamPattern location("#location,active", 0);
  EXPECT_EQ(MatchAt(location, "LYDD (5130N00045W) ACTIVE"), 3);
  ASSERT_EQ(output.GetPointCount(), 1);
  // The aerodrome's own point wins; the bracketed coordinates add no second one.
  EXPECT_EQ(output.GetAt(0).GetX(), lydd->GetThirdPoint().GetX());
  ASSERT_EQ(status.GetMessages().GetCount(), 1);
  EXPECT_EQ(status.GetMessages().GetHead(),
            "Warning for 'A0002/26' - there are inconsistent locations 'lydd' and '5130N00045W'");
  // A named point made of coordinates.
  EXPECT_EQ(MatchAt("#location", "POINT ALPHA (5130N00045W)"), 3);
  EXPECT_DOUBLE_EQ(output.GetAt(0).GetX(), Grid("5130N00045W").GetX());
  EXPECT_EQ(MatchAt("#location", "NOWHERE"), -1);
}

TEST_F(NotamPatternTest, TrafficTemporaryAndNumberedZones) {
  UseChart();
  AddZone("LONDON CTR", airspace_types::kCtr, 0, 0, 4000);
  AddZone("GLIDER SITE ALPHA", airspace_types::kTcas, 10000, 0, 4000);
  AddZone("EGD 123 LYDD", airspace_types::kDanger, 20000, 0, 4000);
  AddZone("EGD 124 HYTHE", airspace_types::kDanger, 30000, 0, 4000);
  AddZone("SALISBURY PLAIN NORTH", airspace_types::kDanger, 40000, 0, 4000);
  AddZone("SALISBURY PLAIN SOUTH", airspace_types::kDanger, 50000, 0, 4000);
  Airspace().Rebuild();

  FNotamPattern traffic("#traffic", 0);
  EXPECT_EQ(MatchAt(traffic, "LONDON CTR ACTIVE"), 2);
  EXPECT_EQ(Titles(traffic.GetReferences()), (std::vector<std::string>{"LONDON CTR"}));
  EXPECT_EQ(MatchAt("#traffic", "LONDON ACTIVE"), -1);

  FNotamPattern temporary("#temporary", 0);
  EXPECT_EQ(MatchAt(temporary, "GLIDER SITE ALPHA ACTIVE"), 3);
  EXPECT_EQ(Titles(temporary.GetReferences()), (std::vector<std::string>{"GLIDER SITE ALPHA"}));

  FNotamPattern numbers("egd,#numlist(DANGER)", 0);
  // EGD, 123, AND, 124 make 4 words; ACTIVE ends the list.
  EXPECT_EQ(MatchAt(numbers, "EGD 123 AND 124 ACTIVE"), 4);
  EXPECT_EQ(Titles(numbers.GetReferences()), (std::vector<std::string>{"EGD 123 LYDD", "EGD 124 HYTHE"}));
  EXPECT_EQ(MatchAt("egd,#numlist(DANGER)", "EGD 999"), -1);
  // Zone 123 exists, so it is the unknown argument that fails the match.
  EXPECT_EQ(MatchAt("egd,#numlist(NOSUCH)", "EGD 123"), -1);

  FNotamPattern plain("plain,#qualifiers(DANGER)", 0);
  EXPECT_EQ(MatchAt(plain, "PLAIN SOUTH AND NORTH ACTIVE"), 4);
  // The references follow the text, SOUTH first, though the NORTH zone was added first.
  EXPECT_EQ(Titles(plain.GetReferences()),
            (std::vector<std::string>{"SALISBURY PLAIN SOUTH", "SALISBURY PLAIN NORTH"}));
}

TEST_F(NotamPatternTest, TheParseReportTracesMatches) {
  FFlagOption("REPORTS,NOTAMs,0,parse").Set(TRUE);
  EXPECT_EQ(MatchAt("within,#distance", "WITHIN 5NM"), 2);
  ASSERT_EQ(status.GetReportLines().GetCount(), 1);
  const CString line = status.GetReportLines().GetNameById(3);
  // The 16-character pattern is followed by 21 spaces, filling 37 columns before the dash.
  EXPECT_EQ(line, CString("pattern:  within,#distance") + CString(' ', 21) + " - WITHIN 5NM");
  EXPECT_EQ(MatchAt("within,?of,?the,?aerodrome,?reference,?point,?and,?more,#distance", "WITHIN 5NM"), 2);
  // This pattern has 65 characters, too long for that layout, so it adds two lines, the words on
  // their own: 1 + 2 = 3.
  ASSERT_EQ(status.GetReportLines().GetCount(), 3);
  FStringList lines;
  for (POSITION pos = status.GetReportLines().GetHeadPosition(); pos;)
    lines.AddTail(static_cast<const FItem*>(status.GetReportLines().GetNext(pos))->GetName());
  EXPECT_EQ(lines.GetAt(2), "tokens:   WITHIN 5NM");
}

}  // namespace
