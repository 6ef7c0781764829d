/*
 * Checks the trace importer against files built in memory. EwtFile lays out the bytes of a trace,
 * with overrides for damaged ones; the fixture writes them to disk, runs the importer with the
 * message box and status bar sinks and keeps its error count. The tests then look at the flight,
 * the boxes shown, the log and the progress messages. They cover a plain import, the format
 * question, clock correction, bad dates and times, damaged counts and offsets, and finally mutated
 * input.
 */
#include "import/ewt_import.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "flight/flight.h"
#include "foundation/dword_option.h"
#include "import/test_imports.h"
#include "messages/private_messages.h"
#include "messages/test_report_sink.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/fuzz_driver.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/modal_script.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// The first part goes into the low byte: Packed(16, 5, 29) is 0x001D0510, a date of 29 May of year
// 16, and Packed(8, 0, 5) is the time 08:00:05.
DWORD Packed(int a, int b, int c) { return static_cast<DWORD>(a | b << 8 | c << 16); }
// The inverse of the importer's conversion, 60000 codes to a degree: 52 becomes 142 * 60000 =
// 8520000. The cast cuts off what is finer than one code.
LONG LatitudeCode(double degrees) { return static_cast<LONG>((degrees + 90) * 60000); }
LONG LongitudeCode(double degrees) { return static_cast<LONG>((degrees + 180) * 60000); }

// An EW trace file laid out as the recorder writes it: header, logger block, altitudes,
// positions, clock pairs.
struct EwtFile {
  int version = 9;
  std::string logger = "EW-B";
  DWORD date = Packed(16, 5, 29);
  DWORD time = Packed(8, 0, 0);
  int step = 4;
  int user = 7;
  std::vector<std::pair<int, std::pair<LONG, LONG>>> fixes;  // altitude, latitude and longitude codes
  std::vector<std::pair<DWORD, DWORD>> clock;
  std::string lines[5] = {"Pilot Smith", "", "", "", ""};
  // Overrides of header fields after layout: offset in the header, value.
  std::vector<std::pair<int, LONG>> patches;
  // A negative count cannot be asked for with a negative number here, which means "use the real
  // one"; 0xFFFF is written instead and read back as -1.
  int fixCount = -1;  // the number written, when not the fixes' own

  void AddFix(int altitude, double latitude, double longitude) {
    fixes.push_back({altitude, {LatitudeCode(latitude), LongitudeCode(longitude)}});
  }

  // Writes the low bytes of the value, lowest first, as the importer's little-endian readers
  // expect. A value of -1 in two bytes becomes FF FF. The caller must have sized the string
  // beforehand.
  static void Put(std::string& bytes, size_t at, LONG value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
  }

  // Sizes the file first and then fills it in place. With three fixes the block starts at 38, the
  // altitudes at 380, the positions at 386 and the clock pairs at 410, so one pair makes 418
  // bytes. The offsets are spelled out rather than taken from the importer, so a wrong constant
  // there shows up as a failure.
  std::string Bytes() const {
    const size_t n = fixes.size();
    const size_t blockAt = 38;
    const size_t altitudesAt = blockAt + 342;
    const size_t positionsAt = altitudesAt + 2 * n;
    const size_t clockAt = positionsAt + 8 * n;
    // The zero fill also ends the texts that are shorter than their fields.
    std::string bytes(clockAt + 8 * clock.size(), '\0');
    Put(bytes, 0, version, 2);
    Put(bytes, 2, static_cast<LONG>(blockAt), 4);
    Put(bytes, 6, static_cast<LONG>(altitudesAt), 4);
    Put(bytes, 14, static_cast<LONG>(positionsAt), 4);
    Put(bytes, 22, static_cast<LONG>(clockAt), 4);
    Put(bytes, 26, static_cast<LONG>(clock.size()), 2);
    // Replaces as many bytes as the name has, so the file keeps its size; a name longer than 10
    // bytes would run into the date, which is written next.
    bytes.replace(blockAt, logger.size(), logger);
    Put(bytes, blockAt + 10, static_cast<LONG>(date), 4);
    Put(bytes, blockAt + 14, static_cast<LONG>(time), 4);
    Put(bytes, blockAt + 44, step, 2);
    Put(bytes, blockAt + 46, user, 2);
    Put(bytes, blockAt + 50, fixCount >= 0 ? fixCount : static_cast<LONG>(n), 2);
    for (size_t i = 0; i < 5; ++i) bytes.replace(blockAt + 62 + 56 * i, lines[i].size(), lines[i]);
    for (size_t i = 0; i < n; ++i) {
      Put(bytes, altitudesAt + 2 * i, fixes[i].first, 2);
      Put(bytes, positionsAt + 8 * i, fixes[i].second.first, 4);
      Put(bytes, positionsAt + 8 * i + 4, fixes[i].second.second, 4);
    }
    for (size_t j = 0; j < clock.size(); ++j) {
      Put(bytes, clockAt + 8 * j, static_cast<LONG>(clock[j].first), 4);
      Put(bytes, clockAt + 8 * j + 4, static_cast<LONG>(clock[j].second), 4);
    }
    // Patches come last so that they win over the computed layout. The version at 0 and the clock
    // count at 26 are two bytes wide, the other patched fields four.
    for (const auto& [at, value] : patches) Put(bytes, static_cast<size_t>(at), value, at == 0 || at == 26 ? 2 : 4);
    return bytes;
  }
};

