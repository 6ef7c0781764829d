// A flight file cut short or zero-filled inside its fix blocks: the fixes written whole are
// shown, the damage is reported naming the file, and the flight stays read-only until it is saved
// as a new file.
#include <filesystem>
#include <string>

#include "flight/fix_record.h"
#include "flight/flight_range.h"
#include "flight/test_flights.h"
#include "foundation/little_endian.h"
#include "foundation/test_files.h"
#include "platform/testing/file_bytes.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// 400 fixes: blocks of 170, 170 and 60, each 10 + 170 x 24 = 4090 bytes.
class FlightDamagedFileTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    flight_ = ImportedFlight(400, path_);
    flight_->SetHeaderText("Pilot: A. Wing\r\n");
    ASSERT_TRUE(flight_->SaveAs(path_.c_str(), GetCurrentTask(), BoxReportSink()));
    whole_ = ReadAll(path_);
    fixes_ = FixRecordBytes(*flight_);
    // The chain head's position field, 8 + 26 + 4, then each block's link position at 4.
    blocks_[0] = LinkAt(8 + 26);
    for (int i = 1; i < 3; ++i) blocks_[i] = LinkAt(static_cast<size_t>(blocks_[i - 1]));
    ASSERT_EQ(blocks_[1], blocks_[0] + 4090);
    ASSERT_EQ(blocks_[2], blocks_[1] + 4090);
  }

  LONG LinkAt(size_t at) const {
    return static_cast<LONG>(GetLe32(reinterpret_cast<const BYTE*>(whole_.data()) + at + 4));
  }

  const std::string path_ = programFolder.File("Day1.fli");
  std::unique_ptr<CFlight> flight_;
  std::string whole_;
  std::string fixes_;
  LONG blocks_[3] = {};
};

TEST_F(FlightDamagedFileTest, ACutOrZeroFilledFixBlockKeepsTheFixesWrittenWholeReadOnly) {
  struct Damage {
    const char* what;
    bool cut;  // else zeros from there to the end
    int block;
    LONG into;
    LONG intact;
  };
  constexpr LONG kHead = 10;
  constexpr LONG kFix = kFixRecordLength;
  const Damage damages[] = {
      {"cut in the first block's head", true, 0, 4, 0},
      {"cut 5 bytes into fix 101", true, 0, kHead + 100 * kFix + 5, 100},
      {"cut where the second block starts", true, 1, 0, 170},
      {"cut after fix 200", true, 1, kHead + 30 * kFix, 200},
      {"cut inside the last fix", true, 2, kHead + 59 * kFix + 23, 399},
      {"cut after the last fix, in the free slots", true, 2, kHead + 60 * kFix, 400},
      {"zeros from fix 221", false, 1, kHead + 50 * kFix, 220},
      {"zeros from inside fix 221's latitude", false, 1, kHead + 50 * kFix + 13, 220},
      {"zeros from fix 171", false, 1, kHead, 170},
      {"zeros from the first block's link", false, 0, 2, 0},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    const size_t at = static_cast<size_t>(blocks_[d.block] + d.into);
    const std::string damaged =
        d.cut ? whole_.substr(0, at) : whole_.substr(0, at) + std::string(whole_.size() - at, '\0');
    WriteBytes(path_, damaged);
    platform::testing::ResetHarness();
    CFlight loaded(path_.c_str());
    ASSERT_EQ(loaded.LoadFile(BoxReportSink(), StatusBarProgress()), d.intact > 0);
    EXPECT_TRUE(HasBox(path_));
    if (d.intact == 0) continue;
    EXPECT_EQ(loaded.CountRecords(), d.intact);
    EXPECT_EQ(FixRecordBytes(loaded), fixes_.substr(0, static_cast<size_t>(d.intact * kFix)));
    EXPECT_TRUE(loaded.IsDamaged());
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back().find("W1712  Warning - flight file '" + path_ + "' is damaged: only its first " +
                                     std::to_string(d.intact) + " fixes could be read."),
              0u)
        << BoxTexts().back();
    // The flying range is found among the fixes kept.
    EXPECT_LE(loaded.GetFlightRange().GetHigh(), d.intact);

    platform::testing::ResetHarness();
    EXPECT_FALSE(loaded.Save(GetCurrentTask(), BoxReportSink()));
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0].find("E1713  Flight file '" + path_ + "' is damaged and open read-only."), 0u);
    EXPECT_EQ(ReadAll(path_), damaged);  // neither the opening nor the refused save wrote it

    // Saved as a new file, the fixes kept are a whole flight that Save writes again.
    const std::string repaired = programFolder.File("repaired.fli");
    ASSERT_TRUE(loaded.SaveAs(repaired.c_str(), GetCurrentTask(), BoxReportSink()));
    EXPECT_FALSE(loaded.IsDamaged());
    EXPECT_TRUE(loaded.Save(GetCurrentTask(), BoxReportSink()));
    platform::testing::ResetHarness();
    CFlight again(repaired.c_str());
    ASSERT_TRUE(again.LoadFile(BoxReportSink(), StatusBarProgress()));
    EXPECT_FALSE(again.IsDamaged());
    EXPECT_EQ(FixRecordBytes(again), fixes_.substr(0, static_cast<size_t>(d.intact * kFix)));
    EXPECT_FALSE(HasBox("W1712"));
  }
}

TEST_F(FlightDamagedFileTest, AWholeFileIsNeitherDamagedNorReadOnly) {
  CFlight whole(path_.c_str());
  ASSERT_TRUE(whole.LoadFile(BoxReportSink(), StatusBarProgress()));
  EXPECT_FALSE(whole.IsDamaged());
  EXPECT_EQ(whole.GetHeaderText(), "Pilot: A. Wing\r\n");
  EXPECT_TRUE(whole.Save(GetCurrentTask(), BoxReportSink()));
}

}  // namespace
