/*
 * Checks coordinate reading and writing through tables of cases, then the letters, points and
 * format lists built on them. The parse rows go in as text plus format code and come out as error,
 * kept text and value. The format rows take one value through each written form. The format codes
 * are sums of the bits that the parser tests, so a row exercises one combination of sense
 * position, separators and minutes style.
 */
#include "geo/geo_coordinate.h"

#include <gtest/gtest.h>

#include "foundation/test_block_files.h"
#include "geo/geo_formats.h"
#include "geo/geo_point.h"

namespace {

// The format is a sum of bits: 1 degrees family, 2 decimal degrees, 4 sense letter last, 8 white
// space between fields, 16 decimal minutes, 64 minutes field taken as it stands. So 29 is 1 + 4 +
// 8 + 16, and a code without bit 1, such as 2, is read as radians.
struct ParseCase {
  const char* text;
  int format;
  // Selects the parser, and with it the letters accepted and the width of fixed degrees: two
  // digits for latitude, three for longitude.
  bool latitude;
  double value;  // ignored when an error is expected
  // 0 when the text must be accepted; otherwise 9082 for the sense letter, 9083 degrees, 9084
  // minutes, 9085 seconds.
  UINT error;
};

// The parser checks the sense letter first, then degrees, minutes and seconds, and last the sum
// against 90 or 180. A row with an error therefore needs all earlier fields valid: "N90 0.5"
// passes each field and fails only on the sum.
TEST(GeoCoordinate, ParsesEveryLayout) {
  // The radian row depends on this constant agreeing with the parser's own: at 0.5 radians a
  // difference of 2e-10 between them would already exceed the tolerance of 1e-9.
  const double pi = 3.1415926535;
  for (const ParseCase& c : {
           // The last letter is the sense, and "523015" is cut into 52, 30 and 15, giving
           // 52.504166... degrees.
           ParseCase{"523015N", 5, true, 52 + 30 / 60.0 + 15 / 3600.0, 0},
           ParseCase{"523015X", 5, true, 0, 9082},
           ParseCase{"913000N", 5, true, 0, 9083},
           ParseCase{"526000N", 5, true, 0, 9084},
           ParseCase{"523061N", 5, true, 0, 9085},
           ParseCase{"N52 30.5", 25, true, 52 + 30.5 / 60, 0},
           ParseCase{"S52 30.5", 25, true, -(52 + 30.5 / 60), 0},
           ParseCase{"0.5", 2, true, 0.5 * 180 / pi, 0},
           ParseCase{"-1.25", 3, false, -1.25, 0},
           // A value past the range of a double is no coordinate; a finite one stays as read.
           ParseCase{"1e308", 2, true, 0, 9083},
           ParseCase{"1e309", 3, false, 0, 9083},
           ParseCase{"-1e309", 3, true, 0, 9083},
           ParseCase{"1e300", 3, false, 1e300, 0},
           ParseCase{"", 2, true, 0, 0},
           ParseCase{"", 3, false, 0, 0},
           ParseCase{"", 5, true, 0, 9082},
           // Limits: 90 and 180 whole degrees; seconds may be 60, minutes may not.
           ParseCase{"900000N", 5, true, 90, 0},
           ParseCase{"N90 0.5", 25, true, 0, 9083},
           ParseCase{"E180 0", 25, false, 180, 0},
           ParseCase{"E181 0", 25, false, 0, 9083},
           ParseCase{"525960N", 5, true, 53, 0},
           ParseCase{"N52 60", 25, true, 0, 9084},
           // Five digits give 53 degrees, 0 minutes and a one-digit seconds field.
           ParseCase{"53000N", 5, true, 53, 0},
           ParseCase{"053000N", 5, true, 5.5, 0},
           ParseCase{"52 30.500 n", 29, true, 52 + 30.5 / 60, 0},
           ParseCase{"001 15.000 W", 29, false, -1.25, 0},
           ParseCase{"52 30.500 E", 29, true, 0, 9082},
           // Two blanks: the minutes field is empty and the next one is read as seconds.
           ParseCase{"N52  30", 25, true, 52 + 30 / 3600.0, 0},
           // Fixed decimal minutes, the point implied or kept.
           ParseCase{"5230500N", 21, true, 52 + 30.5 / 60, 0},
           ParseCase{"5230N", 21, true, 52.5, 0},
           ParseCase{"52305.5N", 21, true, 52 + 305.5 / 60, 9084},
           ParseCase{"N5230.500", 81, true, 52 + 30.5 / 60, 0},
           ParseCase{"W00130.000", 81, false, -1.5, 0},
           ParseCase{"N5a3000", 1, true, 0, 9083},
           ParseCase{"N52x000", 1, true, 0, 9084},
       }) {
    const FGeoCoordinate coordinate =
        c.latitude ? FGeoCoordinate::ParseLatitude(c.text, c.format) : FGeoCoordinate::ParseLongitude(c.text, c.format);
    EXPECT_EQ(coordinate.GetError(), c.error) << c.text << " " << c.format;
    // The text is kept exactly as given, before trimming and upper-casing, and also when parsing
    // fails: "52 30.500 n" must come back with its small letter.
    EXPECT_EQ(coordinate.GetText(), c.text);
    // After an error nothing of a partial result may remain: the value is the undefined number,
    // the positive letter is cleared and the text form is the plain number.
    if (c.error) {
      EXPECT_EQ(coordinate.GetValue(), -2147483647.0) << c.text;
      EXPECT_EQ(coordinate.GetPositiveLetter(), '\0');
      EXPECT_EQ(coordinate.Format(), "-2147483647.0");
    } else {
      // The tolerance is absolute, about a tenth of a millimetre on the ground. For the 1e300 row
      // it amounts to exact equality, since neighbouring doubles there lie much further apart.
      EXPECT_NEAR(coordinate.GetValue(), c.value, 1e-9) << c.text << " " << c.format;
    }
  }
}

TEST(GeoCoordinate, FormatsAndCarries) {
  struct Case {
    char axis;
    double value;
    const char* format;
    // Whole minutes are cut, not rounded, once the thousandths have carried: 15.500 gives 15,
    // while 52.9999999 still gives 53 degrees 0 minutes.
    const char* wholeMinutes;
    const char* spaced;
    const char* colon;
    const char* packed;
    const char* dmsFixed;
    const char* dmsColons;
  };
  for (const Case& c : {
           Case{'N', 52.504166666666, "N52°30.250'", "N52°30'", "52 30.250 N", "52:30.250N", "5230.250N", "523015N", "52:30:15 N"},
           Case{'E', -1.258333333333, "W1°15.500'", "W1°15'", "001 15.500 W", "001:15.500W", "00115.500W", "0011530W",
                "001:15:30 W"},
           Case{'N', 0.0, "N0°00.000'", "N0°00'", "00 00.000 N", "00:00.000N", "0000.000N", "000000N", "00:00:00 N"},
           Case{'E', 0.0, "E0°00.000'", "E0°00'", "000 00.000 E", "000:00.000E", "00000.000E", "0000000E", "000:00:00 E"},
           Case{'N', -0.0000001, "S0°00.000'", "S0°00'", "00 00.000 S", "00:00.000S", "0000.000S", "000000S", "00:00:00 S"},
           Case{'N', 52.9999999, "N53°00.000'", "N53°00'", "53 00.000 N", "53:00.000N", "5300.000N", "530000N", "53:00:00 N"},
           Case{'E', 179.9999999, "E180°00.000'", "E180°00'", "180 00.000 E", "180:00.000E", "18000.000E", "1800000E", "180:00:00 E"},
       }) {
    const FGeoCoordinate coordinate(c.axis, c.value);
    EXPECT_EQ(coordinate.Format(), c.format) << c.value;
    EXPECT_EQ(coordinate.FormatWholeMinutes(), c.wholeMinutes) << c.value;
    EXPECT_EQ(coordinate.FormatAs(29), c.spaced) << c.value;
    EXPECT_EQ(coordinate.FormatAs(117), c.colon) << c.value;
    EXPECT_EQ(coordinate.FormatAs(149), c.packed) << c.value;
    // Code 5 has no decimal minutes bit, yet it is expected to give the same text as Format; the
    // fixed seconds form comes from FormatDMSFixed.
    EXPECT_EQ(coordinate.FormatAs(5), c.format) << c.value;
    EXPECT_EQ(coordinate.FormatDMSFixed(), c.dmsFixed) << c.value;
    EXPECT_EQ(coordinate.FormatDMSColons(), c.dmsColons) << c.value;
  }
  // The limit for writing is 180 on the 'N' axis as well, unlike the 90 applied when a latitude is
  // parsed.
  EXPECT_EQ(FGeoCoordinate('N', 180.5).Format(), "180.5");
  // Undefined or out of range, the export forms give the plain number too, never a place.
  for (const double value : {kUndefinedDecCoordinate, 180.5, -200.0}) {
    const FGeoCoordinate coordinate('N', value);
    const CString plain = coordinate.Format();
    for (const CString& text : {coordinate.FormatAs(29), coordinate.FormatAs(117), coordinate.FormatAs(149),
                                coordinate.FormatDMSFixed(), coordinate.FormatDMSColons()})
      EXPECT_EQ(text, plain) << value;
  }
  EXPECT_EQ(FGeoCoordinate('E', kUndefinedDecCoordinate).FormatAs(149), "-2147483647.0");
  EXPECT_EQ(FGeoPoint().FormatDMSColons(), "-2147483647.0 -2147483647.0");
  // Exactly 180 is still in range and gives four parts: letter, degrees, minutes and thousandths
  // of a minute. Past the limit the list is empty, so check the count before reading a part.
  EXPECT_EQ(FGeoCoordinate('N', -180).GetDegreesMinutes().GetCount(), 4);
  EXPECT_EQ(FGeoCoordinate('N', 180.5).GetDegreesMinutesSeconds().GetCount(), 0);
  // The minutes are 15.499998, which round to 15 and 500 thousandths.
  const FIntegerList parts = FGeoCoordinate('E', -1.2583333).GetDegreesMinutes();
  EXPECT_EQ(parts.GetValueAt(0), 'W');
  EXPECT_EQ(parts.GetValueAt(1), 1);
  EXPECT_EQ(parts.GetValueAt(2), 15);
  EXPECT_EQ(parts.GetValueAt(3), 500);
}

TEST(GeoCoordinate, AxisLetters) {
  StartedRun started;
  EXPECT_EQ(FGeoCoordinate('E', 1).GetNegativeLetter(), 'W');
  EXPECT_EQ(FGeoCoordinate('N', 1).GetNegativeLetter(), 'S');
  // No message may be waiting here, so the one found below can only come from the 'X' axis.
  EXPECT_TRUE(BoxTexts().empty());
  // An unknown axis letter is reported but still yields a usable object with the latitude letters,
  // hence 'S' for a negative value.
  const FGeoCoordinate odd('X', -2);
  EXPECT_EQ(odd.GetSenseLetter(), 'S');
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"E0501  Logic error detected at: 'GeoCord:Cstr:E001'"}));
  FGeoCoordinate copy('N', 0);
  // "x" becomes 'X', neither N nor S, so parsing fails; the copy must take over the error and the
  // original text along with the value.
  copy.CopyFrom(FGeoCoordinate::ParseLatitude("x", 5));
  EXPECT_EQ(copy.GetError(), 9082u);
  EXPECT_EQ(copy.GetText(), "x");
}

