// Take-off, landing and altitude extremes of real IGC flights (import/testdata/real), each
// imported from its file, against a walk of the test's own over the B records.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/flight_summary.h"
#include "flight/flight_range.h"
#include "import/test_imports.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// One fix as the test reads it. The seconds count from midnight before the first record and go on
// past 86400, so two records can be subtracted directly.
struct BRecord {
  LONG seconds;
  double latitude;   // radians
  double longitude;  // radians
  LONG pressure;
};

std::vector<BRecord> ReadRecords(const std::string& path) {
  std::vector<BRecord> records;
  std::ifstream in(path, std::ios::binary);
  LONG dayStart = 0;
  for (std::string line; std::getline(in, line);) {
    // A B record holds its pressure and GPS altitudes up to column 35, so a shorter line is passed
    // over before any field is cut from it.
    if (line.size() < 35 || line[0] != 'B') continue;
    const auto number = [&](size_t at, size_t n) { return std::stod(line.substr(at, n)); };
    // The five minute digits are thousandths of a minute: "5130123" is 51 + 30123 / 60000 =
    // 51.50205 degrees.
    double latitude = number(7, 2) + number(9, 5) / 60000;
    double longitude = number(15, 3) + number(18, 5) / 60000;
    if (line[14] == 'S') latitude = -latitude;
    if (line[23] == 'W') longitude = -longitude;
    LONG seconds = static_cast<LONG>(number(1, 2) * 3600 + number(3, 2) * 60 + number(5, 2)) + dayStart;
    // A time below the last one is taken for midnight: after 23:59:58 (86398), 00:00:02 becomes
    // 86402, and dayStart carries the added day to the following lines.
    if (!records.empty() && seconds < records.back().seconds) {
      dayStart += 86400;
      seconds += 86400;
    }
    constexpr double kRadians = 3.1415926535 / 180;
    records.push_back({seconds, latitude * kRadians, longitude * kRadians, std::stoi(line.substr(25, 5))});
  }
  return records;
}

// Great-circle distance in metres on a sphere. The cap at 1 keeps rounding from pushing the
// argument out of the range of asin.
double Haversine(const BRecord& a, const BRecord& b) {
  const double sinLat = std::sin((b.latitude - a.latitude) / 2);
  const double sinLon = std::sin((b.longitude - a.longitude) / 2);
  const double h = sinLat * sinLat + std::cos(a.latitude) * std::cos(b.latitude) * sinLon * sinLon;
  return 2 * 6371000.0 * std::asin(std::min(1.0, std::sqrt(h)));
}

// In metres per second, the unit SpeedAt returns.
constexpr double kThreshold = 10.29559;

// Speed of the step that ends at record i, so i must be at least 1. A repeated time gives 0, which
// counts as slow, instead of a division by zero.
double SpeedAt(const std::vector<BRecord>& r, size_t i) {
  const LONG seconds = r[i].seconds - r[i - 1].seconds;
  return seconds > 0 ? Haversine(r[i - 1], r[i]) / seconds : 0;
}

// The first record from which every step stays fast for 30 s, and the first record of the last
// slow run after it.
std::pair<size_t, size_t> OwnWalk(const std::vector<BRecord>& r) {
  // The last index also means "not found yet" and keeps the loop going; a track without a fast
  // window leaves both results there. The records must not be empty.
  size_t takeOff = r.size() - 1;
  for (size_t i = 1; i + 1 < r.size() && takeOff == r.size() - 1; ++i) {
    bool fast = true;
    size_t j = i + 1;
    // The window closes once record j - 1 lies 30 s after i. With a record every 10 s the steps
    // into i + 1, i + 2 and i + 3 are tested and j ends at i + 4; when the records run out first,
    // i is not accepted.
    for (; j < r.size() && fast && r[j - 1].seconds - r[i].seconds < 30; ++j) fast = SpeedAt(r, j) > kThreshold;
    if (fast && j < r.size()) takeOff = i;
  }
  // Walks back while this step and the one before it are both slow. If the steps into 8, 9 and 10
  // are slow and the one into 7 is fast, it stops at 8.
  size_t landing = r.size() - 1;
  while (landing > takeOff + 1 && SpeedAt(r, landing) < kThreshold && SpeedAt(r, landing - 1) < kThreshold) --landing;
  return {takeOff, landing};
}

class RealFlightSummary : public ImportTest {};

TEST_F(RealFlightSummary, TakeOffLandingAndAltitudesAgreeWithTheRecords) {
  const std::filesystem::path folder = SKORVELAN_SOURCE_DIR "/import/testdata/real";
  if (!std::filesystem::exists(folder)) FAIL() << "no sample IGC files at " << folder;
  for (const char* name : {"0asljd01.igc", "apf-bug554.igc", "18BF14K1.igc"}) {
    const std::string path = SampleCopy(folder / name);
    FIgcImport importer(path.c_str(), BoxReportSink(), StatusBarProgress());
    auto flight = std::make_unique<CFlight>();
    ASSERT_EQ(importer.Import(flight.get()), kImportLastFlight) << name;
    importer.PostProcess(nullptr, false);
    const FFlightSummary& summary = *flight->GetSummary();
    const std::vector<BRecord> records = ReadRecords(path);
    ASSERT_FALSE(records.empty()) << name;
    const auto [takeOff, landing] = OwnWalk(records);
    const LONG takeOffTime = flight->GetRangeStartFix().GetFixTime().GetSeconds();
    const LONG landingTime = flight->GetRangeEndFix().GetFixTime().GetSeconds();
    // The importer may settle on a neighbouring fix, so each time may differ from the walk by up
    // to 30 s.
    EXPECT_NEAR(takeOffTime, records[takeOff].seconds, 30) << name;
    EXPECT_NEAR(landingTime, records[landing].seconds, 30) << name;
    // The extremes run over all records, including those before take-off and after landing.
    const auto [lowest, highest] = std::minmax_element(
        records.begin(), records.end(), [](const BRecord& a, const BRecord& b) { return a.pressure < b.pressure; });
    EXPECT_EQ(summary.GetLowestAltitude(), lowest->pressure) << name;
    EXPECT_EQ(summary.GetHighestAltitude(), highest->pressure) << name;
    // Measured between the flight's own range ends, so the tolerance above does not enter here.
    EXPECT_EQ(flight->GetFlightDuration(FALSE), landingTime - takeOffTime) << name;
    // Looks records up by the flight's times, not by the walk's indices, so the distance is
    // compared between the same two fixes.
    const auto at = [&](LONG seconds) {
      return *std::find_if(records.begin(), records.end(), [&](const BRecord& r) { return r.seconds == seconds; });
    };
    EXPECT_NEAR(flight->GetFlightRange().GetStraightDistance(), Haversine(at(takeOffTime), at(landingTime)), 1) << name;
  }
}

}  // namespace
