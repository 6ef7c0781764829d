#pragma once
// The program as a pilot starts it: its own main frame, in a program folder holding what make
// run stages beside it, on the harness's clock standing still (tests move it). Boxes are
// acknowledged and questions answered No.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/skorvelan_doc.h"
#include "app/startup_test_support.h"
#include "app/string_ids.h"
#include "import/import_dialogs.h"
#include "platform/core/clock.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_box.h"

class StagedProgram : public startup_test::StartUp {
 protected:
  void SetUp() override {
    StartUp::SetUp();
    // What make run stages: the folder of the checkout's control file.
    const std::filesystem::path data = std::filesystem::path(startup_test::ControlFilePath()).parent_path();
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(data)) {
      const std::filesystem::path target = std::filesystem::path(programFolder.Path()) / entry.path().filename();
      if (!std::filesystem::exists(target)) std::filesystem::copy(entry.path(), target, std::filesystem::copy_options::recursive);
    }
    std::ifstream profile(data / "profile.ini", std::ios::binary);
    WriteProfile(std::string(std::istreambuf_iterator<char>(profile), {}));
    platform::SetFixedClock(1700000000000);
  }
  void TearDown() override {
    StartUp::TearDown();
    platform::ResetClock();
  }

  // Null when the program did not start.
  FSkorvelanDoc* StartProgram() {
    if (!Start(true)) return nullptr;
    platform::testing::AnswerMessageBoxesWith(
        [](const platform::testing::ShownMessageBox& box) { return box.buttons == MB_YESNO ? IDNO : IDOK; });
    Run(200);
    return GetSkorvelanDoc();
  }
  // As a menu item or a key sends it, and what it left waiting.
  void Command(UINT id) {
    app_->m_pMainWnd->SendMessage(WM_COMMAND, id, 0);
    Serve();
  }
  // File > Import of the file, its summary answered "&Display".
  void Import(const std::string& path) {
    platform::testing::ChooseFiles({path});
    platform::testing::WhenNextDialogStarts([](HWND dialog) {
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FFlightImportCompleted::kDisplay, BN_CLICKED), 0);
      return FFlightImportCompleted::kDisplay;
    });
    Command(kCmdFileImport);
    Run(200);
  }
  // What is waiting now.
  static void Serve() { platform::testing::ProcessPendingMessages(); }
  // The messages of the milliseconds, a tenth of a second at a time.
  static void Run(int milliseconds) {
    for (int t = 0; t < milliseconds; t += 100) {
      platform::AdvanceClock(100);
      Serve();
    }
  }

  template <class View>
  static View* FindView(FSkorvelanDoc* document) {
    for (POSITION position = document->GetFirstViewPosition(); position;)
      if (auto* view = dynamic_cast<View*>(document->GetNextView(position))) return view;
    return nullptr;
  }

  // The window's picture into the folder SKORVELAN_SAVE_PNG names, when it names one.
  static void SavePng(HWND window, const char* name) {
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(window, std::string(folder) + "/" + name);
  }

  bool LoggedLogicError() const {
    for (const std::string& line : LogLines())
      if (line.find("E0501") != std::string::npos) return true;
    return false;
  }
};
