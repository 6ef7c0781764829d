#pragma once
// The program started in a program folder staged as make run stages it, and driven as a pilot
// drives it: commands sent to the main frame, dialogs and boxes answered by the harness.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "app/skorvelan_doc.h"
#include "app/startup_test_support.h"
#include "app/string_ids.h"
#include "import/import_dialogs.h"
#include "platform/core/clock.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_box.h"
#include "shell/master_view.h"
#include "shell/master_window.h"

namespace running_program {

// Each test file that includes this reads the checkout, so it is built with its path.
inline const std::filesystem::path kData = SKORVELAN_SOURCE_DIR "/data";

// The chart pictures (Charts/<chart>/Tiles) are most of data/, some 12 MB, and the program
// only reads them: copied for every test they made over a gigabyte of copying a run, and with
// the suite's processes copying at once each end-to-end test waited on the others' (a third
// of a second and more on a busy machine). They are copied once a process into its run folder
// and linked from there, not from the checkout: a program holds the files it reads
// exclusively, and the tests of other processes read the same charts at the same time.
inline bool IsChartPicture(const std::filesystem::path& relative) {
  auto part = relative.begin();
  if (part == relative.end() || *part != "Charts") return false;
  if (++part == relative.end() || ++part == relative.end()) return false;
  return *part == "Tiles";
}

inline std::filesystem::path ProcessCopy(const std::filesystem::path& relative) {
  static const std::filesystem::path root = std::filesystem::temp_directory_path() / "staged-data";
  const std::filesystem::path copy = root / relative;
  if (!std::filesystem::exists(copy)) {
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(kData / relative, copy);
  }
  return copy;
}

// Each entry of data/ that the folder lacks: the chart pictures linked, the rest copied.
inline void StageData(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  for (const fs::directory_entry& top : fs::directory_iterator(kData)) {
    const fs::path staged = folder / top.path().filename();
    if (fs::exists(staged)) continue;
    if (!top.is_directory()) {
      fs::copy_file(top.path(), staged);
      continue;
    }
    fs::create_directory(staged);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top.path())) {
      const fs::path relative = fs::relative(entry.path(), kData);
      if (entry.is_directory()) {
        fs::create_directory(folder / relative);
        continue;
      }
      std::error_code linked;
      const bool picture = IsChartPicture(relative);
      if (picture) fs::create_hard_link(ProcessCopy(relative), folder / relative, linked);
      if (!picture || linked) fs::copy_file(entry.path(), folder / relative);
    }
  }
}

// Each chart's reference data named in the staged charts.ini, as make run and the setup name it:
// by full path, at the end of the chart's section.
inline void NameReferenceData(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const fs::path definitions = folder / "charts.ini";
  std::ifstream in(definitions, std::ios::binary);
  std::string named, line, chart;
  const auto nameFiles = [&] {
    if (chart.empty()) return;
    const fs::path base = folder / "Charts" / chart / "Refdata" / chart;
    if (fs::exists(base.string() + ".wpt")) named += "Waypoints = " + base.string() + ".wpt\r\n";
    if (fs::exists(base.string() + ".lyr")) named += "AirspaceLayer = " + base.string() + ".lyr\r\n";
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("[")) {
      nameFiles();
      chart.clear();
    } else if (line.starts_with("Definition")) {
      const std::size_t from = line.find_first_not_of(" \t", line.find('=') + 1);
      if (from != std::string::npos) chart = line.substr(from, line.find(',', from) - from);
    }
    named += line + "\r\n";
  }
  nameFiles();
  in.close();
  platform::testing::WriteBytes(definitions.string(), named);
}

class RunningProgram : public startup_test::StartUp {
 protected:
  void SetUp() override {
    StartUp::SetUp();
    StageData(programFolder.Path());
    NameReferenceData(programFolder.Path());
    std::ifstream profile(kData / "profile.ini", std::ios::binary);
    WriteProfile(std::string(std::istreambuf_iterator<char>(profile), {}));
  }

  // The profile, with the main window's placement after it. Every step redraws the whole map
  // under the sanitizers, and a maximised window at the screen's 1280 x 1024 shows no fault a
  // smaller one hides: 480 x 320 still shows the whole menu bar and tool bar over a map. A test
  // that needs a larger window (or checks its size) sets mainWindow before SetUp writes it.
  void WriteProfile(const std::string& extra) { StartUp::WriteProfile(extra + mainWindow); }
  std::string mainWindow = "\n[SETTINGS]\nMainframe=(0,0,480,320,1)\n";

