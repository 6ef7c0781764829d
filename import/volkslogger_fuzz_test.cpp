// The Volkslogger binding reading from the simulated recorder, fed recorder contents made from
// mutated texts by the fuzz driver: flights, waypoints, task and declaration are read through
// the binding as the recorder window reads them; a connection that fails shows its coded box.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/declaration.h"
#include "import/volkslogger_dll.h"
#include "import/volkslogger_test_support.h"
#include "messages/test_fuzz.h"
#include "tasks/task.h"
#include "waypoints/waypoint_record.h"

namespace {

// Each input starts a simulated recorder and loads the library against it (under the
// sanitizers some 140,000 allocation steps) before a byte of it is read.
constexpr long long kRecorderOnItsLine = 200000;

using messages_testing::FuzzReader;
using messages_testing::FuzzVerdict;
using platform::testing::VolksloggerSimulator;

// The comma-separated fields of one line; line ends and NULs never reach a text (the
// simulator's exchange with the library is line by line).
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ',') fields.emplace_back();
    else if (c != '\r' && c != '\0') fields.back() += c;
  }
  fields.resize(std::max<std::size_t>(fields.size(), 12));
  return fields;
}

int Int(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }
float Float(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

VolksloggerSimulator::TaskPoint Point(const std::vector<std::string>& f) {
  return {Int(f[1]), Int(f[2]), Int(f[3]), Int(f[4]), f[5], Float(f[6]), Float(f[7])};
}

// Lines "W,name,lat,lon,flags", "S|T|E,line km,cylinder m,sector m,zone,name,lat,lon" (start,
// turn point, finish), "D,pilot,glider id,type,class,competition id,home,lat,lon" and
// "F,serial,start,end,duration,takeoff,file,pilot,competition,glider,fixes"; a few of each.
void Fill(VolksloggerSimulator& recorder, const std::string& input) {
  std::vector<VolksloggerSimulator::TaskPoint> turns;
  std::unique_ptr<VolksloggerSimulator::TaskPoint> start, finish;
  int waypoints = 0, flights = 0;
  std::size_t from = 0;
  while (from <= input.size()) {
    std::size_t end = input.find('\n', from);
    if (end == std::string::npos) end = input.size();
    const std::vector<std::string> f = Fields(input.substr(from, end - from));
    from = end + 1;
    const char kind = f[0].empty() ? ' ' : f[0][0];
    if (kind == 'W' && waypoints++ < 40) {
      recorder.AddWaypoint({f[1], Float(f[2]), Float(f[3]), Int(f[4])});
    } else if (kind == 'S') {
      start = std::make_unique<VolksloggerSimulator::TaskPoint>(Point(f));
    } else if (kind == 'T' && turns.size() < 20) {
      turns.push_back(Point(f));
    } else if (kind == 'E') {
      finish = std::make_unique<VolksloggerSimulator::TaskPoint>(Point(f));
    } else if (kind == 'D') {
      recorder.SetDeclaration({f[1], f[2], f[3], f[4], f[5], f[6], Float(f[7]), Float(f[8])});
    } else if (kind == 'F' && flights++ < 4) {
      VolksloggerSimulator::Flight flight;
      flight.serial = Int(f[1]);
      flight.start = f[2];
      flight.end = f[3];
      flight.duration = Int(f[4]);
      flight.takeoff = Int(f[5]);
      flight.fileName = f[6];
      flight.pilot = f[7];
      flight.competition = f[8];
      flight.glider = f[9];
      flight.fixes = std::clamp(Int(f[10]), 0, 60);
      recorder.AddFlight(flight);
    }
  }
  if (start && finish) recorder.SetTask(*start, turns, *finish);
}

class VolksloggerReadersFuzz : public RecorderTest {};

TEST_F(VolksloggerReadersFuzz, RecorderContents) {
  InstallLibrary();
  const std::vector<std::string> seeds = {
      "W,HOME,47.5,8.25,1\nW,FAR,500,8,0\nW,BRAVO\tX,-33.5,151.25,5\n"
      "S,0,3000,0,0,ALPHA,46,7\nT,0,500,20000,0,BRAVO,46.5,7.5\nE,1,0,0,1,ALPHA,46,7\n"
      "D,Pilot,D-1234,LS4,Standard,XY,ALPHA,46,7\n"
      "F,46655,07/09/17 10:00:00,07/09/17 18:00:00,3725,1,flight.igc,A. Pilot,XY,LS4,10\n",
      "F,1295,12/31/99 23:59:58,12/31/99 23:59:59,125,0,b.igc,,,,3\nW,NOWHERE,nan,8,0\n"
      "S,0,3000,0,0,START,12345,7\nE,1,0,0,1,FINISH,46,7\nD,,,,,,,3000,7\n"};
  const auto result = FuzzReader(seeds, [&](const std::string& input) {
    VolksloggerSimulator simulated;
    Fill(simulated, input);
    MapPorts({{3, &simulated.DevicePath()}});
    FVolksloggerDLL recorder;
    if (!recorder.Connect()) return FuzzVerdict::kRefused;
    for (int i = 0; i < std::min(recorder.CountFlights(), 8); ++i) recorder.ReadFlightHeader(i);
    for (int i = 0; i < std::min(recorder.CountWaypoints(), 50); ++i) recorder.ReadWaypointRecord(i);
    recorder.ReadTask();
    recorder.ReadDeclaration();
    recorder.Disconnect();
    return FuzzVerdict::kRead;
  }, 150, kRecorderOnItsLine);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  EXPECT_GT(result.read, 120);
}

}  // namespace
