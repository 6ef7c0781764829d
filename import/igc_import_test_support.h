/*
 * Import input is assembled from strings: Headers() supplies the opening lines, With() appends B()
 * records, and Run() writes the result to disk and passes it to RunFile(). The importer and flight
 * stay in the fixture, so Fix() and Seconds() look at the latest import and need one to have run
 * first, since flight starts out null.
 */
#pragma once
// The IGC importer's tests: B records and headers written as lines, and a fixture that imports
// lines or a file into a fresh flight.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "import/igc_import.h"
#include "import/test_imports.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

// "Bhhmmss", latitude and longitude in thousandths of a minute (north and east), validity 'A',
// pressure and GPS altitude, then any extension text.
inline std::string B(int seconds, int latitude, int longitude, int pressure = 500, int gps = 520, const char* extra = "") {
  // The fixed part takes 35 characters, which leaves 44 for the extension before snprintf cuts it
  // off.
  char line[80];
  // Hours wrap at 24, so 86400 seconds is written as 000000 again.
  std::snprintf(line, sizeof line, "B%02d%02d%02d%02d%05dN%03d%05dEA%05d%05d%s", seconds / 3600 % 24, seconds / 60 % 60,
                seconds % 60, latitude / 60000, latitude % 60000, longitude / 60000, longitude % 60000, pressure, gps,
                extra);
  return line;
}

// 52 degrees 30 minutes, which B() writes as 5230000N.
constexpr int kLat = 52 * 60000 + 30000;
constexpr int kLon = 1 * 60000 + 15000;

inline std::vector<std::string> Headers() {
  return {"AXXXABC", "HFDTE160516", "HFFXA035", "HFPLTPILOT:A Pilot", "HFGTYGLIDERTYPE:LS 8", "HFGIDGLIDERID:D-1234",
          "HFDTM100GPSDATUM:WGS-1984", "HFCIDCOMPETITIONID:XY"};
}

inline std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

class IgcImport : public ImportTest {
 protected:
  int Run(const std::vector<std::string>& lines) {
    const std::string path = programFolder.File("flight.igc");
    // Binary mode keeps the explicit CR LF endings unchanged on Windows.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\r\n";
    // Closing flushes the buffered lines before the importer opens the file.
    out.close();
    return RunFile(path);
  }
  int RunFile(const std::string& path) {
    importer = std::make_unique<FIgcImport>(path.c_str(), BoxReportSink(), StatusBarProgress());
    flight = std::make_unique<CFlight>();
    return importer->Import(flight.get());
  }
  FFlightFix Fix(LONG number) { return FFlightFix(FFixCursor(flight.get(), number)); }
  LONG Seconds(LONG number) { return Fix(number).GetFixTime().GetSeconds(); }
  // Counts matching lines, so a text repeated within one line counts once.
  int CountLog(const std::string& text) const {
    const auto lines = LogLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }

  std::unique_ptr<FIgcImport> importer;
  std::unique_ptr<CFlight> flight;
};
