#pragma once
// The inputs of the stacked zones' growth benchmarks, each made at any size: danger areas,
// XML danger areas and restricted circles stacked on one outline, pairs of sectors of one
// circle, class D zones stacked on an outline of arcs, and one XML zone of many blocks.
#include <cmath>
#include <cstdio>
#include <string>

namespace stacked_inputs {

constexpr double kPi = 3.14159265358979;

// "52:00:00 N 013:00:00 E" or "520000N,0130000E", whole seconds.
inline std::string Angle(double degrees, int digits, bool colons, char positive, char negative) {
  const long seconds = std::lround(std::fabs(degrees) * 3600);
  char text[32];
  std::snprintf(text, sizeof text, colons ? "%0*ld:%02ld:%02ld %c" : "%0*ld%02ld%02ld%c", digits, seconds / 3600,
                seconds / 60 % 60, seconds % 60, degrees < 0 ? negative : positive);
  return text;
}
inline std::string OpenAirPoint(double latitude, double longitude) {
  return Angle(latitude, 2, true, 'N', 'S') + " " + Angle(longitude, 3, true, 'E', 'W');
}
inline std::string XmlPoint(double latitude, double longitude) {
  return Angle(latitude, 2, false, 'N', 'S') + "," + Angle(longitude, 3, false, 'E', 'W');
}

// n danger areas on one square, each a level higher.
inline std::string StackedSquares(int n) {
  std::string text;
  for (int z = 0; z < n; ++z) {
    text += "AC Q\nAN EGD" + std::to_string(z) + " RANGE\nAL " + std::to_string(z * 10) + "ft\nAH " +
            std::to_string(z * 10 + 10) + "ft\nDP " + OpenAirPoint(52, 13) + "\nDP " + OpenAirPoint(52.2, 13) +
            "\nDP " + OpenAirPoint(52.2, 13.3) + "\nDP " + OpenAirPoint(52, 13.3) + "\n\n";
  }
  return text;
}

// n XML danger areas on one outline of lines and an arc.
inline std::string StackedXmlZones(int n) {
  std::string text = "<?xml version=\"1.0\"?>\n<AIRSPACE>\n";
  for (int z = 0; z < n; ++z) {
    text += "<ZONE TITLE=\"D" + std::to_string(z) + " RANGE\" ID=\"D" + std::to_string(z) +
            "\" TYPE=\"DANGER\" BASE=\"" + std::to_string(z * 10) + ",ALT\" TOP=\"" + std::to_string(z * 10 + 10) +
            ",ALT\">\n<ORIGIN PSN=\"" + XmlPoint(52, -3) + "\"/>\n<LINE TO=\"" + XmlPoint(52.2, -3) +
            "\"/>\n<LINE TO=\"" + XmlPoint(52.2, -2.7) + "\"/>\n<ARC CENTRE=\"" + XmlPoint(52.1, -2.85) + "\" TO=\"" +
            XmlPoint(52, -3) + "\" SENSE=\"CLOCKWISE\"/>\n</ZONE>\n";
  }
  return text + "</AIRSPACE>\n";
}

// n copies of one restricted circle.
inline std::string StackedCircles(int n) {
  std::string text;
  for (int z = 0; z < n; ++z) {
    text += "AC R\nAN R" + std::to_string(z) + " CIRCLE\nAL " + std::to_string(z * 10) + "ft\nAH " +
            std::to_string(z * 10 + 10) + "ft\nV X=" + OpenAirPoint(52, 13) + "\nDC 5\n\n";
  }
  return text;
}

// n restricted areas, pairs of sectors of one circle whose arcs overlap by half, a pair on
// each circle (the import that once never ended).
inline std::string SectorPairs(int n) {
  std::string text;
  for (int z = 0; z < n; ++z) {
    const double latitude = 50 + 0.4 * (z / 2 / 20), longitude = 5 + 0.6 * (z / 2 % 20);
    const double turn = z % 2 == 0 ? 0 : 0.25 * kPi;
    const auto rim = [&](double angle) {
      return OpenAirPoint(latitude + 0.09 * std::cos(angle), longitude + 0.146 * std::sin(angle));
    };
    text += "AC R\nAN SECTOR " + std::to_string(z) + "\nAL GND\nAH FL65\nV X=" + OpenAirPoint(latitude, longitude) +
            "\nDP " + OpenAirPoint(latitude, longitude) + "\nDP " + rim(turn) + "\nV D=+\nDB " + rim(turn) + ", " +
            rim(turn + 0.5 * kPi) + "\nDP " + OpenAirPoint(latitude, longitude) + "\n\n";
  }
  return text;
}

// n class D zones stacked on one outline of arcs: every label candidate asks whether a parachute
// zone holds it and whether an outline passes near.
inline std::string StackedArcZones(int n) {
  std::string text;
  for (int z = 0; z < n; ++z) {
    text += "AC D\nAN STACK " + std::to_string(z) + "\nAL " + std::to_string(z * 10) + "ft\nAH " +
            std::to_string(z * 10 + 10) + "ft\nV X=" + OpenAirPoint(52, 13) + "\nDP " + OpenAirPoint(51.5, 13) +
            "\nV D=+\nDB " + OpenAirPoint(51.5, 13) + ", " + OpenAirPoint(52, 13.8) + "\nV D=-\nDB " +
            OpenAirPoint(52, 13.8) + ", " + OpenAirPoint(52.5, 13) + "\nDP " + OpenAirPoint(52, 12.2) + "\n\n";
  }
  return text;
}

// One XML zone of n blocks, each an ORIGIN, two LINEs and an ARC back to the ORIGIN.
inline std::string ZoneOfBlocks(int n) {
  std::string text = "<?xml version=\"1.0\"?>\n<AIRSPACE>\n<ZONE TITLE=\"BLOCKS\" ID=\"B\" BASE=\"SFC\" TOP=\"5000,ALT\">\n";
  for (int i = 0; i < n; ++i) {
    const double longitude = -3 + 0.0005 * i;
    text += "<ORIGIN PSN=\"" + XmlPoint(52, longitude) + "\"/>\n<LINE TO=\"" + XmlPoint(52.01, longitude) + "\"/>\n" +
            "<LINE TO=\"" + XmlPoint(52.01, longitude + 0.01) + "\"/>\n<ARC CENTRE=\"" +
            XmlPoint(52.005, longitude + 0.005) + "\" TO=\"" + XmlPoint(52, longitude) + "\" SENSE=\"CLOCKWISE\"/>\n";
  }
  return text + "</ZONE>\n</AIRSPACE>\n";
}

}  // namespace stacked_inputs
