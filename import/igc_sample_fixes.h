#pragma once
// The B records of a sample IGC file as the flight must keep them, read straight from the
// file's columns, and the check of a flight's fixes against them.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"

namespace igc_samples {

// The sample files of import/testdata/real: their B records, the fixes kept and the date.
struct SampleFlight {
  const char* file;
  int records;
  LONG fixes;
  const char* date;
};
inline constexpr SampleFlight kFlights[] = {{"0asljd01.igc", 4020, 4005, "28/10/10"},
                                            {"apf-bug554.igc", 4872, 4872, "18/07/10"},
                                            {"18BF14K1.igc", 202, 202, "11/08/11"},
                                            {"grecord64a.igc", 0, 0, ""},
                                            {"grecord65a.igc", 0, 0, ""}};
// The header lines 0asljd01.igc gives its flight.
inline constexpr const char* kHeaderLines[] = {"Pilot:  Hans-Chr Christensen\r\n", "Glider Type:  ASG 29E\r\n",
                                               "Glider Number:  PH-1422\r\n", "Competition:  FA\r\n"};

// Each B record as the file gives it, in the flight's units.
struct RecordedFix {
  LONG seconds;
  LONG latitude;
  LONG longitude;
  LONG pressure;
};

inline LONG Thousandths(const std::string& degrees, const std::string& minutes, char hemisphere) {
  const LONG value = std::stoi(degrees) * 60000 + std::stoi(minutes);
  return hemisphere == 'S' || hemisphere == 'W' ? -value : value;
}

// The fixes the flight must keep: every B record but one at the same position exactly one
// second after the last one kept. records counts every B record.
inline std::vector<RecordedFix> ExpectedFixes(const std::string& path, int& records) {
  std::ifstream in(path, std::ios::binary);
  std::vector<RecordedFix> fixes;
  records = 0;
  RecordedFix previous{-1, 0, 0, 0};
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] != 'B') continue;
    ++records;
    const RecordedFix fix{std::stoi(line.substr(1, 2)) * 3600 + std::stoi(line.substr(3, 2)) * 60 +
                              std::stoi(line.substr(5, 2)),
                          Thousandths(line.substr(7, 2), line.substr(9, 5), line[14]),
                          Thousandths(line.substr(15, 3), line.substr(18, 5), line[23]), std::stoi(line.substr(25, 5))};
    const bool repeat = fix.latitude == previous.latitude && fix.longitude == previous.longitude &&
                        (fix.seconds - previous.seconds + 86400) % 86400 == 1;
    if (repeat) continue;
    previous = fix;
    fixes.push_back(fix);
  }
  return fixes;
}

// Every fix of the flight, in order, carries its record's time, position and pressure altitude.
inline ::testing::AssertionResult FixesMatch(CFlight& flight, const std::vector<RecordedFix>& expected) {
  if (flight.CountRecords() != static_cast<LONG>(expected.size()))
    return ::testing::AssertionFailure() << flight.CountRecords() << " fixes, " << expected.size() << " expected";
  for (LONG n = 1; n <= flight.CountRecords(); ++n) {
    const FFlightFix fix(FFixCursor(&flight, n));
    const RecordedFix& want = expected[static_cast<size_t>(n - 1)];
    if (fix.GetFixTime().GetSeconds() % 86400 != want.seconds ||
        std::lround(fix.GetPosition().GetLatitude() * 60000) != want.latitude ||
        std::lround(fix.GetPosition().GetLongitude() * 60000) != want.longitude || fix.GetAltitude(0) != want.pressure)
      return ::testing::AssertionFailure() << "fix " << n << " differs from its record";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace igc_samples
