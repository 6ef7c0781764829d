#pragma once
// Helpers of the recorder tests: the recorder library copied from the build into the program
// folder (as the installer puts it beside the program), profile text that maps ports to a
// simulated recorder's terminal, and a fixture over the started application with a real
// profile.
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

namespace recorder_testing {

// The library of the build (or its variant for tests) into the folder.
inline void InstallLibrary(const std::string& folder, bool variant = false) {
  const std::string from = std::string(kRecorderLibraryFolder) + (variant ? "/variant" : "");
  std::filesystem::copy_file(from + "/libvldown.so", folder + "/libvldown.so",
                             std::filesystem::copy_options::overwrite_existing);
}

// "SERIAL PORTS" with every port mapped: the devices given, the rest to nothing that exists.
inline std::string PortsProfile(const std::map<int, const std::string*>& devices, const std::string& folder) {
  std::string text = "[SERIAL PORTS]\r\n";
  for (int port = 1; port <= 12; ++port) {
    const auto it = devices.find(port);
    text += "COM" + std::to_string(port) + " = " +
            (it != devices.end() ? *it->second : folder + "/none" + std::to_string(port)) + "\r\n";
  }
  return text;
}

inline std::vector<std::string> Boxes() {
  std::vector<std::string> texts;
  for (const auto& box : platform::testing::ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

inline std::string LastBox() {
  const auto boxes = Boxes();
  return boxes.empty() ? std::string() : boxes.back();
}

// A flight starting at "mm/dd/yy hh:mm:ss", 3725 s long.
inline platform::testing::VolksloggerSimulator::Flight Flight(int serial, const std::string& start, int fixes = 10) {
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

}  // namespace recorder_testing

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
  void InstallLibrary(bool variant = false) { recorder_testing::InstallLibrary(dir_.Path(), variant); }
  void MapPorts(const std::map<int, const std::string*>& devices) {
    UseProfile(recorder_testing::PortsProfile(devices, dir_.Path()));
  }
  static std::vector<std::string> Boxes() { return recorder_testing::Boxes(); }
  static std::string LastBox() { return recorder_testing::LastBox(); }
  static platform::testing::VolksloggerSimulator::Flight Flight(int serial, const std::string& start, int fixes = 10) {
    return recorder_testing::Flight(serial, start, fixes);
  }

  platform::testing::VolksloggerSimulator recorder_;
};
