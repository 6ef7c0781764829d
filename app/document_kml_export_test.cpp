// File > Export: the current flight as a KML document at the path the user picks.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_test_fixture.h"
#include "app/string_ids.h"
#include "flight/flight.h"
#include "foundation/string_option.h"
#include "kml/kml_flight_texts.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/modal_script.h"
#include "tasks/current_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

class KmlExportCommand : public DocumentCommandTest {
 protected:
  // Returns the texts of the boxes shown since the last call and forgets them, so that each
  // expectation sees only what its own command said.
  static std::vector<std::string> TakeBoxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::testing::ShownMessageBoxes()) texts.push_back(box.text);
    platform::testing::ForgetShownMessageBoxes();
    return texts;
  }
  // The current flight, analysed so that it can be exported.
  CFlight* ExportableFlight() {
    CFlight* flight = AddFlight();
    // The export command returns early without an analysis, so one is made here when the flight
    // doesn't have it yet.
    if (flight && !KmlThermalAnalysis(flight)) flight->AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());
    // Drops whatever adding and analysing the flight said; the tests compare the export's boxes as
    // a whole list.
    TakeBoxes();
    // Null tells the caller that the flight could not be prepared, which is why the test asserts
    // on the result before using it.
    return flight && KmlThermalAnalysis(flight) ? flight : nullptr;
  }
};

// A desktop of the test's own, whose association opens KML files with a program in a folder of
// the given name; the program writes the path it was given beside itself.
class KmlExportWithDesktop : public KmlExportCommand {
 protected:
  void SetUp() override {
    KmlExportCommand::SetUp();
    // The environment belongs to the whole process, so the old values are kept before anything is
    // changed and put back in TearDown.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS"}) {
      const char* value = std::getenv(name);
      // A variable that was unset and one that was set to nothing both give an empty string here;
      // the flag keeps them apart for TearDown.
      saved_.push_back({name, value ? value : "", value != nullptr});
    }
    const std::string desktop = programFolder.File("desktop");
    std::filesystem::create_directories(desktop + "/data/applications");
    std::filesystem::create_directories(desktop + "/data/mime");
    std::filesystem::create_directories(desktop + "/config");
    // Each globs2 line is weight, type and pattern, so *.kml maps to the KML type that
    // RegisterViewer associates with its program.
    std::ofstream(desktop + "/data/mime/globs2") << "50:application/vnd.google-earth.kml+xml:*.kml\n";
    setenv("XDG_DATA_HOME", (desktop + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (desktop + "/config").c_str(), 1);
    // The folder none is not created, so applications installed on the machine running the test
    // are not found through this variable.
    setenv("XDG_DATA_DIRS", (desktop + "/none").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& s : saved_) {
      if (s.present)
        setenv(s.name, s.value.c_str(), 1);
      else
        unsetenv(s.name);
    }
    KmlExportCommand::TearDown();
  }
  // Makes a script in the given folder the default program for KML files. The desktop entry and
  // the association keep the same file names, so a second call replaces the first viewer, while
  // the earlier script stays on disk.
  void RegisterViewer(const std::string& folder) {
    const std::string desktop = programFolder.File("desktop");
    const std::string program = programFolder.File(folder + "/viewer");
    std::filesystem::create_directories(programFolder.File(folder));
    const std::string opened = programFolder.File(folder + "/opened.txt");
    // Written aside and moved into place, so that the file is whole once it is there.
    std::ofstream(program) << "#!/bin/sh\necho \"$1\" > \"" << opened << ".part\" && mv \"" << opened << ".part\" \""
                           << opened << "\"\n";
    // A newly written file has no execute permission, and the script could not be started without
    // it.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                              std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                              std::filesystem::perms::others_exec);
    // The %f hands over a single file path, which the script receives as $1.
    std::ofstream(desktop + "/data/applications/viewer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" << program << " %f\n"
        << "MimeType=application/vnd.google-earth.kml+xml;\n";
    std::ofstream(desktop + "/config/mimeapps.list")
        << "[Default Applications]\napplication/vnd.google-earth.kml+xml=viewer.desktop\n";
  }
  // What the started program wrote, once it has run; empty when it never did.
  std::string Opened(const std::string& folder) const {
    const std::string path = programFolder.File(folder + "/opened.txt");
    // The viewer runs as a process of its own, so its output may come later than the command's
    // return. The wait is at most 400 times 50 ms, about 20 seconds, and ends as soon as the file
    // is there.
    for (int i = 0; i < 400 && !std::filesystem::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(path);
    std::string line;
    // Takes the line without the newline that echo adds; if the file couldn't be opened, line
    // stays empty.
    std::getline(in, line);
    return line;
  }

 private:
  struct Saved {
    const char* name;
    std::string value;
    bool present;
  };
  // Filled in SetUp and read in TearDown, one entry per changed variable.
  std::vector<Saved> saved_;
};

TEST_F(KmlExportCommand, TheFlightIsWrittenWhereTheUserChoosesAndTheFailureIsSaid) {
  EXPECT_FALSE(Enabled(kCmdExportFlight));
  Command(kCmdExportFlight);
  EXPECT_TRUE(platform::testing::ShownFileDialogs().empty()) << "no flight: nothing asked";
  CFlight* flight = AddFlight();
  ASSERT_NE(flight, nullptr);
  if (!KmlThermalAnalysis(flight)) flight->AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  ASSERT_NE(KmlThermalAnalysis(flight), nullptr);
  EXPECT_TRUE(Enabled(kCmdExportFlight));
  // Clears the boxes from loading and analysis, so that the cancelled export can be checked for
  // saying nothing.
  TakeBoxes();

  // Proposed beside the flight's file; cancelled: nothing written or said.
  platform::testing::CancelNextFileDialog();
  Command(kCmdExportFlight);
  ASSERT_EQ(platform::testing::ShownFileDialogs().size(), 1u);
  EXPECT_EQ(platform::testing::ShownFileDialogs()[0].fileName, programFolder.File("one.kml"));
  EXPECT_EQ(platform::testing::ShownFileDialogs()[0].title, "Select Path for Export");
  EXPECT_TRUE(TakeBoxes().empty());

  const std::string out = programFolder.File("out/flight.kml");
  std::filesystem::create_directories(programFolder.File("out"));
  // The answer has to be queued before the command, because the dialog is answered while the
  // command runs.
  platform::testing::ChooseFiles({out});
  Command(kCmdExportFlight);
  EXPECT_TRUE(std::filesystem::exists(out));
  const std::string name = flight->GetFileName().str();
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"I0121  " + name + " exported to file '" + out + "'"}));
  // The option holds the full path of the chosen file, not just its folder; the next proposal
  // takes the folder from it.
  EXPECT_EQ(FStringOption("PATHS", "KMLExport", CString()).GetValue().str(), out);

  // The remembered folder with the flight's title; a path that cannot be written says so.
  const std::string missing = programFolder.File("missing/flight.kml");
  platform::testing::ChooseFiles({missing});
  Command(kCmdExportFlight);
  // The list of dialogs still holds the earlier ones, so the latest is taken from its end. The
  // folder out comes from the last successful export and the title one from the flight.
  EXPECT_EQ(platform::testing::ShownFileDialogs().back().fileName, programFolder.File("out/one.kml"));
  EXPECT_FALSE(std::filesystem::exists(missing));
  const std::vector<std::string> boxes = TakeBoxes();
  ASSERT_FALSE(boxes.empty());
  // Only the last box is compared, which leaves room for others shown before the command's own
  // warning.
  EXPECT_EQ(boxes.back(), "W0200  Warning - 'Export' command failed\n\nExport from '" + name + "' to '" + missing +
                              "' did not complete");
}

