// The 24-byte fix record as a flight stores it, and fixes read back from it.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "flight/fix_cursor.h"
#include "flight/fix_record.h"
#include "flight/test_flights.h"
#include "foundation/rounded_division.h"

namespace {

// Copies the bytes out, so the field's address need not be aligned for a LONG.
LONG Long(const BYTE* record, int offset) {
  LONG value;
  std::memcpy(&value, record + offset, 4);
  return value;
}

SHORT Altitude(const BYTE* record) {
  SHORT value;
  std::memcpy(&value, record + kFixAltitude, 2);
  return value;
}

// The record's rounding is the system's: half away from zero, saturated, 0 for NaN.
TEST(FixFieldRounding, GivesTheSystemsRoundingForEveryValue) {
  // The value just below 0.5 is expected to give 1: adding 0.5 to it in double arithmetic already
  // yields 1.0. The cases near 2147483647 hold both edges of the range, where -2147483647.5 still
  // rounds to INT_MIN but -2147483647.4 does not.
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    LONG rounded;
  } kCases[] = {{0.0, 0},           {-0.0, 0},          {0.49999999999999994, 1}, {-0.49999999999999994, -1},
                {0.5, 1},           {-0.5, -1},         {2.5, 3},                 {-2.5, -3},
                {1.4999999, 1},     {-1.4999999, -1},   {3135000.4, 3135000},     {-2147483647.0, -2147483647},
                {2147483646.5, INT_MAX}, {2147483647.4, INT_MAX}, {-2147483647.5, INT_MIN}, {-2147483647.4, -2147483647}, {1e300, INT_MAX}, {-1e300, INT_MIN},
                {kInf, INT_MAX},    {-kInf, INT_MIN},   {std::nan(""), 0}};
  for (const auto& c : kCases) {
    // The literal result is checked first and the reference function second, so a change made to
    // both alike would still show.
    EXPECT_EQ(RoundFixField(c.value), c.rounded) << c.value;
    EXPECT_EQ(RoundFixField(c.value), RoundToNearestInt(c.value)) << c.value;
  }
  // Every quarter step around zero and a million values spread over and past the int range.
  for (int quarter = -4000; quarter <= 4000; ++quarter)
    ASSERT_EQ(RoundFixField(quarter / 4.0), RoundToNearestInt(quarter / 4.0)) << quarter / 4.0;
  // A fixed seed gives the same sequence in each run, so a failing value can be found again.
  std::mt19937_64 random(151);
  std::uniform_real_distribution<double> spread(-3e9, 3e9);
  for (int i = 0; i < 1000000; ++i) {
    // Dividing by 1 up to 1e9 in turn covers all magnitudes: the undivided values reach 3e9 and
    // saturate, the smallest stay within 3 of zero.
    const double value = spread(random) / std::pow(10.0, static_cast<double>(i % 10));
    ASSERT_EQ(RoundFixField(value), RoundToNearestInt(value)) << value;
  }
}

TEST_F(FlightTest, FixRecordsRoundHalfAwayFromZeroAndClampTheAltitude) {
  CFlight flight;
  struct Case {
    double latitude, longitude, altitude;
    LONG storedLatitude, storedLongitude;
    SHORT storedAltitude;
  };
  // Degrees are stored times 60000, so 52.25 becomes 3135000 and -1.5 becomes -90000. In the last
  // case 1/120000 of a degree is half a unit and rounds away from zero to 1 or -1. Altitudes of
  // 40000 and -40000 stop at the int16 limits.
  for (const Case& c : {Case{52.25, -1.5, -12.5, 3135000, -90000, -13}, Case{-33.5, 151.25, 12.5, -2010000, 9075000, 13},
                        Case{0, 0, 40000, 0, 0, 32767}, Case{0, 0, -40000, 0, 0, -32768},
                        Case{1.0 / 120000, -1.0 / 120000, 32767.4, 1, -1, 32767}}) {
    FFlightFix fix(&flight, FGeoPoint(c.latitude, c.longitude), c.altitude, FTime::FromSeconds(3600));
    BYTE record[kFixRecordLength];
    // The filler makes a byte that WriteRecord leaves untouched visible in the checks below.
    std::memset(record, 0xAB, sizeof record);
    EXPECT_EQ(fix.WriteRecord(record), record + kFixRecordLength);
    EXPECT_EQ(Long(record, kFixLatitude), c.storedLatitude) << c.latitude;
    EXPECT_EQ(Long(record, kFixLongitude), c.storedLongitude) << c.longitude;
    EXPECT_EQ(Altitude(record), c.storedAltitude) << c.altitude;
    EXPECT_EQ(Long(record, kFixTime), 3600);
    // Grid coordinates never computed: the undefined coordinate rounded.
    EXPECT_EQ(Long(record, kFixEasting), -2147483647);
    EXPECT_EQ(Long(record, kFixNorthing), -2147483647);
    // The last two bytes must be written as zero, not left at the filler.
    EXPECT_EQ(record[22], 0);
    EXPECT_EQ(record[23], 0);
  }
}

