#include "import/ewx_import.h"

#include <string>

#include <gtest/gtest.h>

#include "flight/flight.h"
#include "import/test_imports.h"
#include "messages/private_messages.h"
#include "platform/core/clock.h"
#include "platform/testing/main_window_stand_in.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

class EwxImport : public ImportFileTest {
 protected:
  // One test fixes the clock and the time zone; the reset keeps today's date of the following
  // tests from depending on it.
  void TearDown() override {
    platform::ResetClock();
    ImportFileTest::TearDown();
  }
  int Run(const std::string& text, CFlight& flight) {
    FEWXImport importer(Write("day.ewx", text), BoxReportSink(), StatusBarProgress());
    return importer.Import(&flight);
  }
};

// The first fix has a leading asterisk and an altitude in feet; the second has neither, and gives
// its hemispheres in lower case. Both forms must be read from the same columns.
TEST_F(EwxImport, FixColumnsGiveTimePositionAndAltitude) {
  platform::testing::MainWindowStandIn main;
  CFlight flight;
  EXPECT_EQ(Run("EW LOGGER  DATE: 05/29/16  PILOT: SMITH\r\n"
                "*123456 N5130.12 E00012.34 01234F\r\n"
                "123500 s5130.12 w00012.34 00400M\r\n",
                flight),
            kImportLastFlight);
  ASSERT_EQ(flight.CountRecords(), 2);
  const FFlightFix feet = FixOf(flight, 1);
  // 12:34:56 is 45296 seconds after midnight.
  EXPECT_EQ(feet.GetFixTime().GetSeconds(), 12 * 3600 + 34 * 60 + 56);
  EXPECT_EQ(feet.GetAltitude(0), 376);  // 1234 / 3.2808, stored in whole metres
  // The columns hold degrees and minutes run together: N5130.12 is 51 degrees and 30.12 minutes,
  // so 51.502 degrees.
  EXPECT_NEAR(feet.GetPosition().GetLatitude(), 51 + 30.12 / 60, 1e-9);
  EXPECT_NEAR(feet.GetPosition().GetLongitude(), 12.34 / 60, 1e-9);
  const FFlightFix metres = FixOf(flight, 2);
  EXPECT_EQ(metres.GetAltitude(0), 400);
  EXPECT_NEAR(metres.GetPosition().GetLatitude(), -(51 + 30.12 / 60), 1e-9);
  EXPECT_EQ(flight.GetDate().GetDigits(), "20160529");
  EXPECT_EQ(flight.GetHeaderText(), "EW LOGGER  DATE: 05/29/16  PILOT: SMITH");
  EXPECT_TRUE(flight.GetFlightFlags() & kFlightPressureAltitudes);
  EXPECT_EQ(main.Numbers(WM_PROGRESS_BEGIN, WM_PROGRESS_END), (std::vector<UINT>{WM_PROGRESS_BEGIN, WM_PROGRESS_END}));
  // Two settings for two fix lines: the header line adds none.
  EXPECT_EQ(main.Messages(WM_PROGRESS_SET, WM_PROGRESS_SET).size(), 2u);
}

TEST_F(EwxImport, HeaderWithoutADateTakesToday) {
  // With a zone offset of 0 the local date is the UTC date, whatever the zone of the machine.
  platform::SetFixedClock(1464523200000LL);  // 2016-05-29 12:00 UTC
  platform::SetFixedTimeZone(0);
  CFlight flight;
  EXPECT_EQ(Run("EW LOGGER\r\n123456 N5130.12 E00012.34 01234M\r\n", flight), kImportLastFlight);
  EXPECT_EQ(flight.GetDate().GetDigits(), "20160529");
}

// The four errors are the date with month 13, two lines that lack the 32nd character, and the time
// 12:60:56. Latitude 99 degrees counts as a warning instead. Only the last line, 12:34:58, becomes
// a fix, and the bad header date does not stop the import.
TEST_F(EwxImport, ShortAndFaultyLinesAreReportedAndLeftOut) {
  FEWXImport importer(Write("bad.ewx", "DATE: 13/40/16\r\n"
                                       "123456 N5130.12 E00012.34 01234\r\n"    // 31 characters
                                       "*123456 N5130.12 E00012.34 01234 \r\n"  // trimmed to 31
                                       "126056 N5130.12 E00012.34 01234M\r\n"
                                       "123457 N9930.12 E00012.34 01234M\r\n"
                                       "123458 N5130.12 E00012.34 01234M\r\n"), BoxReportSink(), StatusBarProgress());
  CFlight flight;
  EXPECT_EQ(importer.Import(&flight), kImportLastFlight);
  EXPECT_EQ(flight.CountRecords(), 1);
  EXPECT_EQ(LogCount("Error (line 1) - E0430  Data error - invalid date"), 1);
  EXPECT_EQ(LogCount("The record is too short - essential data is missing."), 2);
  EXPECT_EQ(LogCount("Error (line 4) - E0420  Data error - invalid time-of-day"), 1);
  EXPECT_EQ(LogCount("Warning (line 5) - coordinates outside the supported range"), 1);
  EXPECT_EQ(importer.GetErrors(), 4);
  EXPECT_EQ(importer.GetWarnings(), 1);
}

TEST_F(EwxImport, EmptyFileHasNoHeader) {
  platform::testing::MainWindowStandIn main;
  CFlight flight;
  EXPECT_EQ(Run("", flight), kImportNoHeader);
  // Progress that was begun is also ended when the import finds no header.
  EXPECT_EQ(main.Numbers(WM_PROGRESS_BEGIN, WM_PROGRESS_END), (std::vector<UINT>{WM_PROGRESS_BEGIN, WM_PROGRESS_END}));
  FEWXImport none(CString(programFolder.File("none.ewx").c_str()), BoxReportSink(), StatusBarProgress());
  // Without a flight the answer is the logic error, not a file error, although this test writes no
  // such file.
  EXPECT_EQ(none.Import(nullptr), kImportLogicError);
}

TEST_F(EwxImport, AClockStepBackIsOneErrorForItsRun) {
  FEWXImport importer(Write("step.ewx", "EW LOGGER  DATE: 05/29/16\r\n100000 N5130.12 E00012.34 01234M\r\n"
                                        "100010 N5130.13 E00012.34 01234M\r\n100005 N5130.14 E00012.34 01234M\r\n"
                                        "100006 N5130.15 E00012.34 01234M\r\n100020 N5130.16 E00012.34 01234M\r\n"), BoxReportSink(), StatusBarProgress());
  CFlight flight;
  EXPECT_EQ(importer.Import(&flight), kImportLastFlight);
  ExpectOneClockStep(importer, flight, 4);
}

}  // namespace