// Shared steps of the tests: Run writes a trace, imports it into the given flight and keeps the
// error count in errors, because the importer is gone once Run returns. Each Run overwrites
// errors.
class EwtImport : public ImportFileTest {
 protected:
  int Run(const EwtFile& ewt, CFlight& flight) {
    FEWTImport importer(Write("day.ewt", ewt.Bytes()), BoxReportSink(), StatusBarProgress());
    const int result = importer.Import(&flight);
    errors = importer.GetErrors();
    return result;
  }
  // With the default start and step the fixes stand at 08:00:00, 08:00:04 and 08:00:08, each 0.001
  // degree, or 60 codes, north of the one before. Altitudes differ too, so a mixed-up record is
  // noticed.
  static EwtFile ThreeFixes() {
    EwtFile ewt;
    ewt.AddFix(300, 52, -1);
    ewt.AddFix(310, 52.001, -1);
    ewt.AddFix(320, 52.002, -1);
    return ewt;
  }
  int errors = 0;
};

TEST_F(EwtImport, TraceBecomesAFlightWithoutAQuestion) {
  platform::testing::MainWindowStandIn main;
  EwtFile ewt = ThreeFixes();
  ewt.lines[4] = std::string(56, 'x');  // fills its field: no terminator
  CFlight flight;
  EXPECT_EQ(Run(ewt, flight), kImportLastFlight);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  ASSERT_EQ(flight.CountRecords(), 3);
  EXPECT_EQ(SecondsOf(flight, 1), 8 * 3600);
  // Two steps of 4 s after the first fix.
  EXPECT_EQ(SecondsOf(flight, 3), 8 * 3600 + 8);
  EXPECT_EQ(FixOf(flight, 2).GetAltitude(0), 310);
  EXPECT_NEAR(FixOf(flight, 2).GetPosition().GetLatitude(), 52.001, 1e-9);
  EXPECT_NEAR(FixOf(flight, 2).GetPosition().GetLongitude(), -1, 1e-9);
  EXPECT_EQ(flight.GetDate().GetDigits(), "20160529");
  EXPECT_TRUE(flight.GetFlightFlags() & kFlightPressureAltitudes);
  // The four header lines left empty or short still get their line ends, and the last one stops at
  // its width of 56 without running past the block.
  EXPECT_EQ(flight.GetHeaderText(), "DATE: 05/29/16  LOGGER: EW-B  USER: 7  \r\nPilot Smith\r\n\r\n\r\n\r\n" +
                                        std::string(56, 'x') + "\r\n");
  const auto progress = main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END);
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(progress[0].wParam, 265u);
  // The total handed to Begin is the fix count from the logger block; one step follows for each
  // stored fix.
  EXPECT_EQ(progress[0].lParam, 3);
  EXPECT_EQ(main.Messages(WM_PROGRESS_STEP, WM_PROGRESS_STEP).size(), 3u);
}

