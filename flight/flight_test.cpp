// The flight: appending fixes in time order (midnight, duplicates, backward steps) with explicit
// ownership of refused fixes, record blocks and bounds, the empty flight, its paths, the
// question about unsaved changes and the datum of the positions.
#include <fstream>

#include "analysis/engine_noise.h"
#include "flight/fix_cursor.h"
#include "flight/flight_block.h"
#include "flight/flight_range.h"
#include "flight/test_flights.h"
#include "foundation/profile_map.h"
#include "platform/win/command_ids.h"
#include "tasks/task.h"

namespace {

using platform::testing::ShownMessageBoxes;

// Record numbers count from 1: after three stored fixes, number 3 is the last of them.
LONG StoredSeconds(CFlight& flight, LONG number) { return FFixCursor(&flight, number).GetTime().GetSeconds(); }

// Times go in as seconds of the day and are stored on a scale that runs on past midnight, so 5
// after 86398 is kept as 86400 + 5 = 86405. A later time is judged against that stored value, not
// against the raw one.
TEST_F(FlightTest, FixesPassMidnightAndRepeatedOrShortBackwardTimesAreRefused) {
  CFlight flight;
  for (LONG seconds : {86390, 86398, 5}) EXPECT_TRUE(flight.AddFix(MakeFix(flight, seconds)).stored);
  EXPECT_EQ(StoredSeconds(flight, 3), 86405);

  struct Case {
    LONG seconds;  // as the recorder gives it
    // The message id the refused fix must carry, 0 where that kind of message is not set.
    LONG duplicate;
    LONG sequence;
  };
  // The last fix is at 86405 (00:00:05 after midnight).
  // 23:00 after 00:00:05 is a step back over the midnight passed, not 23 hours later.
  for (const Case& c : {Case{86405 - 20, 0, 10367}, Case{86405 - 30, 0, 10367}, Case{86405, 10366, 0},
                        Case{82800, 0, 10367}}) {
    // A refused fix comes back in rejected instead of vanishing, so that its messages and its
    // flight can still be read.
    CFlight::AddResult result = flight.AddFix(MakeFix(flight, c.seconds));
    EXPECT_FALSE(result.stored) << c.seconds;
    // An assertion that ends the test, since the lines below go through the pointer.
    ASSERT_NE(result.rejected, nullptr) << c.seconds;
    EXPECT_EQ(result.rejected->GetDuplicateMessage(), c.duplicate);
    EXPECT_EQ(result.rejected->GetSequenceMessage(), c.sequence);
    EXPECT_EQ(result.rejected->GetFlight(), &flight);
  }
  // The four refusals left the three stored records alone.
  EXPECT_EQ(flight.CountRecords(), 3);
  // After midnight a repeated or short backward time is refused too, never stored days later.
  for (LONG seconds : {5, 1}) EXPECT_NE(flight.AddFix(MakeFix(flight, seconds)).rejected, nullptr) << seconds;
  // 9 becomes 86409, four seconds after the last stored fix, so the refusals in between have not
  // moved the time that the next fix is compared with.
  EXPECT_TRUE(flight.AddFix(MakeFix(flight, 9)).stored);
  EXPECT_EQ(StoredSeconds(flight, 4), 86409);

  // A clock stepping back by more than 30 s within the day is refused too and moves no later fix.
  CFlight other;
  for (LONG seconds : {36000, 36040}) ASSERT_TRUE(other.AddFix(MakeFix(other, seconds)).stored);
  // 40 seconds back at ten in the morning: no midnight is near, so this is a sequence error and
  // not a new day.
  CFlight::AddResult back = other.AddFix(MakeFix(other, 36000));
  ASSERT_NE(back.rejected, nullptr);
  EXPECT_EQ(back.rejected->GetSequenceMessage(), 10367);
  // Had the step back been taken for midnight, 36041 would be stored as 122441 and the fixes after
  // it a day late as well. The times are expected back unchanged.
  for (LONG seconds : {36041, 36042, 39600}) EXPECT_TRUE(other.AddFix(MakeFix(other, seconds)).stored) << seconds;
  ASSERT_EQ(other.CountRecords(), 5);
  EXPECT_EQ(StoredSeconds(other, 3), 36041);
  EXPECT_EQ(StoredSeconds(other, 5), 39600);

  // Midnight is passed only from 22:00 or later to before 02:00.
  struct Step {
    LONG last;
    LONG next;
    LONG stored;  // 0: refused
  };
  // The limits are tried a second to each side. 79200 (22:00:00) to 7199 (01:59:59) passes
  // midnight and gives 93599, while starting at 79199 or arriving at 7200 does not. 86399 to 86340
  // is 59 seconds back within the same late hour, and 50000 to 3600 starts in the afternoon.
  for (const Step& s : {Step{79200, 7199, 7199 + 86400}, Step{86399, 0, 86400}, Step{79199, 7199, 0},
                        Step{79200, 7200, 0}, Step{86399, 86340, 0}, Step{50000, 3600, 0}}) {
    CFlight day;
    ASSERT_TRUE(day.AddFix(MakeFix(day, s.last)).stored);
    CFlight::AddResult result = day.AddFix(MakeFix(day, s.next));
    // stored is 0 for a refused fix, so both sides are reduced to yes or no before they are
    // compared.
    EXPECT_EQ(result.stored != 0, s.stored != 0) << s.last << " " << s.next;
    if (s.stored) {
      EXPECT_EQ(StoredSeconds(day, 2), s.stored) << s.last << " " << s.next;
    } else if (result.rejected) {
      // The pointer is tested first because a failed expectation above does not stop the loop, and
      // a fix stored by mistake leaves nothing to look at.
      EXPECT_EQ(result.rejected->GetSequenceMessage(), 10367) << s.last << " " << s.next;
    }
  }
  EXPECT_TRUE(other.GetModifiedFlags() & kModifiedFixData);
}

// Under AddressSanitizer: a fix is freed exactly once, whoever ends up owning it.
TEST_F(FlightTest, OnlyRefusedFixesComeBackToTheCaller) {
  CFlight flight;
  int stored = 0;
  int refused = 0;
  // In turn: 86100 and 86104 are stored, 86104 is a repeat, 86091 is 13 seconds back, 86109 is
  // stored and then repeated, 30 and 40 become 86430 and 86440, and 35 falls behind 40.
  for (LONG seconds : {86100, 86104, 86104, 86091, 86109, 86109, 30, 40, 35}) {
    // Times divisible by three bring the noise value 7, the others -1. The stored fixes 86104 and
    // 40 bring -1 and are not among the three values counted below.
    CFlight::AddResult result = flight.AddFix(MakeFix(flight, seconds), seconds % 3 == 0 ? 7 : -1);
    // Exactly one of the two is set: a fix is either kept by the flight or handed back.
    EXPECT_NE(result.stored != 0, result.rejected != nullptr) << seconds;
    stored += result.stored ? 1 : 0;
    refused += result.rejected ? 1 : 0;
  }
  EXPECT_EQ(stored, 5);  // 86100, 86104, 86109, 30 and 40 (a day later)
  EXPECT_EQ(refused, 4);
  EXPECT_EQ(flight.CountRecords(), 5);
  EXPECT_EQ(StoredSeconds(flight, 4), 30 + 86400);
  ASSERT_NE(flight.GetEngineNoise(), nullptr);
  EXPECT_EQ(flight.GetEngineNoise()->GetCount(), 3);  // 86100, 86109, 30; 86091 and the second 86109 were refused
  // A null fix is reported as stored, with nothing to hand back, yet adds no record.
  CFlight::AddResult none = flight.AddFix(nullptr);
  EXPECT_TRUE(none.stored);
  EXPECT_EQ(flight.CountRecords(), 5);
}

TEST_F(FlightTest, TheHundredAndSeventyFirstFixOpensASecondBlockWithItsOwnBounds) {
  CFlight flight;
  // Each fix moves one unit right and one down, so every edge of the bounds belongs to a known
  // fix: the last, i = 170, lies at 1170, 1830.
  for (LONG i = 0; i < 171; ++i) ASSERT_TRUE(flight.AddFix(MakeGridFix(flight, i, 1000 + i, 2000 - i)).stored);
  ASSERT_EQ(flight.GetBlockCount(), 2);
  EXPECT_EQ(flight.GetBlockAt(0)->GetCount(), 170);
  const auto* second = static_cast<const FFlightBlock*>(flight.GetBlockAt(1));
  // The second block holds one fix, so its left and right edges coincide. A left edge of 1000
  // would mean that the first block's bounds had leaked into it.
  EXPECT_EQ(second->GetGridRect().Left(), 1170);
  EXPECT_EQ(second->GetGridRect().Right(), 1170);
  EXPECT_EQ(second->GetEndTime().GetSeconds(), 170);
  // The flight's bounds join those of both blocks: left and top come from the first fix, right and
  // bottom from the one in the second block.
  flight.ComputeBounds();
  EXPECT_EQ(flight.GetBoundingGridRect().Left(), 1000);
  EXPECT_EQ(flight.GetBoundingGridRect().Right(), 1170);
  EXPECT_EQ(flight.GetBoundingGridRect().Top(), 2000);
  EXPECT_EQ(flight.GetBoundingGridRect().Bottom(), 1830);
  EXPECT_DOUBLE_EQ(flight.GetBoundingGeoRect().GetFirstCorner().GetLatitude(), 52);
}

TEST_F(FlightTest, ABlockBoundsItsFixesAndLeavesOutAnUnprojectedGrid) {
  CFlight flight;
  // Without fixes the bounds are undefined, not a rectangle or range at zero, which could pass for
  // a real place or height.
  const FFlightBlock empty(&flight, nullptr, -1);
  EXPECT_TRUE(empty.GetGeoRect().IsUndefined());
  EXPECT_TRUE(empty.GetGridRect().IsUndefined());
  EXPECT_TRUE(empty.GetAltitudeRange(0).IsUndefined());

  // Imported fixes: no grid point. The first fix alone is both ends of every bound.
  ASSERT_TRUE(flight.AddFix(MakeFix(flight, 10, -12.6, 52.5, -1.25)).stored);
  // The pointer stays useful for the whole test: three fixes are far below the 170 a block takes,
  // so the later ones land in this block too.
  auto* block = static_cast<FFlightBlock*>(flight.GetBlockAt(0));
  // The first corner is north-west and the second south-east. The rectangles are fetched anew at
  // each call, since the bounds move with every fix added.
  const auto check = [&](double west, double east, double south, double north, LONG low, LONG high) {
    const FGeoRect geo = block->GetGeoRect();
    EXPECT_DOUBLE_EQ(geo.GetFirstCorner().GetLatitude(), north);
    EXPECT_DOUBLE_EQ(geo.GetFirstCorner().GetLongitude(), west);
    EXPECT_DOUBLE_EQ(geo.GetSecondCorner().GetLatitude(), south);
    EXPECT_DOUBLE_EQ(geo.GetSecondCorner().GetLongitude(), east);
    EXPECT_TRUE(block->GetGridRect().IsUndefined());
    EXPECT_EQ(block->GetAltitudeRange(0).GetLowAltitude(), low);
    EXPECT_EQ(block->GetAltitudeRange(0).GetHighAltitude(), high);
  };
  check(-1.25, -1.25, 52.5, 52.5, -13, -13);
  ASSERT_TRUE(flight.AddFix(MakeFix(flight, 20, 40000, 51.75, 2)).stored);  // clamped to 32767
  ASSERT_TRUE(flight.AddFix(MakeFix(flight, 30, 310.5, 53, -3)).stored);
  check(-3, 2, 51.75, 53, -13, 32767);
  // Bounds kept up fix by fix and bounds worked out again from the stored records must agree,
  // including the rounded and the clamped altitude.
  block->ComputeBounds();  // from the records: the same
  check(-3, 2, 51.75, 53, -13, 32767);
}

TEST_F(FlightTest, AFlightWithoutFixesHasNoRangeAndTheLowestAltitude) {
  CFlight flight("/data/Flights/Day1.fli");
  // The range of fixes names no flight while there are none, unlike the summary's range below,
  // which names its flight from the start.
  const FFlightRange range = flight.GetFixRange();
  EXPECT_TRUE(range.IsEmpty());
  EXPECT_EQ(range.GetFlight(), nullptr);
  // The least 16-bit value, so that any stored altitude is at least as high.
  EXPECT_EQ(flight.GetMaximumAltitude(0), -32768);
  EXPECT_EQ(flight.GetFlightRange().GetFlight(), &flight);  // the summary's range, as made
  EXPECT_EQ(flight.GetFlightRange().GetLow(), 1u);
  EXPECT_EQ(flight.GetFlightRange().GetHigh(), 1u);

  EXPECT_EQ(flight.GetFilePath(), "/data/Flights/Day1.fli");
  flight.SetAudit(kAuditImported, "10:00:00 01/06/2016", "/data/Import/Day1.IGC", "2.3.0");
  ASSERT_TRUE(flight.AddFix(MakeFix(flight, 100, 612.4)).stored);
  ASSERT_TRUE(flight.AddFix(MakeFix(flight, 104, 640)).stored);
  // With the import noted and fixes added, the flight goes by the path it was imported from. File
  // name and title follow that path.
  EXPECT_EQ(flight.GetFilePath(), "/data/Import/Day1.IGC");
  EXPECT_EQ(flight.GetFileName(), "Day1.IGC");
  EXPECT_EQ(flight.GetFileTitle(), "Day1");
  EXPECT_EQ(flight.GetFixRange().GetHigh(), 2u);
  EXPECT_EQ(flight.GetFixRange().GetFlight(), &flight);
  flight.SetAltitudeOffset(10);
  // The highest fix, 640, plus the offset of 10.
  EXPECT_DOUBLE_EQ(flight.GetMaximumAltitude(kAltitudeWithOffset), 650);
  // Clearing the modified flags is enough to bring back the flight's own path.
  flight.ClearModified();
  EXPECT_EQ(flight.GetFilePath(), "/data/Flights/Day1.fli");
}

TEST_F(FlightTest, OnlyChangesBeyondTheFixesAreDescribed) {
  CFlight flight("/data/Flights/Day1.fli");
  // Changed fixes alone give an empty text, so a caller cannot take an empty description to mean
  // an unmodified flight.
  flight.SetModified(kModifiedFixData);
  EXPECT_EQ(flight.DescribeChanges(), "");

  flight.ClearModified();
  flight.SetModified(kModifiedProjection | kModifiedTask);
  EXPECT_EQ(flight.DescribeChanges(), "- projection of coordinates\n- task definition\n");
  EXPECT_TRUE(ShownMessageBoxes().empty()) << "the flight asks nobody";
}

TEST_F(FlightTest, PositionsOfAnOsgb36FlightAreConvertedAsTheyArrive) {
  // Binary mode keeps the line ends exactly as written here.
  std::ofstream(programFolder.File("profile.ini"), std::ios::binary) << "[IMPORT]\r\nGpsDatum = 32\r\n";
  auto profile = std::make_shared<FProfileMap>();
  ASSERT_TRUE(profile->Load(programFolder.File("profile.ini").c_str(), FALSE));
  app.SetProfile(profile);

  // Made after the profile is set, because a new flight already has its datum when the next line
  // asks for it.
  CFlight osgb;
  EXPECT_EQ(osgb.GetGpsDatum(), 32);
  ASSERT_TRUE(osgb.AddFix(MakeFix(osgb, 100, 500, 51.5, -0.1)).stored);
  FGeoPoint expected(51.5, -0.1);
  expected.ConvertFromDatum(32);
  const FFlightFix stored(FFixCursor(&osgb, 1));
  // Positions are stored in steps of 1/60000 degree, so the converted value can be met only to
  // within one step.
  EXPECT_NEAR(stored.GetPosition().GetLatitude(), expected.GetLatitude(), 1 / 60000.0);
  EXPECT_NEAR(stored.GetPosition().GetLongitude(), expected.GetLongitude(), 1 / 60000.0);
  // Guards against a conversion that does nothing, which the comparison with a point converted by
  // the same code might not reveal.
  EXPECT_GT(stored.GetPosition().DistanceTo(FGeoPoint(51.5, -0.1)), 50);

  osgb.SetGpsDatum(kDatumWgs84);
  ASSERT_TRUE(osgb.AddFix(MakeFix(osgb, 104, 500, 51.5, -0.1)).stored);
  const FFlightFix kept(FFixCursor(&osgb, 2));
  // 51.5 and -0.1 degrees are 3090000 and -6000 whole storage steps, so an unconverted position
  // comes back without rounding.
  EXPECT_DOUBLE_EQ(kept.GetPosition().GetLatitude(), 51.5);
  EXPECT_DOUBLE_EQ(kept.GetPosition().GetLongitude(), -0.1);
}

TEST_F(FlightTest, ANewFlightTakesTheDefaultDatumAndItsParts) {
  CFlight flight;
  EXPECT_EQ(flight.GetGpsDatum(), 100);
  EXPECT_EQ(flight.GetProjectionId(), 1);
  EXPECT_EQ(flight.GetTrackColourIndex(), -1);
  EXPECT_NE(flight.GetSummary(), nullptr);
  EXPECT_NE(flight.GetTrackSelection(), nullptr);
  EXPECT_EQ(flight.GetPerformance(), nullptr);
  EXPECT_EQ(flight.GetTask(), nullptr);
  flight.SetProjectionId(3);
  // The flight had no task until now; the new one takes the projection the flight has at this
  // moment, 3 and not the initial 1.
  EXPECT_TRUE(flight.ReplaceTask());
  ASSERT_NE(flight.GetTask(), nullptr);
  EXPECT_EQ(flight.GetTask()->GetProjectionId(), 3);
  // The caller owns the list of names, hence the unique_ptr.
  std::unique_ptr<FStringList> names(flight.GetBlockNames());
  EXPECT_EQ(names->GetCount(), 7);
  EXPECT_EQ(names->GetHead(), "file audit trail");
  EXPECT_EQ(names->GetTail(), "wind estimate");
}

}  // namespace