TEST_F(KmlExportWithDesktop, TheDesktopsViewerIsOfferedOnlyWhenItsPathNamesTheGlobeViewer) {
  ASSERT_EQ(std::system("command -v xdg-mime >/dev/null 2>&1"), 0) << "xdg-mime is part of the desktop the program runs on";
  CFlight* flight = ExportableFlight();
  ASSERT_NE(flight, nullptr);
  const std::string name = flight->GetFileName().str();
  std::filesystem::create_directories(programFolder.File("out"));

  // Any other program: only where the file went.
  RegisterViewer("atlas");
  const std::string plain = programFolder.File("out/plain.kml");
  platform::testing::ChooseFiles({plain});
  Command(kCmdExportFlight);
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"I0121  " + name + " exported to file '" + plain + "'"}));

  // The word in any case: asked, and on Yes the viewer is started with the file.
  RegisterViewer("GOOGLEearth");
  // The space in the name shows that the path arrives as one argument; split at the space, $1
  // would end after the word offered.
  const std::string offered = programFolder.File("out/offered flight.kml");
  platform::testing::ChooseFiles({offered});
  platform::testing::AnswerMessageBoxes({IDYES});
  Command(kCmdExportFlight);
  // A single box holds both the export message and the question, so no separate information box
  // may follow it.
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"Q0121  " + name + " exported to file '" + offered +
                                                   "'\n\nDo you want to open the file with " + name + "?"}));
  EXPECT_EQ(Opened("GOOGLEearth"), offered);
  // Checked after Opened has waited for the chosen viewer, so a program started by the export has
  // had time to run.
  EXPECT_FALSE(std::filesystem::exists(programFolder.File("atlas/opened.txt"))) << "the other program was never started";
}

}  // namespace
