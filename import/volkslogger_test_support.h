#pragma once
// The fixture of the recorder tests: the started application with a real profile in a program
// folder that holds the recorder library (copied from the build, as the installer puts it
// beside the program), and a simulated recorder on a pseudo-terminal mapped to a port.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "import/volkslogger_dll.h"
#include "platform/sys/paths.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/volkslogger_simulator.h"
#include "ui/prompt_test_support.h"

// Where the build puts the recorder library (defined by the recorder library's own tests).
extern const char* const kRecorderLibraryFolder;

// A binding that records the wait states it asks the main frame for.
class WaitRecordingDLL : public FVolksloggerDLL {
 public:
  std::vector<UINT> waits;

 protected:
  void BeginWaitState(UINT captionId) override {
    waits.push_back(captionId);
    FVolksloggerDLL::BeginWaitState(captionId);
  }
};

class RecorderTest : public PromptTest {
 protected:
  void SetUp() override {
    PromptTest::SetUp();
    platform::SetProgramFolder(dir_.Path().c_str());
    MapPorts({{3, &recorder_.DevicePath()}});
  }
  // The library of the build (or its variant for tests) beside the program.
  void InstallLibrary(bool variant = false) {
    const std::string folder = std::string(kRecorderLibraryFolder) + (variant ? "/variant" : "");
    std::filesystem::copy_file(folder + "/libvldown.so", dir_.File("libvldown.so"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Every port maps to a device: the ones given, the rest to nothing that exists.
  void MapPorts(const std::map<int, const std::string*>& devices) {
    std::string text = "[SERIAL PORTS]\r\n";
    for (int port = 1; port <= 12; ++port) {
      const auto it = devices.find(port);
      text += "COM" + std::to_string(port) + " = " +
              (it != devices.end() ? *it->second : dir_.File("none" + std::to_string(port))) + "\r\n";
    }
    UseProfile(text);
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::testing::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  static std::string LastBox() {
    const auto boxes = Boxes();
    return boxes.empty() ? std::string() : boxes.back();
  }
  static platform::testing::VolksloggerSimulator::Flight Flight(int serial, const std::string& start, int fixes = 10) {
    platform::testing::VolksloggerSimulator::Flight flight;
    flight.serial = serial;
    flight.start = start;
    flight.end = start.substr(0, 9) + "18:00:00";
    flight.duration = 3725;
    flight.fileName = "flight.igc";
    flight.pilot = "A. Pilot";
    flight.competition = "XY";
    flight.glider = "LS4";
    flight.fixes = fixes;
    return flight;
  }

  platform::testing::VolksloggerSimulator recorder_;
};