// Latitude comes first both in the constructor and in the texts. The forms differ in the
// separator: two blanks for Format and FormatWholeMinutes, a comma for the pair, one blank for the
// others.
TEST(GeoPoint, TextForms) {
  const FGeoPoint point(52.504166666666, -1.258333333333);
  EXPECT_EQ(point.Format(), "N52°30.250'  W1°15.500'");
  EXPECT_EQ(point.FormatWholeMinutes(), "N52°30'  W1°15'");
  EXPECT_EQ(point.FormatDMSPair(), "523015N,0011530W");
  EXPECT_EQ(point.FormatDMSSpaced(), "523015N 0011530W");
  EXPECT_EQ(point.FormatDMSColons(), "52:30:15 N 001:15:30 W");
  EXPECT_EQ(FGeoPoint().Format(), "-2147483647.0  -2147483647.0");
}

TEST(GeoFormats, SelectableFormatsAndDatums) {
  StartedRun started;
  const FGeoFormats formats;
  EXPECT_EQ(formats.GetDefinition(29), "dd mm.mmm N|S ddd mm.mmm E|W,[dec mins - spaced]");
  EXPECT_EQ(formats.GetDefinitionKey(81), "N|Sddmm.mmm E|Wdddmm.mmm");
  // Field 0 is the pattern before the comma and field 1 the bracketed description after it.
  EXPECT_EQ(formats.GetDefinitionField(2, 1), "[lat/long radians]");
  EXPECT_EQ(formats.FindIdByField("ddmmssN|S dddmmssE|W", 0), 5);
  const FDatumList datums;
  ASSERT_EQ(datums.GetCount(), 2);
  // Datums keep their list order, which is not the order of their identifiers: 100 stands before
  // 32.
  EXPECT_EQ(datums.GetIdAt(0), 100);
  EXPECT_EQ(datums.GetNameById(100), "WGS84");
  EXPECT_EQ(datums.GetIdAt(1), 32);
  EXPECT_EQ(datums.GetNameById(32), "OSGB36");
}

}  // namespace
