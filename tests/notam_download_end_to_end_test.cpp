// NOTAMs > Download as the pilot runs it from the menu: the first chart's download script (the
// example data/ ships, edited to name the loopback server) fetches the bulletin, which is kept in
// the chart's "notam archive" folder and merged into the chart's airspace.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "notam/notam_reference_files.h"
#include "platform/core/clock.h"
#include "platform/sys/threads.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/loopback_http_server.h"
#include "tests/running_program.h"

namespace {

using platform::testing::LoopbackHttpServer;
using platform::testing::LoopbackResponse;

// Runs the download command in the started program against a loopback web server and checks what
// reaches the disk, the airspace and the log. The airspace is imported first, then the installed
// script is overwritten with the server's own addresses, and the dialog handlers are registered
// before the command that opens the dialogs. While the download dialog is up, its handler drives
// the clock and the server from inside the modal loop.
class NotamDownloadEndToEnd : public running_program::ClockedProgram {};

TEST_F(NotamDownloadEndToEnd, TheChartsScriptFetchesTheBulletinAndItsNotamsJoinTheAirspace) {
  FSkorvelanDoc* document = StartProgram();
  ASSERT_NE(document, nullptr);
  platform::FreezeTickCount();
  platform::testing::ChooseFiles(
      {platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/airspace/testdata/southern_england_airspace.txt")});
  Command(kCmdImportAirspace);
  ASSERT_NE(document->GetChartAirspace(), nullptr);
  const std::filesystem::path script = std::filesystem::path(GetNotamRefdataFolder().GetString()) / "notam download script.txt";
  ASSERT_TRUE(std::filesystem::exists(script)) << "the example script is installed with the first chart";
  EXPECT_TRUE(std::filesystem::exists(SKORVELAN_SOURCE_DIR "/data/Charts/SEngland/Refdata/notam aerodrome aliases.csv"));
  ASSERT_TRUE(UpdateNotamDownloadCommand());

  LoopbackHttpServer server;
  // The script's FINDTAG line reads data-name from this form, so the name set here is the one
  // expected in the log line at the end.
  server.Serve("GET", "/menu.asp", LoopbackResponse{200, {}, "<html><form data-name=\"Narrative PIB\"></form></html>\n"});
  server.Serve("GET", "/pib.asp",
               LoopbackResponse{200, {}, "Narrative Bulletin EGTT\r\nPERIOD: 16/05/29 TO 16/05/30\r\n----\r\n"
                                         "Q) EGTT/QRDCA/IV/BO/W/000/050/5115N00045W005\r\nPARACHUTING A1111/16\r\n"
                                         "Q) EGTT/QRDCA/IV/BO/W/000/050/5110N00050W005\r\nGLIDER WINCH LAUNCHING A2222/16\r\n"});
  // Opening the stream truncates the installed example, and the temporary closes at the end of the
  // statement, so the whole script is on disk before the command runs. Binary mode keeps the
  // written \r\n as it is.
  std::ofstream(script, std::ios::binary) << "URL " << server.Url("/menu.asp") << "\r\n"
                                          << "FINDTAG(form) ATTRIBUTE(data-name) MAP AS(#ResultName)\r\n"
                                          << "URL " << server.Url("/pib.asp") << "\r\n";

  // Each turn moves the program's clock on 100 ms but sleeps only 2 ms, so the 3000 turns allow
  // 300 seconds of program time in about six real seconds. The loop ends early once the dialog has
  // closed itself.
  platform::testing::WhenNextDialogStarts([](HWND dialog) {
    for (int tick = 0; tick < 3000 && platform::IsModalDialogRunning(dialog); ++tick) {
      platform::AdvanceClock(100);
      Serve();
      platform::Sleep(2);
    }
    return IDCANCEL;
  });
  // Set only if a second dialog opens after the download's, which is how the test knows that the
  // summary came up.
  bool summary = false;
  platform::testing::WhenNextDialogStarts([&summary](HWND) {
    summary = true;
    return IDCANCEL;
  });
  Command(kCmdDownloadNotams);

  EXPECT_TRUE(summary);
  const std::filesystem::path archive = script.parent_path() / "notam archive";
  ASSERT_TRUE(std::filesystem::is_directory(archive));
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(archive)) files.push_back(entry.path().filename().string());
  ASSERT_EQ(files.size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
  // file name is left open.
  EXPECT_EQ(files[0].rfind("PIB (", 0), 0u) << files[0];
  FAirspace* airspace = document->GetChartAirspace();
  ASSERT_NE(airspace, nullptr);
  EXPECT_NE(airspace->FindNotam("A1111/16"), nullptr);
  EXPECT_NE(airspace->FindNotam("A2222/16"), nullptr);
  EXPECT_FALSE(LogLinesWith("I1881  Downloaded PIB 'Narrative PIB'").empty());
}

}  // namespace
