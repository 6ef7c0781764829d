#pragma once
// The inputs of the readers' growth benchmarks, each made at any size: OpenAir zones of one
// name and one zone of many label lines, an XML zone of many note paragraphs and two airways
// whose segments repeat their points, and a download script of many lines.
#include <cstdio>
#include <string>

namespace bench_inputs {

// Degrees as whole degrees, minutes and seconds with the hemisphere letter: "51:30:00 N" with
// colons, "513000N" without.
inline std::string Angle(double degrees, int digits, char positive, char negative, bool colons) {
  const long seconds = static_cast<long>(degrees < 0 ? -degrees * 3600 + 0.5 : degrees * 3600 + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, colons ? "%0*ld:%02ld:%02ld %c" : "%0*ld%02ld%02ld%c", digits, seconds / 3600,
                seconds / 60 % 60, seconds % 60, degrees < 0 ? negative : positive);
  return text;
}

// "51:30:00 N 001:00:00 W".
inline std::string OpenAirPoint(double latitude, double longitude) {
  return Angle(latitude, 2, 'N', 'S', true) + " " + Angle(longitude, 3, 'E', 'W', true);
}

// "513000N,0010000W".
inline std::string XmlPoint(double latitude, double longitude) {
  return Angle(latitude, 2, 'N', 'S', false) + "," + Angle(longitude, 3, 'E', 'W', false);
}

// n circles of one name, apart on a grid, as a national file names the sectors of one area alike.
inline std::string SameNameCircles(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    text += "AC G\nAN GLIDING SECTOR\nAL SFC\nAH FL65\nV X=" + OpenAirPoint(50 + 0.02 * (i / 100), -4 + 0.02 * (i % 100)) +
            "\nDC 0.5\n\n";
  }
  return text;
}

// One square zone with n "AT" label lines along its middle.
inline std::string ZoneOfLabels(int n) {
  std::string text = "AC R\nAN LABELLED\nAL SFC\nAH FL65\n";
  for (int i = 0; i < n; ++i) text += "AT " + OpenAirPoint(51.5, -1 + 0.9 * i / n) + "\n";
  return text + "DP " + OpenAirPoint(51, -1) + "\nDP " + OpenAirPoint(52, -1) + "\nDP " + OpenAirPoint(52, 0) + "\nDP " +
         OpenAirPoint(51, 0) + "\n";
}

// One XML zone whose notes are n paragraphs.
inline std::string ZoneOfNotes(int n) {
  std::string text = "<?xml version=\"1.0\"?>\n<AIRSPACE>\n<ZONE TITLE=\"NOTED\" ID=\"N1\" BASE=\"SFC\" TOP=\"5000,ALT\">\n"
                     "<ORIGIN PSN=\"" + XmlPoint(52, -1) + "\"/>\n<LINE TO=\"" + XmlPoint(52.1, -1) + "\"/>\n<LINE TO=\"" +
                     XmlPoint(52.1, -0.9) + "\"/>\n<NOTES>\n";
  for (int i = 0; i < n; ++i) text += "<PARA TEXT=\"Line " + std::to_string(i) + " of the notes\"/>\n";
  return text + "</NOTES>\n</ZONE>\n</AIRSPACE>\n";
}

// Two airways over one line, each one segment whose points are k repeats of one ORIGIN and LINE:
// every side of one zone's outline lies on a side of the other's, many times over.
inline std::string AirwaysOfRepeatedPairs(int k) {
  std::string text = "<?xml version=\"1.0\"?>\n<AIRSPACE>\n";
  for (int path = 0; path < 2; ++path) {
    text += "<PATH TITLE=\"AIRWAY T" + std::to_string(path) + "\" TYPE=\"AIRWAYS\">\n"
            "<SEGMENT BASE=\"55,FL\" TOP=\"125,FL\" CLASS=\"A\" WIDTH=\"4.0,NM\">\n";
    for (int i = 0; i < k; ++i)
      text += "<ORIGIN PSN=\"" + XmlPoint(53, 10) + "\"/><LINE TO=\"" + XmlPoint(53, 11) + "\"/>\n";
    text += "</SEGMENT>\n</PATH>\n";
  }
  return text + "</AIRSPACE>\n";
}

// A download script of n lines that wait on no transfer: remarks and settings of variables.
inline std::string ScriptOfLines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i)
    text += i % 2 ? "REM* line " + std::to_string(i) + "\r\n" : "SET STATUSMSG(step " + std::to_string(i) + ")\r\n";
  return text;
}

}  // namespace bench_inputs
