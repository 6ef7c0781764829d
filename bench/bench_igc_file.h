#pragma once
// The 10-hour IGC file the benchmarks import: 36,000 B records at 1 s, each at a new position,
// with an I record declaring ENL.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/oro_application.h"
#include "app/skorvelan_dictionary.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"

constexpr int kLongIgcRecords = 36000;

inline void WriteLongIgc(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "AXXXABCFLIGHT:1\r\nHFDTE010616\r\nHFFXA035\r\nHFPLTPILOT:A Pilot\r\nHFGTYGLIDERTYPE:LS 8\r\n"
         "HFGIDGLIDERID:D-1234\r\nHFDTM100GPSDATUM:WGS-1984\r\nHFCIDCOMPETITIONID:XY\r\n"
         "I023638FXA3941ENL\r\n";
  char line[64];
  for (int i = 0; i < kLongIgcRecords; ++i) {
    const int seconds = 36000 + i;
    const int latitude = 52 * 60000 + 30000 + i;
    const int longitude = 60000 + i / 2;
    std::snprintf(line, sizeof line, "B%02d%02d%02d%02d%05dN%03d%05dEA%05d%05d%03d%03d\r\n", seconds / 3600,
                  seconds / 60 % 60, seconds % 60, latitude / 60000, latitude % 60000, longitude / 60000,
                  longitude % 60000, 500 + i % 700, 520 + i % 700, 12, i % 1000);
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
