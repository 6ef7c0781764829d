// The readers of recorder files (IGC, Garmin track text, EW text, Filser), fed mutated files by
// the fuzz driver as the document runs them: every flight of the file imported and analysed, or
// an import result the document reports; the fixes kept are sound, within the budget.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/dword_option.h"
#include "import/ewx_import.h"
#include "import/filser_import.h"
#include "import/garmin_import.h"
#include "import/igc_import.h"
#include "import/test_imports.h"
#include "messages/test_fuzz.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/fuzz_driver.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using messages_testing::FuzzReader;
using messages_testing::FuzzVerdict;

// Long recordings are cut to their first lines: the headers and a stretch of fixes are what
// the mutations work on, and short inputs keep the run fast.
std::string SeedHead(const std::string& bytes, std::size_t length = 6000) {
  // A text of exactly the limit stays whole.
  if (bytes.size() <= length) return bytes;
  // The search starts at index length itself and runs backwards, so the cut falls after a complete
  // line: with a limit of 6000, a newline at index 5990 keeps 5991 bytes, one at index 6000 keeps
  // 6001. Without a newline in that stretch the text is cut at length, in mid-line.
  const std::size_t end = bytes.rfind('\n', length);
  return bytes.substr(0, end == std::string::npos ? length : end + 1);
}

// The folder's own files with exactly this extension, each cut by SeedHead. Subfolders are not
// entered, and on Linux ".IGC" does not match ".igc".
std::vector<std::string> SeedFilesOf(const std::filesystem::path& folder, const std::string& extension) {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == extension) paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());  // the same inputs on every machine
  std::vector<std::string> files;
  for (const auto& path : paths) files.push_back(SeedHead(messages_testing::ReadBytes(path.string())));
  // An empty folder would leave nothing to mutate, so it fails the test here. EXPECT is used
  // because an ASSERT cannot return from a function that gives back a value.
  EXPECT_FALSE(files.empty()) << folder;
  return files;
}

class ImportReadersFuzz : public ImportFileTest {
 protected:
  void SetUp() override {
    ImportFileTest::SetUp();
    FDwordOption("IMPORT", "DefaultDatum", 0).SetValue(32);  // an unknown datum asks nobody
  }

  // Every flight of the file as the document imports it. The results the document reports with
  // its own dialog count as read; anything else must have shown a coded box.
  FuzzVerdict ImportAll(const std::function<std::unique_ptr<FFlightImport>(const CString&)>& make,
                        const std::string& name, const std::string& bytes) {
    // The importers take a path, not bytes, so each input has to be on disk before make is called.
    // Inputs of one test share the file name.
    const std::string path = programFolder.File(name);
    platform::testing::WriteBytes(path, bytes);
    // A new importer for each input, so that no state passes from one input to the next; within
    // the input the same importer goes through all the flights.
    std::unique_ptr<FFlightImport> importer = make(CString(path.c_str()));
    // The limit turns an importer that keeps announcing more flights into a failure instead of an
    // endless run. A file of two flights takes two passes: the first gives kImportMoreFlights, the
    // second kImportLastFlight.
    for (int flights = 0; flights < 1000; ++flights) {
      CFlight flight;
      const int code = ImportNext(*importer, flight);
      if (code != kImportLastFlight && code != kImportMoreFlights) {
        const bool reported = code == kImportNoHeader || code == kImportNoFixes || code == kImportErrorLimit ||
                              code == kImportWarningLimit;
        return reported ? FuzzVerdict::kRead : FuzzVerdict::kRefused;
      }
      // An ASSERT that fails in CheckFixes leaves only that function; the test is marked failed,
      // and this loop goes on.
      CheckFixes(flight, bytes);
      // A flight can come back without fixes; the analysis is run only when there is at least one.
      if (flight.CountRecords() > 0) importer->PostProcess(nullptr, false);
      // Tested after the checks, so that the last flight is checked and analysed like the ones
      // before it.
      if (code == kImportLastFlight) return FuzzVerdict::kRead;
    }
    ADD_FAILURE() << "no last flight";
    return FuzzVerdict::kRefused;
  }

  // Returns void because the ASSERT macros return from the function they stand in.
  static void CheckFixes(CFlight& flight, const std::string& input) {
    // A fix takes at least one byte of input, so the file's size bounds the count. It is a loose
    // bound for a file of several flights, as each is held against the whole size.
    ASSERT_LE(flight.CountRecords(), static_cast<LONG>(input.size()));
    for (LONG n = 1; n <= flight.CountRecords(); ++n) {
      const FFlightFix fix = FixOf(flight, n);
      const double latitude = fix.GetPosition().GetLatitude();
      const double longitude = fix.GetPosition().GetLongitude();
      const LONG seconds = fix.GetFixTime().GetSeconds();
      // Written as what must hold, not as what must not: a NaN makes each comparison false and so
      // fails here, where a test for values outside the range would let it through.
      ASSERT_TRUE(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180)
          << "fix " << n << ": " << latitude << ", " << longitude;
      // Past midnight a time moves on by whole days; it never goes below the first day.
      ASSERT_GE(seconds, 0) << "fix " << n;
    }
  }
};