TEST_F(EwtImport, LaterFormatsAskAndEarlyOnesAreRefused) {
  // 7 and 6 are the Windows answers No and Yes. Version 10 is one above the default level of 9, so
  // the question comes up in both passes.
  for (int button : {7, 6}) {
    bool asked = false;
    // The hook serves the next dialog, so it is set anew in each pass; asked proves that the
    // dialog really came up.
    platform::testing::WhenNextDialogStarts([&asked, button](HWND dialog) {
      asked = true;
      Snapshot(dialog, "ewt_format_question");
      return button;
    });
    EwtFile ewt = ThreeFixes();
    ewt.version = 10;
    CFlight flight;
    EXPECT_EQ(Run(ewt, flight), button == 6 ? kImportLastFlight : kImportUnsupported);
    EXPECT_TRUE(asked);
  }
  EwtFile old = ThreeFixes();
  // Version 2 lies below the lowest readable one and is refused with a warning, without a
  // question.
  old.version = 2;
  CFlight flight;
  EXPECT_EQ(Run(old, flight), kImportUnsupported);
  EXPECT_EQ(BoxText(0), "W1190  Warning - unsupported EW file format '2'");
}

TEST_F(EwtImport, PositionsNotBeyondTheAltitudesHoldNoFixes) {
  platform::testing::MainWindowStandIn main;
  EwtFile ewt = ThreeFixes();
  // Equality is the edge of the importer's test. The logger block still says three fixes, but it
  // has not been read at that point.
  ewt.patches = {{14, 380}};  // the altitude array's own offset
  CFlight flight;
  EXPECT_EQ(Run(ewt, flight), kImportNoFixes);
  EXPECT_EQ(BoxText(0), "W1191  Warning - EW trace file does not contain any GPS fixes");
  EXPECT_TRUE(main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END).empty());
}

