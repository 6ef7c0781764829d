#pragma once
// The instrument panel's tests: a panel view over the staged sample flight, the flight's own
// B records read apart from the importer, and the replay moved to a time.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "foundation/profile_map.h"
#include "foundation/time_of_day.h"
#include "platform/core/clock.h"
#include "platform/testing/message_pump.h"
#include "replay/instrument_clam_window.h"
#include "replay/panel_frame.h"
#include "replay/replay_control.h"
#include "shell/tool_manager.h"
#include "tests/barograph_test_support.h"

// One B record: seconds of the day, degrees, pressure and GPS altitudes.
struct Record {
  double latitude;
  double longitude;
  int pressure;
  int gps;
};

inline std::map<LONG, Record> ReadRecords(const std::filesystem::path& path) {
  std::map<LONG, Record> records;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 35 || line[0] != 'B') continue;
    const LONG t = std::stol(line.substr(1, 2)) * 3600 + std::stol(line.substr(3, 2)) * 60 + std::stol(line.substr(5, 2));
    double lat = std::stod(line.substr(7, 2)) + std::stod(line.substr(9, 5)) / 60000.0;
    double lon = std::stod(line.substr(15, 3)) + std::stod(line.substr(18, 5)) / 60000.0;
    if (line[14] == 'S') lat = -lat;
    if (line[23] == 'W') lon = -lon;
    records[t] = {lat, lon, std::stoi(line.substr(25, 5)), std::stoi(line.substr(30, 5))};
  }
  return records;
}

inline FTime At(LONG seconds) { return FTime(seconds, 0, CString(), kDurationPicture); }

class Panel : public BarographTest {
 protected:
  void TearDown() override {
    ClosePanel();
    BarographTest::TearDown();
  }
  CCPView& OpenPanel() {
    ready.frame.ShowWindow(SW_SHOW);
    panel = new CCPView;
    document.AddView(panel);
    panel->CreateEx(0, nullptr, "Panel", WS_CHILD | WS_VISIBLE, FRect(0, 0, 200, 700), &ready.frame, 2);
    panel->OnInitialUpdate();
    platform::testing::ProcessPendingMessages();
    return *panel;
  }
  void ClosePanel() {
    if (!panel) return;
    document.RemoveView(panel);
    panel->DestroyWindow();
    panel = nullptr;
  }
  // The panel at the replay time, as the replay's step tells the views. The replay runs but its
  // timer is stopped: a tick counts steps, not the clock, so on a loaded machine one falling
  // between setting the time and reading the panel moved the time on.
  void ReplayTo(LONG seconds) {
    FProcessManager* processes = document.GetProcessManager();
    if (processes->GetProcessKind() != FProcessManager::kProcessReplay) {
      platform::SetFixedClock(platform::CurrentTimeMilliseconds());
      processes->StartProcess(FProcessManager::kProcessReplay);
      platform::testing::ProcessPendingMessages();
      document.GetReplayControl()->StopTimer();
    }
    document.GetReplayControl()->SetReplayTime(At(seconds));
    document.UpdateAllViews(nullptr, 38, nullptr);
    platform::testing::ProcessPendingMessages();
  }
  void ChooseUnit(const char* key, const char* index) {
    app.GetProfile()->WriteString("UNITS", key, index);
  }
  FInstrumentClamWindow& Clam() { return *panel->GetClam(); }

  CCPView* panel = nullptr;
};
