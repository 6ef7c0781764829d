// The NOTAM vocabularies and the small values read out of NOTAM text: levels, radii, positions
// and identifiers.
#include <gtest/gtest.h>

#include "airspace/airspace_test_support.h"
#include "airspace/string_ids.h"
#include "notam/notam_geo_point.h"
#include "notam/notam_id.h"
#include "notam/notam_level.h"
#include "notam/notam_radius.h"
#include "notam/notam_vocabularies.h"
#include "notam/string_ids.h"

namespace {

// Ids start at 3, and 0 means that no code matched. The match is exact in case: R gives 10, r
// gives 0.
TEST(NotamVocabularies, CodesFindTheirIdsExactly) {
  const FNotamQCategories& categories = GetNotamQCategories();
  EXPECT_EQ(categories.GetCount(), 11);
  EXPECT_EQ(categories.FindIdByField("R", 0), 10);
  EXPECT_EQ(categories.FindIdByField("r", 0), 0);
  EXPECT_EQ(categories.FindIdByField("Z", 0), 0);
  EXPECT_EQ(categories.GetDefinitionKey(7), "N");
  EXPECT_EQ(categories.GetSecondField(7), "Terminal and En-Route Navigation Facilities");

  const FNotamQCriteria& criteria = GetNotamQCriteria();
  EXPECT_EQ(criteria.GetCount(), 39);
  EXPECT_EQ(criteria.FindIdByField("CA", 0), 15);
  EXPECT_EQ(criteria.FindIdByField("XX", 0), 41);
  EXPECT_EQ(criteria.GetSecondField(28), "Work in progess");
  EXPECT_EQ(criteria.GetSecondField(35), "Prohibited to specified ...");

  EXPECT_EQ(GetNotamTypes().FindIdByName("NAVW", TRUE), 6);
  EXPECT_EQ(GetNotamTypes().GetNameById(7), "OTH");
  EXPECT_EQ(GetNotamReasons().GetNameById(8), "filtered on Q-line selection criteria");
  EXPECT_EQ(GetNotamReasons().GetNameById(3), "outside task area");
}

// With true the form accepted is one letter, four digits, a slash and two digits, which comes back
// unchanged; with false the part before the slash is kept.
TEST(NotamId, StrictAndLooseForms) {
  EXPECT_EQ(NormaliseNotamId("A1234/16", true), "A1234/16");
  // Each text breaks the form in its own way: a four-digit year, two letters, a dash for the
  // slash, three digits, nothing at all, a digit for the letter, a letter in the year.
  for (const char* text : {"A1234/2016", "AB234/16", "A1234-16", "A123/16", "", "11234/16", "A1234/1x"})
    EXPECT_EQ(NormaliseNotamId(text, true), "") << text;
  EXPECT_EQ(NormaliseNotamId("A1234/16", false), "A1234");
  EXPECT_EQ(NormaliseNotamId("A1234", false), "A1234");
  EXPECT_EQ(NormaliseNotamId("/16", false), "/16");
}

TEST(NotamRadius, NumberAndUnitInOneOrTwoWords) {
  struct Case {
    const char* first;
    const char* second;
    BOOL attached;
    // -1 stands for no radius. 5NM is 5 x 1852 = 9260 metres; FT, a lower-case nm and unknown
    // units are refused, as is a missing number.
    double metres;
    // 0 when the number came from the second word, as in RADIUS 2.5KM; the refused words give 1.
    DWORD fromFirst;
  };
  const Case cases[] = {
      {"5NM", "", TRUE, 9260, 1},
      {"5", "KM", TRUE, 5000, 1},
      {"5", "KM", FALSE, 5000, 1},
      {"RADIUS", "2.5KM", FALSE, 2500, 0},
      {"0.5", "MI", FALSE, 804.6817849305047, 1},
      {"300M", "", TRUE, 300, 1},
      {"5", "FT", FALSE, -1, 1},
      {"5FT", "", TRUE, -1, 1},
      {"5", "nm", FALSE, -1, 1},
      {"5", "PARSECS", FALSE, -1, 1},
      {"ABC", "NM", FALSE, -1, 1},
      {"", "", FALSE, -1, 1},
      {"NM", "", TRUE, -1, 1},
  };
  for (const Case& c : cases) {
    const FNotamRadius radius(c.first, c.second, c.attached);
    EXPECT_DOUBLE_EQ(radius.GetRadius(), c.metres) << c.first << " " << c.second;
    EXPECT_EQ(radius.IsFromFirstWord(), c.fromFirst) << c.first << " " << c.second;
  }
}

TEST(NotamGeoPoint, SuffixAndPrefixFormsGiveTheSamePoint) {
  // Degrees, minutes and seconds: 513000N is 51 + 30/60 = 51.5, and 0004500W is 0 + 45/60 = 0.75,
  // negative because it is west.
  const FNotamGeoPoint suffix("513000N0004500W");
  const FNotamGeoPoint prefix("N513000 W0004500");
  ASSERT_TRUE(suffix.IsDefined());
  EXPECT_NEAR(suffix.GetLatitude(), 51.5, 1e-9);
  EXPECT_NEAR(suffix.GetLongitude(), -0.75, 1e-9);
  EXPECT_DOUBLE_EQ(prefix.GetLatitude(), suffix.GetLatitude());
  EXPECT_DOUBLE_EQ(prefix.GetLongitude(), suffix.GetLongitude());

  // Without seconds there are four digits of latitude and five of longitude; lower-case letters
  // and outer spaces make no difference.
  const FNotamGeoPoint minutes(" 5130n 00045e ");
  EXPECT_NEAR(minutes.GetLatitude(), 51.5, 1e-9);
  EXPECT_NEAR(minutes.GetLongitude(), 0.75, 1e-9);
  // Of W/E the first letter counts, so the longitude is west.
  const FNotamGeoPoint either("5130N 00045W/E");
  EXPECT_NEAR(either.GetLongitude(), -0.75, 1e-9);
  const FNotamGeoPoint decimal("5130.5N00045.5W");
  EXPECT_NEAR(decimal.GetLatitude(), 51 + 30.5 / 60, 1e-9);
  EXPECT_NEAR(decimal.GetLongitude(), -(45.5 / 60), 1e-9);
  const FNotamGeoPoint south("S3330 E15100");
  EXPECT_NEAR(south.GetLatitude(), -33.5, 1e-9);
  EXPECT_NEAR(south.GetLongitude(), 151, 1e-9);
}

TEST(NotamGeoPoint, TextsThatAreNoPosition) {
  for (const char* text : {"5130N", "N5130", "", "EGLL", "513N00045W", "5130N 0045W", "N5130 W0045", "5130X00045W",
                           "5130N0004-5W", "NW", "N51:30 W000:45"}) {
    const FNotamGeoPoint point(text);
    EXPECT_TRUE(point.IsUndefined()) << text;
  }
  // The shape is right but 99 degrees is past the pole, so an error is set and the point is left
  // undefined.
  const FNotamGeoPoint outOfRange("9930N00045W");
  EXPECT_TRUE(outOfRange.IsUndefined());
  EXPECT_NE(outOfRange.GetError(), 0u);
}

using NotamLevelTest = ChartAirspaceTest;

TEST_F(NotamLevelTest, FlightLevelNumbersOfTheQLine) {
  // 0 and 999 stand for surface and unlimited; 55 is read as hundreds of feet and stored as an
  // altitude of 5500, not as a flight level.
  EXPECT_EQ(FNotamLevel(0).GetLevelType(), level_types::kSurface);
  EXPECT_EQ(FNotamLevel(999).GetLevelType(), level_types::kUnlimited);
  const FNotamLevel level(55);
  EXPECT_EQ(level.GetLevelType(), level_types::kAltitude);
  EXPECT_EQ(level.GetStoredValue(), 5500);
  EXPECT_EQ(level.GetMessageId(), 0);
  // 2147483647 x 100 does not fit in a 32-bit integer, so that number checks that a value too
  // large to convert is refused and not wrapped round.
  for (int number : {-5, 100000, 2147483647}) {
    const FNotamLevel refused(number);
    EXPECT_TRUE(refused.IsEmpty()) << number;
    EXPECT_EQ(refused.GetMessageId(), static_cast<LONG>(kIdsLevelInvalidValue)) << number;
  }
}

TEST_F(NotamLevelTest, LevelTexts) {
  struct Case {
    const char* text;
    DWORD type;
    // Feet for altitudes, the plain number for flight levels (FL095 gives 95), and kUnset for
    // surface and unlimited as well as for refused texts.
    LONG stored;
    UINT message;
  };
  // The words for surface and unlimited and the FL prefix are read in lower case too, but FT and
  // AMSL need capitals: 2000ft fails as a value, amsl as a qualifier. A bare 2000 has a good value
  // and fails for want of a qualifier. Numbers of ten digits or more are refused as values.
  const Case cases[] = {
      {"SFC", level_types::kSurface, FAirspaceLevel::kUnset, 0},
      {"gnd", level_types::kSurface, FAirspaceLevel::kUnset, 0},
      {"UNL", level_types::kUnlimited, FAirspaceLevel::kUnset, 0},
      {"unlimited", level_types::kUnlimited, FAirspaceLevel::kUnset, 0},
      {"FL095", level_types::kFlightLevel, 95, 0},
      {"fl 65", level_types::kFlightLevel, 65, 0},
      {"2000FT AMSL", level_types::kAltitude, 2000, 0},
      {" 2000 FT AMSL ", level_types::kAltitude, 2000, 0},
      {"1500FT AGL", level_types::kAboveAerodrome, 1500, 0},
      {"FL", 0, FAirspaceLevel::kUnset, kIdsLevelInvalidValue},
      {"FLABC", 0, FAirspaceLevel::kUnset, kIdsLevelInvalidValue},
      {"FL9999999999", 0, FAirspaceLevel::kUnset, kIdsLevelInvalidValue},
      {"99999999999FT AMSL", 0, FAirspaceLevel::kUnset, kIdsLevelInvalidValue},
      {"2000FT MSL", 0, FAirspaceLevel::kUnset, kIdsLevelUnknownQualifier},
      {"2000ft AMSL", 0, FAirspaceLevel::kUnset, kIdsLevelInvalidValue},
      {"2000FT amsl", 0, FAirspaceLevel::kUnset, kIdsLevelUnknownQualifier},
      {"2000", 0, FAirspaceLevel::kUnset, kIdsLevelUnknownQualifier},
      {"", 0, FAirspaceLevel::kUnset, kIdsLevelInvalidValue},
      {"ABOVE", 0, FAirspaceLevel::kUnset, kIdsLevelInvalidValue},
  };
  for (const Case& c : cases) {
    const FNotamLevel level(c.text);
    EXPECT_EQ(level.GetLevelType(), c.type) << c.text;
    EXPECT_EQ(level.GetStoredValue(), c.stored) << c.text;
    EXPECT_EQ(level.GetMessageId(), static_cast<LONG>(c.message)) << c.text;
  }
  // The message quotes the whole text as given, and is empty for a level that was read.
  EXPECT_EQ(FNotamLevel("2000FT MSL").GetMessage(), "unknown qualifier in level '2000FT MSL'");
  EXPECT_EQ(FNotamLevel("FLABC").GetMessage(), "invalid value in level 'FLABC'");
  EXPECT_EQ(FNotamLevel("FL095").GetMessage(), "");
  EXPECT_EQ(FNotamLevel("2000FT AMSL").GetComputedAltitude(), 2000);
}

}  // namespace