// The importer reports into the sink and progress its maker hands it; nothing reaches a box.
TEST_F(EwtImport, ReportsAndProgressGoWhereTheImporterWasTold) {
  EwtFile unsupported = ThreeFixes();
  unsupported.version = 2;
  EwtFile empty = ThreeFixes();
  empty.patches = {{14, 380}};
  struct Case {
    const char* what;
    EwtFile file;
    int result;
    std::vector<UINT> reports;
    std::vector<std::string> progress;
  };
  // A read trace begins with its total of 3 and steps once per fix. The two refusals return before
  // Begin, so their progress lists are empty.
  const std::vector<Case> cases{
      {"read", ThreeFixes(), kImportLastFlight, {}, {"begin 265 3", "step 1", "step 1", "step 1", "end"}},
      {"early format", unsupported, kImportUnsupported, {kIdsEwtUnsupportedFormat}, {}},
      {"no fixes", empty, kImportNoFixes, {kIdsEwtNoFixes}, {}},
  };
  for (const Case& c : cases) {
    messages_testing::RecordingReportSink reports;
    messages_testing::RecordingProgress progress;
    FEWTImport importer(Write("day.ewt", c.file.Bytes()), reports, progress);
    CFlight flight;
    EXPECT_EQ(importer.Import(&flight), c.result) << c.what;
    EXPECT_EQ(reports.ReportIds(), c.reports) << c.what;
    EXPECT_EQ(progress.calls, c.progress) << c.what;
  }
  // Boxes would appear here if some report bypassed the sink given to the importer.
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

TEST_F(EwtImport, RecordsWithoutAFixStillTakeTheirStep) {
  EwtFile ewt = ThreeFixes();
  // A negative latitude code marks a record without a fix. The second record is dropped, yet the
  // third keeps its own time, 8 s after the start, as record 2 of the flight.
  ewt.fixes[1].second.first = -1;
  CFlight flight;
  EXPECT_EQ(Run(ewt, flight), kImportLastFlight);
  ASSERT_EQ(flight.CountRecords(), 2);
  EXPECT_EQ(SecondsOf(flight, 2), 8 * 3600 + 8);
}

TEST_F(EwtImport, ClockPairsCorrectTheTimesByTheirValidMean) {
  struct Case {
    std::vector<std::pair<DWORD, DWORD>> pairs;
    int correction;
    int errors;
  };
  // Each case gives the clock pairs, the expected correction in seconds and the number of errors.
  // In the first, differences of 5 and 7 average 6; hour 25 leaves no valid pair and so no
  // correction.
  const Case cases[] = {
      {{{Packed(8, 0, 5), Packed(8, 0, 0)}, {Packed(8, 0, 7), Packed(8, 0, 0)}}, 6, 0},
      {{{Packed(8, 0, 0), Packed(8, 0, 3)}, {Packed(8, 0, 0), Packed(8, 0, 4)}}, -4, 0},  // -3.5 away from zero
      // An invalid pair counts for nothing: +5, not (5 + 0) / 2.
      {{{Packed(8, 0, 5), Packed(8, 0, 0)}, {Packed(8, 61, 0), Packed(8, 0, 0)}}, 5, 1},
      {{{Packed(25, 0, 0), Packed(8, 0, 0)}}, 0, 1},
      // Pairs 13 h apart would start the 08:00 flight at -18,000 s, 20 h at 100,800 s: refused.
      {{{Packed(0, 0, 0), Packed(13, 0, 0)}}, 0, 1},
      {{{Packed(20, 0, 0), Packed(0, 0, 0)}}, 0, 1},
  };
  for (const Case& c : cases) {
    EwtFile ewt = ThreeFixes();
    ewt.clock = c.pairs;
    CFlight flight;
    ASSERT_EQ(Run(ewt, flight), kImportLastFlight);
    EXPECT_EQ(SecondsOf(flight, 1), 8 * 3600 + c.correction);
    // The stored shift is the correction with its sign turned, and 0 where the correction was
    // refused.
    EXPECT_EQ(flight.GetTimeShift(), -c.correction);
    EXPECT_EQ(errors, c.errors);
  }
  EXPECT_EQ(LogCount("Error (line 102) - E0420  Data error - invalid time-of-day"), 1);
  EXPECT_EQ(LogCount("Error (line 100) - E0420  Data error - invalid time-of-day"), 2);
}

TEST_F(EwtImport, BadDateAndTimeAreReported) {
  EwtFile ewt = ThreeFixes();
  // Month 13 and minute 60 are each just out of range, so both values come out undefined.
  ewt.date = Packed(16, 13, 29);
  ewt.time = Packed(8, 60, 0);
  CFlight flight;
  // Errors in the date or time do not fail the import: it ends normally, with two errors and an
  // empty flight.
  EXPECT_EQ(Run(ewt, flight), kImportLastFlight);
  EXPECT_EQ(errors, 2);
  EXPECT_EQ(LogCount("Error (line 0) - E0430  Data error - invalid date"), 1);
  // The log shows the raw word in hex: day 1D, month 0D, year 10.
  EXPECT_EQ(LogCount("'001D0D10'"), 1);
  EXPECT_EQ(LogCount("Error (line 2) - E0420  Data error - invalid time-of-day"), 1);
  EXPECT_EQ(flight.CountRecords(), 0);  // no fix without a time
  EXPECT_EQ(flight.GetHeaderText().Left(20), "DATE: 00/00/00  LOGG");
}

TEST_F(EwtImport, EveryExitAfterTheProgressBeganEndsIt) {
  platform::testing::MainWindowStandIn main;
  EwtFile ewt;
  // Latitude 89 has a valid code, so each record gets as far as the bounds test and draws a
  // warning. 120 of them are enough to reach the warning limit before the records run out.
  for (int i = 0; i < 120; ++i) ewt.AddFix(300, 89, 0);  // beyond the projection's bounds
  CFlight flight;
  EXPECT_EQ(Run(ewt, flight), kImportWarningLimit);
  EXPECT_EQ(LogCount("Warning (line 1001) - coordinates outside the supported range"), 1);
  // The limit stops ReadFixes in mid-loop, but ReadFile still sends the end message after it.
  EXPECT_EQ(main.Numbers(WM_PROGRESS_BEGIN, WM_PROGRESS_END), (std::vector<UINT>{WM_PROGRESS_BEGIN, WM_PROGRESS_END}));
}

// Counts and offsets come from the file: each is checked before it is used.
TEST_F(EwtImport, CountsAndOffsetsOutsideTheFileAreCorruptData) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, LONG>> patches;
    int fixCount;
  };
  // The undamaged file has 418 bytes. 3000 fixes would need 6000 bytes of altitudes from 380, and
  // 40 clock pairs 320 bytes from 410. 0xFFFF in a two-byte count reads as -1. Each entry damages
  // one value and leaves the rest intact.
  const Case cases[] = {
      {"block beyond the end", {{2, 100000}}, -1},
      {"negative block offset", {{2, -5}}, -1},
      {"negative fix count", {}, 0xFFFF},
      {"more fixes than the file holds", {}, 3000},
      {"positions beyond the end", {{14, 5000}}, -1},
      {"negative clock count", {{26, 0xFFFF}}, -1},
      {"clock pairs beyond the end", {{26, 40}}, -1},
  };
  for (const Case& c : cases) {
    // Forgetting earlier boxes makes BoxText(0) the box of the current case.
    platform::testing::ForgetShownMessageBoxes();
    if (FApplication* application = GetApplication()) application->ClearLastErrorSite();
    EwtFile ewt = ThreeFixes();
    ewt.clock = {{Packed(8, 0, 5), Packed(8, 0, 0)}};
    ewt.patches = c.patches;
    ewt.fixCount = c.fixCount;
    CFlight flight;
    EXPECT_EQ(Run(ewt, flight), kImportNoHeader) << c.what;
    EXPECT_EQ(BoxText(0).substr(0, 5), "E0507") << c.what;
    EXPECT_EQ(flight.CountRecords(), 0) << c.what;
  }
  // A step that does not move on in time: no fix is stored, none before the day began.
  for (int step : {0, -1, -32768}) {
    platform::testing::ForgetShownMessageBoxes();
    if (FApplication* application = GetApplication()) application->ClearLastErrorSite();
    EwtFile ewt = ThreeFixes();
    ewt.step = step;
    CFlight flight;
    EXPECT_EQ(Run(ewt, flight), kImportNoHeader) << step;
    EXPECT_EQ(BoxText(0).substr(0, 5), "E0507") << step;
    EXPECT_EQ(flight.CountRecords(), 0) << step;
  }
  platform::testing::ForgetShownMessageBoxes();
  CFlight flight;
  // 20 bytes are fewer than the 38 of a header, so the length test fails before anything is read.
  FEWTImport shortFile(Write("short.ewt", std::string(20, '\0')), BoxReportSink(), StatusBarProgress());
  EXPECT_EQ(shortFile.Import(&flight), kImportNoHeader);
  EXPECT_EQ(BoxText(0).substr(0, 5), "E0507");
  // Without a flight the import ends in TakeFlight, before the file is opened.
  EXPECT_EQ(shortFile.Import(nullptr), kImportLogicError);
}

