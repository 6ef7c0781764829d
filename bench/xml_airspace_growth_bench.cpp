// Reading XML airspace costs in step with what it holds: one zone of n points, one zone of n
// blocks of ORIGIN, two LINEs and an ARC, and n zones, each read at n and at 4n.
// Target: linear (ratio ≈ 4) for each shape. The blocks' arcs also time the label placement of
// a zone of many arcs, which is the airspace zone's own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "airspace/airspace.h"
#include "bench/bench_chart_airspace.h"

namespace {

constexpr double kPi = 3.14159265358979;

// "520000N" or "0010000W", whole seconds.
std::string Angle(double degrees, int digits, char positive, char negative) {
  const long seconds = std::lround(std::fabs(degrees) * 3600);
  char text[32];
  std::snprintf(text, sizeof text, "%0*ld%02ld%02ld%c", digits, seconds / 3600, seconds / 60 % 60, seconds % 60,
                degrees < 0 ? negative : positive);
  return text;
}

std::string Point(double latitude, double longitude) {
  return Angle(latitude, 2, 'N', 'S') + "," + Angle(longitude, 3, 'E', 'W');
}

// Without a type: the type boundaries the airspace draws round danger areas after an import
// are its own pass, not the reader's.
std::string ZoneTag(int index) {
  return "<ZONE TITLE=\"ZONE " + std::to_string(index) + "\" ID=\"Z" + std::to_string(index) +
         "\" BASE=\"SFC\" TOP=\"5000,ALT\">\n";
}

// One zone: an ORIGIN and n - 1 LINEs round an ellipse of 0.5 by 0.3 degrees.
std::string OneZoneOfPoints(int n) {
  std::string text = "<?xml version=\"1.0\"?>\n<AIRSPACE>\n" + ZoneTag(0);
  for (int i = 0; i < n; ++i) {
    const double angle = -2 * kPi * i / n;
    const std::string at = Point(52 + 0.3 * std::sin(angle), -1 + 0.5 * std::cos(angle));
    text += i == 0 ? "<ORIGIN PSN=\"" + at + "\"/>\n" : "<LINE TO=\"" + at + "\"/>\n";
  }
  return text + "</ZONE>\n</AIRSPACE>\n";
}

// One zone of n blocks, each an ORIGIN, two LINEs and an ARC back to the ORIGIN.
std::string OneZoneOfBlocks(int n) {
  std::string text = "<?xml version=\"1.0\"?>\n<AIRSPACE>\n" + ZoneTag(0);
  for (int i = 0; i < n; ++i) {
    const double longitude = -3 + 0.0005 * i;
    text += "<ORIGIN PSN=\"" + Point(52, longitude) + "\"/>\n<LINE TO=\"" + Point(52.01, longitude) + "\"/>\n" +
            "<LINE TO=\"" + Point(52.01, longitude + 0.01) + "\"/>\n<ARC CENTRE=\"" + Point(52.005, longitude + 0.005) +
            "\" TO=\"" + Point(52, longitude) + "\" SENSE=\"CLOCKWISE\"/>\n";
  }
  return text + "</ZONE>\n</AIRSPACE>\n";
}

// n zones of four corners each on a grid.
std::string ZonesOfCorners(int n) {
  std::string text = "<?xml version=\"1.0\"?>\n<AIRSPACE>\n";
  for (int i = 0; i < n; ++i) {
    const double latitude = 50 + 0.05 * (i / 60), longitude = -3 + 0.05 * (i % 60);
    text += ZoneTag(i) + "<ORIGIN PSN=\"" + Point(latitude, longitude) + "\"/>\n<LINE TO=\"" +
            Point(latitude + 0.02, longitude) + "\"/>\n<LINE TO=\"" + Point(latitude + 0.02, longitude + 0.02) +
            "\"/>\n<LINE TO=\"" + Point(latitude, longitude + 0.02) + "\"/>\n</ZONE>\n";
  }
  return text + "</AIRSPACE>\n";
}

void BM_XmlZoneOfPoints(benchmark::State& state) { ReportImportGrowth(state, "growth.xml", OneZoneOfPoints, false); }
BENCHMARK(BM_XmlZoneOfPoints)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_XmlZoneOfBlocks(benchmark::State& state) { ReportImportGrowth(state, "growth.xml", OneZoneOfBlocks, false); }
BENCHMARK(BM_XmlZoneOfBlocks)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_XmlZones(benchmark::State& state) { ReportImportGrowth(state, "growth.xml", ZonesOfCorners, true); }
BENCHMARK(BM_XmlZones)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
