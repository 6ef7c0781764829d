/*
 * Checks how a level's text becomes a number, a type and a height in feet, and how levels then
 * compare, print and pass through their stored binary form. The level tests run on the chart
 * airspace fixture, because parsing, formatting and storing depend on a chart airspace; one test
 * takes the chart manager away to show the empty result. A table covers the parser, and the tests
 * after it add the flight correction, the surface below, damaged data and the level list. The last
 * test needs no fixture and checks the sets that translate words to codes.
 */
#include "airspace/airspace_level.h"

#include <gtest/gtest.h>

#include <cstring>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_test_support.h"
#include "airspace/string_ids.h"
#include "foundation/block_buffer.h"

namespace {

constexpr LONG kUnset = FAirspaceLevel::kUnset;

using AirspaceLevelTest = ChartAirspaceTest;

TEST_F(AirspaceLevelTest, TextsParseToTheirValuesAndFormatBack) {
  struct Case {
    const char* text;
    LONG value;
    LONG stored;
    DWORD type;
    LONG computed;
    LONG feet;
    const char* format;
    const char* described;
    LONG message;
  };
  // The computed altitude is set only where the text itself fixes a height above sea level: 500 m
  // times 3.2808 is 1640 ft for "500,MAMSL", while "300,MAGL" leaves it unset and yields 984 ft
  // only as its nominal value. "SFC" stores no number, but "0,SFC" stores 0 and so has a computed
  // altitude to show. In the refused rows the type stays 0, which makes the value 0 even where the
  // number 65 was kept.
  const Case cases[] = {
      {"3500,ALT", 0, 3500, 4, 3500, 3500, "3500,ALT", "3500'alt", 0},
      {"65,FL", 0, 65, 6, kUnset, 6500, "65,FL", "FL65", 0},
      {"65,flv", 0, 65, 8, kUnset, 6500, "65,FLV", "FLV65", 0},
      {"SFC", 0, kUnset, 3, kUnset, 0, "SFC", "SFC", 0},
      {"0,SFC", 0, 0, 3, 0, 0, "0,SFC", "SFC (0'alt)", 0},
      {"1500,AAL", 0, 1500, 5, kUnset, 1500, "1500,AAL", "1500'aal", 0},
      {"2000,AGL", 0, 2000, 10, kUnset, 2000, "2000,AGL", "2000'agl", 0},
      {"300,MAGL", 0, 300, 11, kUnset, 984, "300,MAGL", "300M AGL", 0},
      {"500,MAMSL", 0, 500, 12, 1640, 1640, "500,MAMSL", "500M AMSL (1640'alt)", 0},
      {"unltd", 0, kUnset, 7, kUnset, 1000000, "UNLTD", "UNLTD", 0},
      {"NOTAM", 5000, 5000, 9, kUnset, 5000, "NOTAM", "as notified", 0},
      {"FL65", 0, kUnset, 0, kUnset, 0, "error", "", kIdsLevelUnknownKeyword},
      {"65,XYZ", 0, 65, 0, kUnset, 0, "error", "", kIdsLevelUnknownQualifier},
      {"65", 0, 65, 0, kUnset, 0, "error", "", kIdsLevelUnknownQualifier},
      {"-100,ALT", 0, kUnset, 0, kUnset, 0, "error", "", kIdsLevelUnknownKeyword},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const FAirspaceLevel level(c.text, c.value);
    EXPECT_EQ(level.GetStoredValue(), c.stored);
    EXPECT_EQ(level.GetLevelType(), c.type);
    EXPECT_EQ(level.GetComputedAltitude(), c.computed);
    EXPECT_EQ(level.GetValue(), c.feet);
    EXPECT_EQ(level.Format(), c.format);
    EXPECT_EQ(level.Describe(TRUE), c.described);
    EXPECT_EQ(level.GetMessageId(), c.message);
  }
}

TEST_F(AirspaceLevelTest, FlightLevelsFollowTheFlightCorrection) {
  FAirspaceLevel level("65,FL", 0);
  level.SetAltitudeOffset(100, 130);  // 30 m: 98.4 ft
  // The nominal 6500 ft plus the 98.4 ft correction, in whole feet.
  EXPECT_EQ(level.GetValue(), 6598);
  EXPECT_EQ(level.Describe(TRUE), "FL65 (6598'alt)");
  EXPECT_EQ(level.Describe(FALSE), "FL65");
  // An unset corrected altitude withdraws the correction, so the level returns to its nominal
  // height instead of keeping 6598.
  level.SetAltitudeOffset(100, kUnset);
  EXPECT_EQ(level.GetValue(), 6500);
  // The same offset leaves an altitude alone, since only flight levels are corrected.
  FAirspaceLevel altitude("3500,ALT", 0);
  altitude.SetAltitudeOffset(100, 130);
  EXPECT_EQ(altitude.GetValue(), 3500);
}

// Heights past 32 bits of feet: a text is refused with the level's message, and a damaged
// stored number is held at the largest height instead of overflowing.
TEST_F(AirspaceLevelTest, HeightsBeyondThirtyTwoBitsAreRefusedOrHeld) {
  // Each text fails at a different point: 21474837 times 100 just passes 2147483647, 2147483648 is
  // itself one too many, the twenty-digit number exceeds even 64 bits, and 700000000 fits until it
  // is turned into feet.
  for (const char* text : {"99999999,FL", "21474837,FL", "2147483648,ALT", "99999999999999999999,ALT", "700000000,MAMSL"}) {
    const FAirspaceLevel level(text, 0);
    EXPECT_TRUE(level.IsEmpty()) << text;
    EXPECT_EQ(level.GetMessageId(), static_cast<LONG>(kIdsLevelUnknownKeyword)) << text;
  }
  // The highest flight level still accepted: times 100 it ends 47 below the 32-bit limit.
  EXPECT_EQ(FAirspaceLevel("21474836,FL", 0).GetValue(), 2147483600);

  Airspace().BuildFormats();
  FBuffer out(64);
  ASSERT_TRUE(FAirspaceLevel("65,FL", 0).Assign(&out, FAirspace::kLevelFormat));
  // The parser would refuse this number, so it is written over the first four bytes of a valid
  // stored level, where the value lies.
  const DWORD damaged = 99999999;
  std::memcpy(out.GetData(), &damaged, sizeof damaged);
  FBuffer in(8);
  std::memcpy(in.GetData(), out.GetData(), 8);
  FAirspaceLevel read;
  ASSERT_TRUE(read.Extract(&in, FAirspace::kLevelFormat));
  // Reading keeps the damaged number as it stands; only its conversion to feet is held at the
  // limit.
  ASSERT_EQ(read.GetStoredValue(), 99999999);
  EXPECT_EQ(read.GetValue(), 2147483647);
  // A positive correction on a height already at the limit must not wrap round to a negative one.
  read.SetAltitudeOffset(100, 130);
  EXPECT_EQ(read.GetValue(), 2147483647);
}

TEST_F(AirspaceLevelTest, AHeightAboveTheAerodromeStandsOnTheSurfaceBelow) {
  FAirspaceLevel top("1500,AAL", 0);
  top.ResolveAboveSurface(FAirspaceLevel("450,SFC", 0));
  EXPECT_EQ(top.GetValue(), 1950);
  // A surface without a number has no altitude to add, so the nominal 1500 ft remains.
  FAirspaceLevel bare("1500,AAL", 0);
  bare.ResolveAboveSurface(FAirspaceLevel("SFC", 0));
  EXPECT_EQ(bare.GetValue(), 1500);
  // The base here is an altitude, not a surface, so nothing is resolved although it has a number.
  FAirspaceLevel overAltitude("1500,AAL", 0);
  overAltitude.ResolveAboveSurface(FAirspaceLevel("450,ALT", 0));
  EXPECT_EQ(overAltitude.GetComputedAltitude(), kUnset);
}

TEST_F(AirspaceLevelTest, LevelsCompareInFeetThenByType) {
  const FAirspaceLevel surface("0,SFC", 0), altitude("0,ALT", 0), empty;
  // Both levels are at 0 ft, so the type codes decide: 3 for the surface sorts below 4 for the
  // altitude.
  EXPECT_TRUE(surface.IsLowerThan(altitude));
  EXPECT_TRUE(altitude.IsHigherThan(surface));
  EXPECT_TRUE(surface.Differs(altitude));
  EXPECT_TRUE(surface.IsLowerOrEqual(FAirspaceLevel("0,SFC", 0)));
  EXPECT_TRUE(FAirspaceLevel("65,FL", 0).IsHigherThan(FAirspaceLevel("3500,ALT", 0)));
  // An empty level has no place in the order, not even against another empty one. Differs is false
  // as well, so it is not simply the negation of Equals.
  for (const FAirspaceLevel* other : {&surface, &empty}) {
    EXPECT_FALSE(empty.IsLowerThan(*other));
    EXPECT_FALSE(empty.IsHigherThan(*other));
    EXPECT_FALSE(empty.Equals(*other));
    EXPECT_FALSE(empty.Differs(*other));
  }
  const FAirspaceLevel unlimited("UNLTD", 0);
  // The nominal value of an unlimited level is 1000000 ft, yet it counts as above 2000000:
  // comparing the numbers alone would give the wrong answer.
  EXPECT_TRUE(unlimited.IsAboveAltitude(2000000));
  EXPECT_TRUE(unlimited.IsAtOrAboveAltitude(2000000));
  EXPECT_FALSE(unlimited.IsBelowAltitude(2000000));
  const FAirspaceLevel base("3500,ALT", 0);
  EXPECT_TRUE(base.IsBelowAltitude(3501));
  EXPECT_FALSE(base.IsAboveAltitude(3500));
  EXPECT_TRUE(base.IsAtOrAboveAltitude(3500));
  EXPECT_FALSE(base.IsBelowAltitude(kUnset));
  EXPECT_FALSE(empty.IsAboveAltitude(0));
}

TEST_F(AirspaceLevelTest, AnEmptyLevelListAnswersItsOwnEmptyLevel) {
  FLevelList levels;
  EXPECT_TRUE(levels.GetFirstLevel().IsEmpty());
  EXPECT_TRUE(levels.GetLastLevel().IsEmpty());
  levels.AddLevel(FAirspaceLevel("SFC", 0));
  levels.AddLevel(FAirspaceLevel("65,FL", 0));
  EXPECT_EQ(levels.GetFirstLevel().GetLevelType(), level_types::kSurface);
  EXPECT_EQ(levels.GetLastLevel().GetLevelType(), level_types::kFlightLevel);
  FLevelList taker;
  taker.TakeLevelsOf(levels);
  EXPECT_EQ(taker.GetCount(), 2);
  EXPECT_TRUE(levels.IsEmpty());
}

TEST_F(AirspaceLevelTest, TheStoredFormKeepsValueAndTypeAndDerivesTheRest) {
  Airspace().BuildFormats();
  const FAirspaceLevel written("500,MAMSL", 0);
  FBuffer out(64);
  ASSERT_TRUE(written.Assign(&out, FAirspace::kLevelFormat));
  // Two 32-bit fields, the value and the type; the computed altitude is not stored and must be
  // derived again on reading.
  ASSERT_EQ(out.GetPosition(), 8);
  FBuffer in(8);
  std::memcpy(in.GetData(), out.GetData(), 8);
  FAirspaceLevel read;
  ASSERT_TRUE(read.Extract(&in, FAirspace::kLevelFormat));
  EXPECT_EQ(read.GetStoredValue(), 500);
  EXPECT_EQ(read.GetLevelType(), level_types::kMetresAboveSea);
  EXPECT_EQ(read.GetComputedAltitude(), 1640);  // validated again

  // Four bytes have room for only one of the two fields.
  FBuffer tooShort(4);
  EXPECT_FALSE(written.Assign(&tooShort, FAirspace::kLevelFormat));
  EXPECT_NE(Log().find("AspLvl:Assgn:E003"), std::string::npos);
  EXPECT_FALSE(written.Assign(&out, "no such format"));
  EXPECT_NE(Log().find("AspLvl:Assgn:E001"), std::string::npos);
}

TEST_F(AirspaceLevelTest, WithoutAChartAirspaceLevelsStayEmpty) {
  document.SetChartManager(nullptr);
  const FAirspaceLevel level("3500,ALT", 0);
  EXPECT_TRUE(level.IsEmpty());
  // No message is set, which tells a level that was never parsed from one whose text was refused.
  EXPECT_EQ(level.GetMessageId(), 0);
  EXPECT_EQ(level.Format(), "");
  FBuffer out(64);
  EXPECT_FALSE(level.Assign(&out, FAirspace::kLevelFormat));
  // The checks above are EXPECTs, which do not leave the test, so the fixture gets its manager
  // back even when one of them fails.
  document.SetChartManager(manager.get());
}

TEST(AirspaceDefinitionSets, WordsAndCodesTranslate) {
  const FAirspaceTypes types;
  // Several words can share a code, so translating a word to its code and back need not return the
  // same word: "TMZ" gives 8, and 8 gives "CTA/CTR".
  EXPECT_EQ(types.FindIdByName("TMZ", TRUE), 8);
  EXPECT_EQ(types.GetNameById(8), "CTA/CTR");
  EXPECT_EQ(types.FindIdByName("AIRWAYS", TRUE), 23);
  EXPECT_EQ(types.GetNameById(23), "ROUTE");
  EXPECT_EQ(types.FindIdByName("NOTAM", TRUE), 35);
  // A word outside the set gives 0, so 0 cannot serve as a code.
  EXPECT_EQ(types.FindIdByName("GLIDING", TRUE), 0);
  EXPECT_EQ(types.GetItem().GetName(), "airspace types");
  EXPECT_EQ(FAirspaceClasses().FindIdByName("E", TRUE), 7);
  EXPECT_EQ(FAirspaceClasses().FindIdByName("H", TRUE), 0);
  EXPECT_EQ(FLevelQualifiers().FindIdByName("mamsl", FALSE), 12);
  const FDistanceUnits units;
  EXPECT_EQ(units.FindIdByName("'", TRUE), 3);
  EXPECT_EQ(units.FindIdByName("NMI", TRUE), 6);
  EXPECT_EQ(units.FindIdByName("nm", TRUE), 0);
  const FAirspaceDRPTypes letters;
  // Stops the test on a wrong count, before the items below are dereferenced.
  ASSERT_EQ(letters.GetCount(), 3);
  EXPECT_EQ(letters.GetItemAt(0)->GetName(), "P");
  EXPECT_EQ(letters.GetItemAt(1)->GetName(), "R");
  EXPECT_EQ(letters.GetItemAt(2)->GetName(), "D");
  EXPECT_EQ(letters.GetIdAt(2), 15);
  const FHiddenAirTypes hidden;
  // The list is searched by element, so a plain code has to go through ToElement first.
  EXPECT_TRUE(hidden.Includes(FDWORDList::ToElement(47)));
  EXPECT_FALSE(hidden.Includes(FDWORDList::ToElement(35)));
  EXPECT_TRUE(FAirTrafficTypes().Includes(FDWORDList::ToElement(8)));
  EXPECT_EQ(FAirDrawingTypes().GetNameById(305), "NOTAM-COORDINATES");
}

}  // namespace
