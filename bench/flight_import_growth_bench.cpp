// How a flight import grows with its fixes: the IGC, Garmin track text and EW text readers, each
// with the analysis every import runs after it (take-off, landing, extremes), timed at n and 4n
// fixes of one flight at 1 s. The counters give both times and their ratio; the target is linear
// growth, a ratio near 4 (a walk over the blocks from the first for every fix made it near 16).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "analysis/flight_summary.h"
#include "bench/bench_growth.h"
#include "bench/bench_igc_file.h"
#include "flight/flight.h"
#include "import/ewx_import.h"
#include "import/garmin_import.h"
#include "import/igc_import.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

constexpr int kFixes = 18000;

// A glider's track at 1 s from 10:00: the first half of the fixes on the ground (a recorder
// switched on long before the launch: the take-off test runs at every one of them), then climbing
// and gliding northwards at 25 m/s; times of day past midnight wrap as a recorder writes them.
struct TrackPoint {
  int seconds;  // time of day
  double latitude;
  double longitude;
  int altitude;
};

TrackPoint PointAt(int i, int fixes) {
  const int launch = fixes / 2;
  const bool flying = i >= launch;
  const double north = flying ? (i - launch) * 25.0 : 0;
  const int altitude = flying ? 300 + (i % 1200 < 600 ? i % 600 : 600 - i % 600) : 300;
  return {(36000 + i) % 86400, 52.0 + north / 111195.0, -1.0 - (i % 7) * 1e-5, altitude};
}

// Whole degrees and minutes of a coordinate's magnitude.
struct DegreesMinutes {
  explicit DegreesMinutes(double degrees) {
    const double value = std::fabs(degrees);
    whole = static_cast<int>(value);
    minutes = (value - whole) * 60;
  }
  int whole;
  double minutes;
};

// The header, then one line a fix in the format's own spelling.
void WriteTrack(const std::string& path, int fixes, const char* header,
                const std::function<std::string(const TrackPoint&, const DegreesMinutes&, const DegreesMinutes&)>& line) {
  std::ofstream out(path, std::ios::binary);
  out << header;
  for (int i = 0; i < fixes; ++i) {
    const TrackPoint p = PointAt(i, fixes);
    out << line(p, DegreesMinutes(p.latitude), DegreesMinutes(p.longitude));
  }
}

void WriteIgc(const std::string& path, int fixes) {
  std::ofstream out(path, std::ios::binary);
  out << "AXXXABCFLIGHT:1\r\nHFDTE010616\r\nHFFXA035\r\nHFPLTPILOT:A Pilot\r\nHFGTYGLIDERTYPE:LS 8\r\n"
         "HFGIDGLIDERID:D-1234\r\nHFDTM100GPSDATUM:WGS-1984\r\n";
  char line[64];
  for (int i = 0; i < fixes; ++i) {
    const TrackPoint p = PointAt(i, fixes);
    const int latitude = static_cast<int>(std::lround(p.latitude * 60000));
    const int longitude = static_cast<int>(std::lround(std::fabs(p.longitude) * 60000));
    std::snprintf(line, sizeof line, "B%02d%02d%02d%02d%05dN%03d%05dWA%05d%05d\r\n", p.seconds / 3600,
                  p.seconds / 60 % 60, p.seconds % 60, latitude / 60000, latitude % 60000, longitude / 60000,
                  longitude % 60000, p.altitude, p.altitude + 20);
    out << line;
  }
}

void WriteGarmin(const std::string& path, int fixes) {
  WriteTrack(path, fixes,
             "H  SOFTWARE NAME & VERSION\r\nI  PCX5 2.09\r\nH  R DATUM                IDX DA            DF\r\n"
             "M  G WGS 84               121 +0.000000e+00 +0.000000e+00\r\nH  COORDINATE SYSTEM\r\nU  LAT LON DM\r\n"
             "H  LATITUDE    LONGITUDE    DATE      TIME     ALT   ;track\r\n",
             [](const TrackPoint& p, const DegreesMinutes& latitude, const DegreesMinutes& longitude) {
               char text[96];
               // One date: times of day past midnight wrap on it, as within one flight.
               std::snprintf(text, sizeof text, "T  N%02d%08.5f W%03d%08.5f 01-JUN-16 %02d:%02d:%02d %05d\r\n",
                             latitude.whole, latitude.minutes, longitude.whole, longitude.minutes, p.seconds / 3600,
                             p.seconds / 60 % 60, p.seconds % 60, p.altitude);
               return std::string(text);
             });
}

void WriteEwText(const std::string& path, int fixes) {
  WriteTrack(path, fixes, "EW LOGGER  DATE: 06/01/16  PILOT: SMITH\r\n",
             [](const TrackPoint& p, const DegreesMinutes& latitude, const DegreesMinutes& longitude) {
               char text[64];
               std::snprintf(text, sizeof text, "%02d%02d%02d N%02d%05.2f W%03d%05.2f %05dM\r\n", p.seconds / 3600,
                             p.seconds / 60 % 60, p.seconds % 60, latitude.whole, latitude.minutes, longitude.whole,
                             longitude.minutes, p.altitude);
               return std::string(text);
             });
}

// Seconds to import the file and run the import's analysis; below 0 when it failed.
template <class Importer>
double TimeImport(const std::string& path) {
  CFlight flight;
  return SecondsOf([&] {
    Importer importer(path.c_str(), BoxReportSink(), StatusBarProgress());
    const int result = importer.Import(&flight);
    if ((result != kImportLastFlight && result != kImportMoreFlights) || flight.CountRecords() < 2) return false;
    importer.PostProcess(nullptr, false);
    return flight.GetSummary() && flight.GetSummary()->GetTakeOffFix() > 0;
  });
}

template <class Importer>
void TimeGrowth(benchmark::State& state, const char* extension, void (*write)(const std::string&, int)) {
  LongIgcImportSetting setting;
  const std::string small = setting.programFolder.File(std::string("n.") + extension);
  const std::string large = setting.programFolder.File(std::string("4n.") + extension);
  write(small, kFixes);
  write(large, 4 * kFixes);
  ReportGrowth(state, kFixes, [&](int fixes) { return TimeImport<Importer>(fixes == kFixes ? small : large); });
}

void BM_IgcImportGrowth(benchmark::State& state) { TimeGrowth<FIgcImport>(state, "igc", WriteIgc); }
void BM_GarminImportGrowth(benchmark::State& state) { TimeGrowth<FGarminImport>(state, "trk", WriteGarmin); }
void BM_EwTextImportGrowth(benchmark::State& state) { TimeGrowth<FEWXImport>(state, "ewx", WriteEwText); }

}  // namespace

BENCHMARK(BM_IgcImportGrowth)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GarminImportGrowth)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_EwTextImportGrowth)->Unit(benchmark::kMillisecond)->Iterations(2);
