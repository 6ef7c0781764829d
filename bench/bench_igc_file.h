#pragma once
// The 10-hour IGC file the benchmarks import: 36,000 B records at 1 s of a real flying range,
// each at a new position, with an I record declaring ENL.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/oro_application.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "shell/skorvelan_dictionary.h"

constexpr int kLongIgcRecords = 36000;

// A flight as a glider flies it: from 10:00, two minutes circling a 100 m turn every 30 s while
// climbing and drifting in a 3 m/s wind, then four minutes gliding at 30 m/s, each glide a tenth
// of a turn further round a closed loop, so that take-off is found at once, no landing follows and
// the flight stays within a few tens of kilometres. Every fix lies at a new position.
inline void WriteLongIgc(const std::string& path, int records = kLongIgcRecords) {
  std::ofstream out(path, std::ios::binary);
  out << "AXXXABCFLIGHT:1\r\nHFDTE010616\r\nHFFXA035\r\nHFPLTPILOT:A Pilot\r\nHFGTYGLIDERTYPE:LS 8\r\n"
         "HFGIDGLIDERID:D-1234\r\nHFDTM100GPSDATUM:WGS-1984\r\nHFCIDCOMPETITIONID:XY\r\n"
         "I023638FXA3941ENL\r\n";
  constexpr double kPi = 3.141592653589793;
  constexpr double kMetresPerMinute = 1852.0;
  const double lonScale = std::cos(52.5 * kPi / 180);
  double east = 0, north = 0, altitude = 800, centreEast = 0, centreNorth = 0;
  char line[64];
  for (int i = 0; i < records; ++i) {
    const int cycle = i / 360;
    const int phase = i % 360;
    if (phase < 120) {
      if (phase == 0) centreEast = east - 100, centreNorth = north;
      centreEast += 3;
      const double angle = 2 * kPi * phase / 30;
      east = centreEast + 100 * std::cos(angle);
      north = centreNorth + 100 * std::sin(angle);
      altitude += 2;
    } else {
      const double heading = 2 * kPi * (cycle % 10) / 10;
      east += 30 * std::cos(heading);
      north += 30 * std::sin(heading);
      altitude -= 1;
    }
    const int seconds = 36000 + i;
    const int latitude = static_cast<int>(std::lround((52.5 * 60 + north / kMetresPerMinute) * 1000));
    const int longitude = static_cast<int>(std::lround((1.0 * 60 + east / (kMetresPerMinute * lonScale)) * 1000));
    const int metres = static_cast<int>(altitude);
    std::snprintf(line, sizeof line, "B%02d%02d%02d%02d%05dN%03d%05dEA%05d%05d%03d%03d\r\n", seconds / 3600,
                  seconds / 60 % 60, seconds % 60, latitude / 60000, latitude % 60000, longitude / 60000,
                  longitude % 60000, metres, metres + 20, 12, i % 1000);
    out << line;
  }
}

// An application with its dictionary in a fresh program folder holding the long IGC file.
struct LongIgcImportSetting {
  LongIgcImportSetting() {
    platform::testing::EnsureHeadlessApplication();
    platform::testing::InstallModalScript();
    std::ofstream(programFolder.File("profile.ini"));
    app.OnInit("", nullptr);
    app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    WriteLongIgc(LongIgcPath());
  }
  std::string LongIgcPath() const { return programFolder.File("long.igc"); }

  platform::testing::TemporaryProgramFolder programFolder;
  ROroApplication app{"Skorvelan"};
};
