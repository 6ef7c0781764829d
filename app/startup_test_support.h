#pragma once
// The program started in-process as its main starts it, in a program folder of the test's own
// with a profile, the control file and a logbook; the single-instance lock lives in a folder of
// the test's own too.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/skorvelan_app.h"
#include "app/skorvelan_main.h"
#include "app/string_ids.h"
#include "logbook/logbook.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/message_queue.h"
#include "graphics/application.h"
#include "platform/testing/modal_script.h"

namespace startup_test {

// The staged control file of the checkout (defined by the test that includes this).
std::string ControlFilePath();

// The main frame records the auxiliary frames' commands it was given.
class RecordingMain : public FSkorvelanMain {
 public:
  explicit RecordingMain(std::vector<UINT>* commands) : commands_(commands) {}

 protected:
  void OpenBarograph() override { commands_->push_back(kCmdBarograph); }
  void OpenPanel() override { commands_->push_back(kCmdPanel); }

 private:
  std::vector<UINT>* commands_;
};

class TestApp : public FSkorvelanApp {
 public:
  std::vector<UINT> frameCommands;
  // The program's own main frame, which opens the windows it is asked for.
  bool realFrame = false;

 protected:
  FSkorvelanMain* CreateMainFrame() override {
    return realFrame ? FSkorvelanApp::CreateMainFrame() : new RecordingMain(&frameCommands);
  }
};

class StartUp : public platform::testing::ProgramFolderTest {
 protected:
  void SetUp() override {
    if (const char* saved = std::getenv("XDG_RUNTIME_DIR")) savedRuntime_ = saved;
    setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
    std::filesystem::copy_file(ControlFilePath(), programFolder.File("control.bin"));
    logbookPath_ = programFolder.File("pilot.lbk");
    {
      // The library alone (the file-type table), without the harness's reset, which would put
      // the program folder back.
      FApplication library;
      library.OnInit("");
      ASSERT_TRUE(FLogbook(logbookPath_.c_str()).CreateFile());
    }
    platform::testing::ForgetShownMessageBoxes();
  }
  void TearDown() override {
    Stop();
    if (savedRuntime_.empty()) unsetenv("XDG_RUNTIME_DIR");
    else setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
  }

  // The profile: the logbook's path and the extra lines (which may open sections of their own).
  void WriteProfile(const std::string& extra = std::string(), bool withLogbook = true) {
    platform::testing::WriteBytes(programFolder.File("profile.ini"),
                                  "[PATHS]\nLogbook=" + (withLogbook ? logbookPath_ : std::string()) + "\n" + extra);
  }
  BOOL Start(bool realFrame = false) {
    app_ = std::make_unique<TestApp>();
    app_->realFrame = realFrame;
    return app_->InitInstance();
  }
  // The main window goes (with the document), then the application ends.
  void Stop() {
    if (!app_) return;
    if (CWnd* main = app_->m_pMainWnd) main->DestroyWindow();
    app_->ExitInstance();
    app_.reset();
    // The main window's end posts the quit that ends a program: a program started again in this
    // process must not have its first modal loop ended by it.
    MSG quit;
    while (::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
  // The file's lines without their line ends.
  static std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // How many of the lines hold the text.
  static int CountLinesWith(const std::vector<std::string>& lines, const std::string& text) {
    int count = 0;
    for (const std::string& line : lines) count += line.find(text) != std::string::npos;
    return count;
  }
  std::vector<std::string> LogLines() const { return FileLines(programFolder.File("log.txt")); }
  // Whether the lines appear in the log in this order (others may stand between them).
  ::testing::AssertionResult LoggedInOrder(const std::vector<std::string>& wanted) const {
    const std::vector<std::string> lines = LogLines();
    size_t at = 0;
    for (const std::string& want : wanted) {
      while (at < lines.size() && lines[at] != want) ++at;
      if (at == lines.size()) {
        auto failure = ::testing::AssertionFailure() << "missing in order: " << want << "\nlog:\n";
        for (const std::string& line : lines) failure << line << "\n";
        return failure;
      }
      ++at;
    }
    return ::testing::AssertionSuccess();
  }
  // Whether the text stands in the log as whole lines.
  bool Logged(const std::string& text) const {
    std::string log = "\n";
    for (const std::string& line : LogLines()) log += line + "\n";
    return log.find("\n" + text + "\n") != std::string::npos;
  }

  std::unique_ptr<TestApp> app_;
  std::string logbookPath_;

 private:
  platform::testing::TemporaryFolder runtime_;
  std::string savedRuntime_;
};

}  // namespace startup_test