TEST_F(FlightTest, StoredFixesReadBackThroughCursorsAndRecords) {
  CFlight flight;
  // The time lies ten seconds into the following day, and 1234.4 loses its fraction when stored.
  auto fix = MakeFix(flight, 86400 + 10, 1234.4, 52.25, -1.5);
  // Both coordinates end in a half, so 412345.5 must be stored as 412346 and -99.5 as -100.
  fix->SetGridPoint(FGridPoint(412345.5, -99.5));
  ASSERT_TRUE(flight.AddFix(std::move(fix)).stored);
  // Blocks count their records from 0 and cursors from 1, so this is the record that cursor
  // position 1 reads below.
  const BYTE* record = flight.GetFirstBlock()->AddressRecord(0);
  EXPECT_EQ(Long(record, kFixEasting), 412346);
  EXPECT_EQ(Long(record, kFixNorthing), -100);

  // The cursor is a temporary that is gone after this line, so the fix must hold its own copy of
  // the values.
  const FFlightFix read(FFixCursor(&flight, 1));
  EXPECT_EQ(read.GetRecordNumber(), 1);
  EXPECT_EQ(read.GetFlight(), &flight);
  EXPECT_DOUBLE_EQ(read.GetPosition().GetLatitude(), 52.25);
  EXPECT_DOUBLE_EQ(read.GetPosition().GetLongitude(), -1.5);
  EXPECT_EQ(read.GetGridPoint().GetX(), 412346);
  EXPECT_EQ(read.GetFixTime().GetSeconds(), 86410);
  // Set after the fix was read, which shows that the offset is looked up at each call: 1234 - 34 =
  // 1200.
  flight.SetAltitudeOffset(-34);
  EXPECT_DOUBLE_EQ(read.GetAltitude(0), 1234);
  EXPECT_DOUBLE_EQ(read.GetAltitude(kAltitudeWithOffset), 1200);
  EXPECT_DOUBLE_EQ(read.GetAltitude(kAltitudeWithOffset | kAltitudeInFeet), 1200 * 3.2808);
  EXPECT_EQ(read.GetTime(kFixColumnTime).GetSeconds(), 86410);
  // A column that holds no time answers with an undefined one.
  EXPECT_FALSE(read.GetTime(kFixColumnPosition).IsDefined());
  EXPECT_EQ(read.GetString(kFixColumnPosition), FGeoPoint(52.25, -1.5).Format());
  std::unique_ptr<FDecimal> height(read.GetDecimal(kFixColumnAltitude));
  ASSERT_NE(height, nullptr);
  EXPECT_DOUBLE_EQ(height->GetValue(), 1200);

  std::unique_ptr<FRecord> made(flight.MakeCurrentRecord(0));
  EXPECT_EQ(made, nullptr);  // the table's own cursor stands nowhere
  // Moves the flight's own cursor; the separate cursor used above did not affect it.
  ASSERT_TRUE(flight.GoToRecord(1));
  std::unique_ptr<FRecord> current(flight.MakeCurrentRecord(0));
  ASSERT_NE(current, nullptr);
  EXPECT_TRUE(static_cast<FFlightFix*>(current.get())->IsSameFix(read));

  // Position 0 lies before the first record, so nothing is read and the altitude keeps its unread
  // value, whereas the null raw record below gives 0.
  const FFlightFix nowhere(FFixCursor(&flight, 0));
  EXPECT_EQ(nowhere.GetAltitude(0), -2147483648.0);
  EXPECT_TRUE(nowhere.IsTimeUndefined());
  EXPECT_TRUE(nowhere.GetPosition().IsUndefined());
  EXPECT_EQ(FFlightFix(&flight, nullptr).GetAltitude(0), 0);
}

}  // namespace
