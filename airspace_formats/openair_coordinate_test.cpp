/*
 * Checks that the coordinate reader's quick path for plain degrees, minutes and seconds gives the
 * same error and value as the general parser it bypasses. One test sweeps whole-number coordinates
 * across the limits, the other feeds forms that the quick path mostly has to hand on.
 */
#include "airspace_formats/openair_coordinate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// What the general reader gives the number and sense words, without any shortcut.
FGeoCoordinate GeneralRead(const CString& number, const CString& sense, bool latitude) {
  // The carrying of 60 minutes into the degrees is left out here, so inputs with such minutes
  // would differ and do not belong in these tests.
  const CString text = OpenAirCoordinateText(number) + sense;
  return latitude ? FGeoCoordinate::ParseLatitude(text, 1 | 4 | 8) : FGeoCoordinate::ParseLongitude(text, 1 | 4 | 8);
}

void ExpectSameAsGeneral(const CString& number, const CString& sense, bool latitude) {
  const FGeoCoordinate read = ReadOpenAirCoordinate(number, sense, latitude);
  const FGeoCoordinate general = GeneralRead(number, sense, latitude);
  EXPECT_EQ(read.GetError(), general.GetError()) << number << " " << sense;
  // Bit for bit: a zone's points are compared and stored as read.
  const double a = read.GetValue(), b = general.GetValue();
  // Comparing bytes also tells -0.0 from 0.0, which == takes as equal; "0:00:0" with S or W puts
  // this to the test.
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << number << " " << sense << ": " << a << " against " << b;
}

TEST(OpenAirCoordinate, WholeDegreesMinutesSecondsReadAsTheGeneralReaderReadsThem) {
  // The degrees cluster around 0, 90 and 180: as a latitude 90:00:0 is just within the limit and
  // 90:00:3 just beyond it.
  for (int degrees : {0, 1, 9, 45, 89, 90, 91, 179, 180, 181})
    for (int minutes = 0; minutes <= 59; minutes += 1)
      for (int seconds = 0; seconds <= 60; seconds += 3) {
        const std::string number =
            std::to_string(degrees) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes) + ":" + std::to_string(seconds);
        for (const char* sense : {"N", "S", "n", "s"}) ExpectSameAsGeneral(number.c_str(), sense, true);
        for (const char* sense : {"E", "W", "e", "w"}) ExpectSameAsGeneral(number.c_str(), sense, false);
      }
}

// Minutes of 60, which the reader carries into the degrees, are the import tests'.
TEST(OpenAirCoordinate, OtherFormsAndRefusalsAreTheGeneralReaders) {
  struct Case {
    const char* number;
    const char* sense;
    bool latitude;
  };
  // Several look regular but fail a single check: "0052" has four degree digits, and "90:00:01"
  // passes field by field yet exceeds 90 in sum.
  const Case cases[] = {
      {"52:10:30", "E", true},     {"52:10:30", "W", false},  {"52:10:30", "", true},    {"52:10:30", "NE", true},
      {"52:10:30.5", "N", true},   {"52:10", "N", true},      {"52:10:", "N", true},     {"52::30", "N", true},
      {":10:30", "N", true},       {"052:10:30", "N", true},  {"0052:10:30", "E", false}, {"52:100:30", "N", true},
      {"52:10:300", "N", true},    {"52:10:30:4", "N", true}, {"90:00:01", "N", true},   {"180:00:01", "E", false},
      {"50:61:00", "N", true},     {"50:59:61", "N", true},
      {"521030", "N", true},       {"0012030", "E", false},   {"5210.5", "N", true},     {"52 10 30", "N", true},
      {"+52:10:30", "N", true},    {"52:1a:30", "N", true},   {"", "N", true},           {"52:10:30", "\xC3\x91", true},
  };
  for (const Case& c : cases) ExpectSameAsGeneral(c.number, c.sense, c.latitude);
}

}  // namespace