TEST_F(EwtImport, DamagedTracesImportOrFailWithoutACrash) {
  // The version is a signed 16-bit value, so none can exceed 0x7FFF. Otherwise a mutated version
  // above 9 would open a modal dialog in the middle of the run.
  FDwordOption("IMPORT", "EwtLevel", 9).SetValue(0x7FFF);  // no question for any format
  EwtFile seed = ThreeFixes();
  // The clock pair lets mutations reach the clock correction as well.
  seed.clock = {{Packed(8, 0, 5), Packed(8, 0, 0)}};
  const CString path = Write("fuzz.ewt", "");
  platform::testing::FuzzSettings settings;
  settings.inputs = 300;
  settings.maxLength = 4096;
  settings.beforeEach = [] {
    if (FApplication* application = GetApplication()) application->ClearLastErrorSite();
  };
  const auto result = platform::testing::RunFuzz(
      {seed.Bytes()},
      [&](const std::string& bytes) {
        platform::testing::WriteBytes(programFolder.File("fuzz.ewt"), bytes);
        FEWTImport importer(path, BoxReportSink(), StatusBarProgress());
        CFlight flight;
        const int code = importer.Import(&flight);
        // A trace without fixes counts as read, since the importer understood it. Other results
        // count as refused, which is an accepted outcome too.
        return code == kImportLastFlight || code == kImportNoFixes ? platform::testing::FuzzVerdict::kRead
                                                                   : platform::testing::FuzzVerdict::kRefused;
      },
      settings);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  // Guards against a run in which each input is turned away early and the fix loop is never
  // exercised.
  EXPECT_GT(result.read, 0);
}

}  // namespace