  // The chart definitions as data/ holds them, naming no reference data: charts whose waypoints
  // and airspace have no files yet (the program warns at start that the chart has none). Before
  // StartProgram.
  void StageChartsWithoutReferenceData() {
    const std::string definitions = programFolder.File("charts.ini");
    std::filesystem::remove(definitions);
    std::filesystem::copy_file(kData / "charts.ini", definitions);
  }

  // No path a pilot takes may end in an internal error box (logic, memory, definition) or a
  // system error box, unless the test asked for that one (its code and site, as the box shows
  // them: "E0505  System error detected at: 'Site'").
  void TearDown() override {
    for (const char* code : {"E0501", "E0505", "E0506", "E0508"}) {
      for (const std::string& line : LogLinesWith(code)) {
        const bool asked = std::any_of(expectedErrors.begin(), expectedErrors.end(),
                                       [&](const std::string& expected) { return line.find(expected) != std::string::npos; });
        if (!asked) ADD_FAILURE() << line;
      }
    }
    StartUp::TearDown();
  }
  std::vector<std::string> expectedErrors;

  // The program started; warnings (no reference data for a chart) are acknowledged and
  // questions answered No, but for the airspace import's question on a file with errors. False without the document and its main map.
  bool StartProgram(bool realFrame = false) {
    if (!Start(realFrame)) return false;
    platform::testing::ProcessPendingMessages();
    // The real airspace files the tests import report errors: their zones are taken (Q0442),
    // as by a pilot who has read the counts.
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox& box) {
      if (box.buttons != MB_YESNO) return IDOK;
      return box.text.rfind("Q0442", 0) == 0 ? IDYES : IDNO;
    });
    FSkorvelanDoc* document = GetSkorvelanDoc();
    return document && MasterView(document);
  }

  // File > Import of the file, its summary answered "&Display".
  void Import(const std::string& path) {
    platform::testing::ChooseFiles({path});
    platform::testing::WhenNextDialogStarts([](HWND dialog) {
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FFlightImportCompleted::kDisplay, BN_CLICKED), 0);
      return FFlightImportCompleted::kDisplay;
    });
    Command(kCmdFileImport);
  }

  // The command, then the messages it left, the map's deferred redraw among them.
  void Command(UINT id) {
    app_->m_pMainWnd->SendMessage(WM_COMMAND, id, 0);
    platform::testing::ProcessPendingMessages();
    FSkorvelanDoc* document = GetSkorvelanDoc();
    FMasterView* view = document ? MasterView(document) : nullptr;
    if (view) {
      FMasterWindow& map = view->GetMapWindow();
      // The queue is empty, so the redraw timer's message is the next one the map would get: sent
      // now, it spares the test the timer's period of idling.
      if (map.GetRedrawTimer() != 0) map.SendMessage(WM_TIMER, ROroWindow::kRedrawTimer, 0);
      platform::testing::ServeEventsUntil([&map] { return map.GetRedrawTimer() == 0; });
    }
    platform::testing::ProcessPendingMessages();
  }

  static FMasterView* MasterView(FSkorvelanDoc* document) { return FindView<FMasterView>(document); }
  template <class View>
  static View* FindView(FSkorvelanDoc* document) {
    for (POSITION position = document->GetFirstViewPosition(); position;)
      if (auto* view = dynamic_cast<View*>(document->GetNextView(position))) return view;
    return nullptr;
  }

  // What is waiting now.
  static void Serve() { platform::testing::ProcessPendingMessages(); }
  // The messages of the milliseconds on the harness's clock, a tenth of a second at a time.
  static void Run(int milliseconds) {
    for (int t = 0; t < milliseconds; t += 100) {
      platform::AdvanceClock(100);
      Serve();
    }
  }

  // The window's picture into the folder SKORVELAN_SAVE_PNG names, when it names one.
  static void SavePng(HWND window, const char* name) {
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(window, std::string(folder) + "/" + name);
  }

  // The log's lines holding the text (an internal error's code, say).
  std::vector<std::string> LogLinesWith(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& line : LogLines())
      if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
  }
};

// The program on the harness's clock standing still, its own main frame started: only Run
// moves time, so what timers do is what the test gives them.
class ClockedProgram : public RunningProgram {
 protected:
  void SetUp() override {
    RunningProgram::SetUp();
    platform::SetFixedClock(1700000000000);
  }
  void TearDown() override {
    RunningProgram::TearDown();
    platform::ResetClock();
  }
  // The document, null when the program did not start.
  FSkorvelanDoc* StartProgram() {
    if (!RunningProgram::StartProgram(true)) return nullptr;
    Run(200);
    return GetSkorvelanDoc();
  }
};

}  // namespace running_program

// Every test of this binary runs the program on the staged control file of the checkout.
inline std::string startup_test::ControlFilePath() { return (running_program::kData / "control.bin").string(); }