TEST_F(ImportReadersFuzz, IgcFiles) {
  std::vector<std::string> seeds = SeedFilesOf(SKORVELAN_SOURCE_DIR "/import/testdata", ".igc");
  // The recordings in "real" need a call of their own, as SeedFilesOf does not enter subfolders.
  for (std::string& real : SeedFilesOf(SKORVELAN_SOURCE_DIR "/import/testdata/real", ".igc")) seeds.push_back(real);
  const auto result = FuzzReader(seeds, [&](const std::string& input) {
    return ImportAll([](const CString& path) { return std::make_unique<FIgcImport>(path, BoxReportSink(), StatusBarProgress()); }, "fuzz.igc", input);
  }, 300);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  // The floor on inputs read keeps the test meaningful: without it, a reader that refused
  // everything with a proper box would pass.
  EXPECT_GT(result.read, 220);
}

TEST_F(ImportReadersFuzz, GarminTrackTexts) {
  const std::string header =
      "H  SOFTWARE NAME & VERSION\r\nI  PCX5 2.09\r\n"
      "H  R DATUM                IDX DA            DF\r\nM  G WGS 84               121 +0.000000e+00 +0.000000e+00\r\n"
      "H  COORDINATE SYSTEM\r\nU  LAT LON DM\r\n"
      "H  LATITUDE    LONGITUDE    DATE      TIME     ALT   ;track\r\n";
  // The first text crosses a date, changes hemisphere, and has an altitude of -9999 and a month in
  // small letters. The second brings its own shorter header, with another datum and DMS
  // coordinates in place of DM.
  const std::vector<std::string> seeds = {
      header + "T  N5130.12345 W00012.34567 21-JUL-99 10:00:00 00350\r\n"
               "T  N5130.22345 W00012.44567 21-JUL-99 10:00:04 -9999\r\n"
               "T  S3330.12345 E15112.34567 22-jul-99 23:59:59 01350\r\n",
      "H  SOFTWARE NAME\r\nH  R DATUM\r\nM  G Ordnance Survey Great Britain 47 +0.0 +0.0\r\nH  COORDINATE SYSTEM\r\n"
      "U  LAT LON DMS\r\nT  N513012.3 W0001234.5 01-FEB-01 00:00:00 00010\r\n"};
  const auto result = FuzzReader(seeds, [&](const std::string& input) {
    return ImportAll([](const CString& path) { return std::make_unique<FGarminImport>(path, BoxReportSink(), StatusBarProgress()); }, "fuzz.trk", input);
  }, 200);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  EXPECT_GT(result.read, 160);
}

TEST_F(ImportReadersFuzz, EwTexts) {
  // The first text mixes capital and small hemisphere letters, F and M altitudes, and a longitude
  // just short of 180 degrees. The second starts out broken: month 13, day 40, an altitude without
  // its letter and a time with 60 minutes.
  const std::vector<std::string> seeds = {
      "EW LOGGER  DATE: 05/29/16  PILOT: SMITH\r\n"
      "*123456 N5130.12 E00012.34 01234F\r\n123500 s5130.12 w00012.34 00400M\r\n235959 N0000.00 E17959.99 99999M\r\n",
      "DATE: 13/40/16\r\n123456 N5130.12 E00012.34 01234\r\n126056 N5130.12 E00012.34 01234M\r\n"};
  const auto result = FuzzReader(seeds, [&](const std::string& input) {
    return ImportAll([](const CString& path) { return std::make_unique<FEWXImport>(path, BoxReportSink(), StatusBarProgress()); }, "fuzz.ewx", input);
  }, 200);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  EXPECT_GT(result.read, 160);
}

TEST_F(ImportReadersFuzz, FilserFiles) {
  // The first text has a position ahead of any flight and then two flights, which exercises the
  // pass for more flights. The second has no date, skips STATPNT4, cuts STATPNT5 short and puts
  // one point at latitude 89.5.
  const std::vector<std::string> seeds = {
      "VERSION,3.2\r\nGPS,POS,-1.0,52.0,1000,09:00:00\r\nFLIGHT1\r\nDATE,29.05.16\r\nFLIGHTSTAT,12,34\r\n"
      "GPS,FSTART,-1.0,52.0,3280.8,10:00:00\r\nGPS,POS,-1.0,52.0,3280.8,10:00:00\r\nGPS,TP1,-1.0,52.0,3280.8,10:00:02\r\n"
      "BAD,POS,-1.001,52.001,3380.8,10:00:04\r\nFLIGHT2\r\nDATE,30.05.16\r\nGPS,POS,-1.0,52.0,3280.8,11:00:00\r\n",
      "FLIGHT1\r\nSTATPNT1,ODI,Odiham,-1.0325,51.1875,0\r\nSTATPNT2,NYM,Nympsfield,-2.28,51.71,0\r\n"
      "STATPNT3,FAR,Far Away,-2.28,89.5,0\r\nSTATPNT5,SHORT,-1.0,51.0\r\nGPS,POS,-2.28,51.71,300,23:59:59\r\n"};
  for (const DWORD option : {0u, 3u}) {
    // Set before the run, since the importers are built inside it.
    FDwordOption("IMPORT", "Filser", 1).SetValue(option);
    const auto result = FuzzReader(seeds, [&](const std::string& input) {
      return ImportAll([](const CString& path) { return std::make_unique<FFilserImport>(path, BoxReportSink(), StatusBarProgress()); }, "fuzz.flx", input);
    }, 100);
    EXPECT_TRUE(result.failures.empty()) << "option " << option << ": " << result.Describe();
    // Applies to each option by itself, so a good run with one cannot make up for refusals with
    // the other.
    EXPECT_GT(result.read, 80);
  }
}

}  // namespace
