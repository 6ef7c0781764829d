/*
 * Checks distance reading and writing, airway widths, coordinate pairs and aerodrome name keys,
 * mostly through tables of input and expected result. SCOPED_TRACE names the failing row in the
 * table loops. The name key tests run on the chart airspace fixture, the others need none.
 */
#include "airspace/airspace_distance.h"

#include <gtest/gtest.h>

#include "airspace/aerodrome_name_key.h"
#include "airspace/airspace_geo_point.h"
#include "airspace/airspace_test_support.h"
#include "airspace/string_ids.h"

namespace {

TEST(AirspaceDistance, TextsReadInMetres) {
  struct Case {
    const char* text;
    double metres;
    LONG message;
  };
  // The refused rows also fix what value is left behind: a lower-case "nm" is no known unit and
  // keeps 5, "-3,NM" keeps -3 unconverted, and "abc" leaves the initial -1.
  const Case cases[] = {
      {"5,NM", 9260, 0},
      {"1000,FT", 1000 / 3.2808, 0},
      {"2,KM", 2000, 0},
      {"3,MI", 3 * 1609.3635698610094, 0},
      {"250", 250, 0},
      {"250,M", 250, 0},
      {"5,nm", 5, kIdsDistanceInvalidUnits},
      {"0,NM", 0, kIdsDistanceInvalidNumber},
      {"-3,NM", -3, kIdsDistanceInvalidNumber},
      {"abc", -1, kIdsDistanceInvalidNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const FAirspaceDistance distance(c.text);
    EXPECT_NEAR(distance.GetValue(), c.metres, 1e-9);
    EXPECT_EQ(distance.GetMessageId(), c.message);
  }
}

// The first two rows start from text, so they prove that reading and writing undo each other.
// 304.8 m is not a whole number of feet at 3.2808 feet to the metre and falls through to metres.
TEST(AirspaceDistance, WritesTheUnitThatHoldsTheValueExactly) {
  EXPECT_EQ(FAirspaceDistance(FAirspaceDistance("5,NM").GetValue()).Format(), "5.0,NM");
  EXPECT_EQ(FAirspaceDistance(FAirspaceDistance("1000,FT").GetValue()).Format(), "1000,FT");
  EXPECT_EQ(FAirspaceDistance(926).Format(), "0.5,NM");
  EXPECT_EQ(FAirspaceDistance(9260).Format(), "5.0,NM");
  EXPECT_EQ(FAirspaceDistance(2000).Format(), "2,KM");
  EXPECT_EQ(FAirspaceDistance(2001).Format(), "2001,M");
  EXPECT_EQ(FAirspaceDistance(304.8).Format(), "305,M");
}

TEST(AirspaceDistance, AirwayWidthsSplitOrPair) {
  const FAirwayWidth single("(10,NM)");
  EXPECT_NEAR(single.GetLeft(), 9260, 1e-9);
  EXPECT_NEAR(single.GetRight(), 9260, 1e-9);
  const FAirwayWidth pair("(4,NM),(6,NM)");
  EXPECT_NEAR(pair.GetLeft(), 7408, 1e-9);
  EXPECT_NEAR(pair.GetRight(), 11112, 1e-9);
  // Without brackets the comma separates two widths, so "10" is read as 10 m on the left and "NM"
  // fails as a number, leaving -1 on the right.
  const FAirwayWidth unbracketed("10,NM");
  EXPECT_EQ(unbracketed.GetLeft(), 10);
  EXPECT_EQ(unbracketed.GetRight(), -1);
  const FAirwayWidth empty("");
  EXPECT_EQ(empty.GetLeft(), 0);
  EXPECT_EQ(empty.GetRight(), 0);
}

TEST(AirspaceGeoPoint, ReadsFixedDegreesMinutesSeconds) {
  FStringList texts;
  texts.AddTail("513015N");
  texts.AddTail("0004500W");
  const FAirspaceGeoPoint point(texts, 0);
  // 51 + 30/60 + 15/3600 gives 51.5041667. The longitude has three degree digits, so 0004500W is 0
  // degrees 45 minutes west, or -0.75.
  EXPECT_NEAR(point.GetLatitude(), 51.5041667, 1e-6);
  EXPECT_NEAR(point.GetLongitude(), -0.75, 1e-9);
  EXPECT_EQ(point.GetError(), 0u);

  struct Refused {
    const char* latitude;
    const char* longitude;
    DWORD message;  // 0: the coordinate parser's own
  };
  // The first two rows are one digit short in the latitude and in the longitude. The third has the
  // right length but a letter among its digits, so another message is expected.
  const Refused refusals[] = {
      {"51301N", "0004500W", kIdsInvalidLatitudeText},
      {"513015N", "004500W", kIdsInvalidLongitudeText},
      {"51X015N", "0004500W", 0},
  };
  for (const Refused& r : refusals) {
    SCOPED_TRACE(r.latitude);
    FStringList pair;
    pair.AddTail(r.latitude);
    pair.AddTail(r.longitude);
    const FAirspaceGeoPoint refused(pair, 0);
    EXPECT_TRUE(refused.IsUndefined());
    if (r.message)
      EXPECT_EQ(refused.GetError(), r.message);
    else
      EXPECT_NE(refused.GetError(), 0u);
  }
}

using AerodromeNameKeyTest = ChartAirspaceTest;

TEST_F(AerodromeNameKeyTest, NamesNormaliseToOneKey) {
  struct Case {
    const char* text;
    const char* key;
  };
  // The short form AD is written out and stays in the key, while a trailing Aerodrome is dropped.
  // CTA is dropped only in capitals, as the two Shobdon rows show, and punctuation leaves no trace
  // in the key.
  const Case cases[] = {
      {"Biggin Hill ATZ", "biggin hill"},
      {"BIGGIN HILL", "biggin hill"},
      {"Biggin Hill Aerodrome", "biggin hill"},
      {"Redhill heliport", "redhill"},
      {"ST MARY AD", "saint mary aerodrome"},
      {"Shobdon CTA", "shobdon"},
      {"Shobdon cta", "shobdon cta"},
      {"MDA Salisbury", "danger area salisbury"},
      {"St. Athan's (Wales)", "saint athans wales"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FAerodromeNameKey(CString(c.text)).GetKey(), c.key);
  }
  // A key built from separate words must match one from text, and its source text is the words
  // joined by spaces.
  FStringList words;
  words.AddTail("ST");
  words.AddTail("MARY");
  const FAerodromeNameKey fromWords(words);
  EXPECT_EQ(fromWords.GetKey(), "saint mary");
  EXPECT_EQ(fromWords.GetSourceText(), "ST MARY");
}

}  // namespace
