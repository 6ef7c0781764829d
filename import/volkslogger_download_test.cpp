// A flight downloaded from the simulated recorder through the real library is an IGC file that
// the IGC importer reads whole.
#include <filesystem>
#include <fstream>
#include <memory>

#include "flight/flight.h"
#include "foundation/profile_map.h"
#include "import/igc_import.h"
#include "import/test_imports.h"
#include "import/volkslogger_dll.h"
#include "import/volkslogger_test_support.h"
#include "platform/sys/paths.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/volkslogger_simulator.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

using RecorderDownload = ImportFileTest;

// The simulator has to exist before the profile is written, since its device path becomes COM1,
// and the program folder and profile are set before Connect() is called.
TEST_F(RecorderDownload, ADownloadedFlightImportsWithTheRecordersFixes) {
  platform::testing::VolksloggerSimulator recorder;
  platform::testing::VolksloggerSimulator::Flight flight;
  flight.serial = 46655;
  flight.start = "07/09/17 10:00:00";
  flight.end = "07/09/17 10:05:00";
  flight.pilot = "A. Pilot";
  flight.glider = "LS4";
  flight.competition = "XY";
  flight.fixes = 137;
  recorder.AddFlight(flight);

  // Installed beside the program, as the setup program puts it.
  platform::SetProgramFolder(programFolder.Path().c_str());
  std::filesystem::copy_file(std::string(kRecorderLibraryFolder) + "/libvldown.so", programFolder.File("libvldown.so"));
  const std::string profilePath = programFolder.File("profile.ini");
  // The temporary stream closes at the end of the statement, so the section header is on disk
  // before the loop appends to the same file.
  std::ofstream(profilePath, std::ios::binary) << "[SERIAL PORTS]\r\nCOM1 = " << recorder.DevicePath() << "\r\n";
  // Ports 2 to 12 lead to a path where the test creates nothing, which leaves COM1 as the one port
  // with a recorder behind it.
  for (int port = 2; port <= 12; ++port)
    std::ofstream(profilePath, std::ios::binary | std::ios::app)
        << "COM" << port << " = " << programFolder.File("none") << "\r\n";
  auto profile = std::make_shared<FProfileMap>();
  ASSERT_TRUE(profile->Load(profilePath.c_str(), FALSE));
  app.SetProfile(profile);
  platform::testing::MainWindowStandIn main;

  FVolksloggerDLL binding;
  ASSERT_TRUE(binding.Connect()) << BoxText(0);
  const std::string path = programFolder.File("Downloads/779azzz1.igc");
  std::filesystem::create_directories(programFolder.File("Downloads"));
  ASSERT_TRUE(binding.DownloadIgcFile(0, CString(path), 0));
  binding.Disconnect();

  FIgcImport importer{CString(path), BoxReportSink(), StatusBarProgress()};
  CFlight imported;
  // The file holds a single flight, so the very first call already reports the last one.
  EXPECT_EQ(ImportNext(importer, imported), kImportLastFlight);
  EXPECT_EQ(imported.CountRecords(), 137);
  // The recorder's start is written month first: "07/09/17" is 9 July 2017, not 7 September.
  EXPECT_EQ(imported.GetDate().GetDigits(), "20170709");
  // The start time 10:00:00 is 36000 seconds after midnight.
  EXPECT_EQ(SecondsOf(imported, 1), 10 * 3600);
  EXPECT_TRUE(std::filesystem::exists(path)) << "the file stays in the folder";
}
