#pragma once
// Helpers of the import tests: an IGC importer whose file reading is not under test, over a
// started application with its log, profile and projections.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flight/fix_cursor.h"
#include "flight/flight_fix.h"
#include "flight/test_flights.h"
#include "import/igc_import.h"
#include "import/string_ids.h"
#include "graphics/test_application.h"
#include "platform/testing/window_snapshot.h"

class TestIgcImport : public FIgcImport {
 public:
  using FIgcImport::FIgcImport;
  int Import(CFlight* flight) override {
    SetFlight(flight);
    return kImportLastFlight;
  }
};

class ImportTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    app.StartLog(programFolder.File("log.txt").c_str());
  }
  std::vector<std::string> LogLines() const {
    return messages_testing::SplitLines(messages_testing::ReadBytes(app.GetLogPath().str()));
  }
  // The log's lines from the first one that holds text.
  std::vector<std::string> LogTail(size_t count) const {
    const std::vector<std::string> lines = LogLines();
    return lines.size() <= count ? lines : std::vector<std::string>(lines.end() - static_cast<long>(count), lines.end());
  }
  // A copy of a sample file in the program folder: importers open their file exclusively, so
  // test binaries running side by side each read their own.
  std::string SampleCopy(const std::filesystem::path& sample) const {
    const std::string copy = programFolder.File(sample.filename().string());
    std::filesystem::copy_file(sample, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
  }
};

// Importers of whole files: the projections built, files written into the program folder and
// the fixes read back.
class ImportFileTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    ASSERT_TRUE(app.BuildProjections());
  }
  CString Write(const std::string& name, const std::string& bytes) const {
    const std::string path = programFolder.File(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return CString(path.c_str());
  }
  // Runs the importer as the document does: NextFlight, then Import with the flight.
  static int ImportNext(FFlightImport& importer, CFlight& flight) {
    importer.NextFlight();
    return importer.Import(&flight);
  }
  // Fix n of the flight, from 1.
  static FFlightFix FixOf(CFlight& flight, LONG n) { return FFlightFix(FFixCursor(&flight, n)); }
  static LONG SecondsOf(CFlight& flight, LONG n) { return FixOf(flight, n).GetFixTime().GetSeconds(); }
  // The log's lines that hold the text.
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const std::string& line : LogLines()) n += line.find(text) != std::string::npos;
    return n;
  }
  // Fixes at 10:00:00, 10:00:10, 10:00:05, 10:00:06 and 10:00:20, the third at the line: the
  // clock's step back is one error for the two fixes it refused, the other three are stored.
  void ExpectOneClockStep(const FFlightImport& importer, CFlight& flight, int line) const {
    EXPECT_EQ(flight.CountRecords(), 3);
    EXPECT_EQ(importer.GetErrors(), 1);
    EXPECT_EQ(LogCount("Error (line " + std::to_string(line) +
                       ") - E1194  Recorder clock stepped back 5 s to 10:00:05: fixes are refused until it passes "
                       "10:00:10 again"),
              1);
    EXPECT_EQ(LogCount("I1195  2 fixes refused"), 1);
  }
};

// The dialog as a picture in the folder SKORVELAN_SNAPSHOTS names, when it names one.
inline void Snapshot(HWND dialog, const char* name) {
  if (const char* folder = std::getenv("SKORVELAN_SNAPSHOTS")) {
    platform::testing::SaveWindowPng(dialog, std::string(folder) + "/" + name + ".png");
  }
}
