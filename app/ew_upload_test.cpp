// File > Device > EW end to end: the program's own uploader, copied into the program folder as
// it is installed, reads a simulated recorder on a pseudo-terminal and writes IGC files; the
// main frame offers the new ones for import.
#include "app/ew_upload.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "app/skorvelan_doc.h"
#include "app/startup_test_support.h"
#include "app/string_ids.h"
#include "foundation/string_option.h"
#include "platform/sys/process.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/file_modified_time.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/pseudo_terminal.h"
#include "platform/win/application_state.h"
#include "platform/win/message_box.h"
#include "platform/win/system_metrics.h"
#include "ui/program_colours.h"

using platform::testing::ShownMessageBoxes;
using startup_test::StartUp;

namespace {

// The uploader as the build makes it, in a folder beside the test library's.
const std::string kBuiltUploader = SKORVELAN_TEST_LIBRARY_FOLDER "/../ew_uploader/EW Windows Uploader.exe";

// The built uploader installed at the path: a link where the file system allows one, since the
// program is only run, never written, and a copy of its 340 MB costs more than the run itself.
void InstallUploader(const std::string& path) {
  std::error_code linked;
  std::filesystem::create_hard_link(kBuiltUploader, path, linked);
  if (linked) std::filesystem::copy_file(kBuiltUploader, path);
}

using Flight = std::pair<std::string, std::vector<std::string>>;

// A recorder on the far end of a pseudo-terminal, answering the uploader's protocol on a thread
// of its own until the uploader hangs up. It notes the highlight colour the program had while
// the uploader was talking to it.
class SimulatedRecorder {
 public:
  explicit SimulatedRecorder(std::vector<Flight> flights) : flights_(std::move(flights)) {}
  ~SimulatedRecorder() { Join(); }

  const std::string& DevicePath() const { return line_.DevicePath(); }
  void Start() { thread_ = std::thread([this] { Serve(); }); }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  std::vector<std::string> requests;
  std::atomic<DWORD> highlightWhileRunning{0};

 private:
  void Serve() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool served = false;
    while (std::chrono::steady_clock::now() < deadline) {
      std::string request;
      const auto read = line_.ReadLine(&request, 200);
      if (read == platform::testing::PseudoTerminal::Read::kTimedOut) continue;
      if (read == platform::testing::PseudoTerminal::Read::kHungUp) {
        // The uploader tries a port at a time and may close one before it opens this one.
        if (served) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      served = true;
      requests.push_back(request);
      highlightWhileRunning = GetSysColor(COLOR_HIGHLIGHT);
      if (request == "EWLIST") {
        std::string answer = "EWCOUNT " + std::to_string(flights_.size()) + "\r\n";
        for (const Flight& flight : flights_) answer += "EWFLIGHT " + flight.first + "\r\n";
        line_.Write(answer);
      } else if (request.rfind("EWREAD ", 0) == 0) {
        const std::size_t index = std::stoul(request.substr(7)) - 1;
        std::string answer;
        for (const std::string& line : flights_.at(index).second) answer += line + "\r\n";
        line_.Write(answer + "EWEND\r\n");
      }
    }
  }

  platform::testing::PseudoTerminal line_;
  std::vector<Flight> flights_;
  std::thread thread_;
};

Flight IgcFlight(const std::string& name) { return {name, {"AXXX001", "HFDTE090717", "B1200004700000N00800000EA0100001000"}}; }

class EwUpload : public StartUp {
 protected:
  // The recorder with its flights on COM3, the other ports given (the rest map to nothing),
  // the uploader installed in the program folder, the folder remembered without asking, and the
  // extra profile text.
  void Install(std::vector<Flight> flights, const std::string& extraProfile = std::string(),
               std::map<int, std::string> ports = {}, bool withUploader = true) {
    recorder_ = std::make_unique<SimulatedRecorder>(std::move(flights));
    ports.emplace(3, recorder_->DevicePath());
    if (withUploader) InstallUploader(programFolder.File(kEwUploaderName));
    WriteProfile("EWSave=" + folder_ + "\n[NO PROMPTS]\nEWSave=1\n" + PortLines(ports) + extraProfile);
    ASSERT_TRUE(Start(true));
    frame_ = app_->m_pMainWnd;
  }
  std::string PortLines(const std::map<int, std::string>& ports) const {
    std::string lines = "[SERIAL PORTS]\n";
    for (int port = 1; port <= 12; ++port) {
      const auto it = ports.find(port);
      lines += "COM" + std::to_string(port) + "=" + (it != ports.end() ? it->second : programFolder.File("none")) + "\n";
    }
    return lines;
  }
  // The command, with the recorder answering while it runs.
  void Run() {
    platform::testing::ForgetShownMessageBoxes();
    recorder_->Start();
    frame_->SendMessage(WM_COMMAND, kCmdEwUploader, 0);
    recorder_->Join();
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  FSkorvelanDoc* Document() const { return dynamic_cast<FSkorvelanDoc*>(app_->GetActiveDocument()); }
  bool LogHas(const std::string& text) const {
    for (const std::string& line : LogLines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  platform::testing::TemporaryFolder flights_;
  std::string folder_ = flights_.Path();
  std::unique_ptr<SimulatedRecorder> recorder_;
  CWnd* frame_ = nullptr;
};

}  // namespace

TEST(EwUploaderArguments, EachPathIsOneArgumentAndThePortIsGivenUnlessAllPorts) {
  using Arguments = std::vector<std::string>;
  EXPECT_EQ(EwUploaderArguments("/opt/s/EW Windows Uploader.exe", 13, "/home/p/My Flights"),
            (Arguments{"/opt/s/EW Windows Uploader.exe", "-d/home/p/My Flights", "-q"}));
  EXPECT_EQ(EwUploaderArguments("/opt/u", 3, "/f"), (Arguments{"/opt/u", "-p3", "-d/f", "-q"}));
  EXPECT_EQ(EwUploaderArguments("/opt/u", 12, "/f"), (Arguments{"/opt/u", "-p12", "-d/f", "-q"}));
  // A folder named to smuggle in an option stays one argument.
  EXPECT_EQ(EwUploaderArguments("/opt/u", 3, "/f/x\" --option \"y"), (Arguments{"/opt/u", "-p3", "-d/f/x\" --option \"y", "-q"}));
  EXPECT_EQ(TransferredPhrase(1).str(), "1 flight was");
  EXPECT_EQ(TransferredPhrase(3).str(), "3 flights were");
}

TEST_F(EwUpload, OneFlightIsOfferedAndYesHandsItToTheDocument) {
  Install({IgcFlight("779axyz2.igc")}, "[DEVICE]\nEWPort=3\n");
  platform::SetApplicationActive(false);
  const DWORD desktopHighlight = GetSysColor(COLOR_HIGHLIGHT);
  platform::SetApplicationActive(true);
  const DWORD programHighlight = GetSysColor(COLOR_HIGHLIGHT);
  ASSERT_NE(programHighlight, desktopHighlight);
  // Yes to the offer; the import that follows has no chart to prepare the flight on, and its
  // questions are answered No.
  platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox& box) {
    if (box.text.rfind("Q1720", 0) == 0) return IDYES;
    return (box.buttons == MB_YESNO || box.buttons == MB_YESNOCANCEL) ? IDNO : IDOK;
  });
  Run();

  EXPECT_EQ(recorder_->requests, (std::vector<std::string>{"EWLIST", "EWREAD 1"}));
  const std::string written = folder_ + "/779axyz2.igc";
  std::ifstream file(written);
  std::string first;
  std::getline(file, first);
  EXPECT_EQ(first, "AXXX001\r");
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_EQ(BoxTexts()[0], "Q1720 1 flight was transfered into your flight folder.\n\nDo you want to import into Skorvelan?");
  EXPECT_TRUE(LogHas("I0110  Importing flight from file: '" + written + "'")) << "handed to the document's import";
  // The uploader ran in the desktop's colours; the program's are back afterwards.
  EXPECT_EQ(recorder_->highlightWhileRunning.load(), desktopHighlight);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), programHighlight);
  // The path it was found at is remembered, case kept.
  EXPECT_EQ(FStringOption("PATHS", "EWUploader", CString()).GetValue().str(), programFolder.File(kEwUploaderName));
  // The desktop's colours back for the tests that follow.
  platform::SetApplicationActive(false);
  Stop();
  platform::SetApplicationActive(true);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), desktopHighlight);
}

TEST_F(EwUpload, ThreeNewFlightsAreOfferedButNotTheOldOnesAndNoIsRespected) {
  std::ofstream(folder_ + "/old.igc") << "old\r\n";
  // Older by half a second: in the same second as the start, perhaps, but before it.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto earlier = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() - 500000000LL;
  ASSERT_TRUE(platform::testing::SetModifiedTimeNanoseconds(folder_ + "/old.igc", earlier));
  Install({IgcFlight("a.igc"), IgcFlight("b"), IgcFlight("../c.IGC")}, "[DEVICE]\nEWPort=3\n");
  platform::testing::AnswerMessageBoxes({IDNO});
  Run();

  EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                            "Q1720 3 flights were transfered into your flight folder.\n\nDo you want to import into Skorvelan?"});
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/b.igc"));
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/c.IGC")) << "a name never leaves the folder";
  const FStringList written = IgcFilesWrittenSince(folder_.c_str(), 0);
  EXPECT_EQ(written.GetCount(), 4);
  EXPECT_TRUE(Document()->GetPendingImportFiles().IsEmpty());
}

TEST_F(EwUpload, NoFlightsGiveI1721) {
  Install({}, "[DEVICE]\nEWPort=3\n");
  // Run while another program is in front: the desktop's colours stay.
  platform::SetApplicationActive(false);
  const DWORD desktopHighlight = GetSysColor(COLOR_HIGHLIGHT);
  Run();
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), desktopHighlight);
  platform::SetApplicationActive(true);
  EXPECT_EQ(recorder_->requests, std::vector<std::string>{"EWLIST"});
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"I1721  No flights were transfered"});
}

TEST_F(EwUpload, AFolderOf300CharactersWithBlanksAndQuotesReachesTheUploaderWhole) {
  // A quote that a command line would end the folder at, giving the uploader another option.
  std::string deep = flights_.Path() + "/x\" -p7 \"y";
  while (deep.size() < 300) deep += "/My Flights " + std::to_string(deep.size());
  std::filesystem::create_directories(deep);
  folder_ = deep;
  Install({IgcFlight("long.igc")}, "[DEVICE]\nEWPort=3\n");
  platform::testing::AnswerMessageBoxes({IDNO});
  Run();
  EXPECT_TRUE(std::filesystem::exists(deep + "/long.igc"));
  EXPECT_EQ(BoxTexts().size(), 1u);
}

TEST_F(EwUpload, AllPortsGiveNoPortArgumentAndTheRecorderIsFoundOnItsPort) {
  // Two ports present: "< all >" stored and not to be asked again.
  platform::testing::PseudoTerminal other;
  Install({IgcFlight("all.igc")}, "[DEVICE]\nEWPort=13\n[NO PROMPTS]\nEWPort=1\n", {{7, other.DevicePath()}});
  platform::testing::AnswerMessageBoxes({IDNO});
  Run();
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/all.igc"));
}

TEST_F(EwUpload, AStoredPathThatIsGoneAndNoInstalledUploaderAskForItAndCancellingStoresNothing) {
  Install({}, "[PATHS]\nEWUploader=/gone/EW Windows Uploader.exe\n", {}, false);
  platform::testing::CancelNextFileDialog();
  platform::testing::ForgetShownMessageBoxes();
  frame_->SendMessage(WM_COMMAND, kCmdEwUploader, 0);
  const auto dialogs = platform::testing::ShownFileDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, "Select the path to 'EW Windows Uploader.exe'");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                            "E0661  External application error - application 'EW Windows Uploader.exe' not found"});
  EXPECT_EQ(FStringOption("PATHS", "EWUploader", CString()).GetValue().str(), "/gone/EW Windows Uploader.exe");
}

TEST_F(EwUpload, AnUploaderThatCannotStartGivesE0660AndThenI1721) {
  Install({}, "[DEVICE]\nEWPort=3\n", {}, false);
  std::ofstream(programFolder.File(kEwUploaderName)) << "not a program";
  platform::testing::ForgetShownMessageBoxes();
  frame_->SendMessage(WM_COMMAND, kCmdEwUploader, 0);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"E0660  Windows process error - unable to launch process for: '" +
                                                      programFolder.File(kEwUploaderName) + "'\nCommand aborted",
                                                  "I1721  No flights were transfered"}));
}

TEST_F(EwUpload, CancellingThePortOrHavingNoneEndsWithItsMessage) {
  // Two ports and nothing stored: the port prompt is shown, and cancelled.
  platform::testing::PseudoTerminal other;
  Install({}, "", {{7, other.DevicePath()}});
  platform::testing::ForgetShownMessageBoxes();
  frame_->SendMessage(WM_COMMAND, kCmdEwUploader, 0);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"I0210  EW command cancelled"});

  Stop();
  WriteProfile("EWSave=" + folder_ + "\n" + PortLines({{3, programFolder.File("none")}}));
  ASSERT_TRUE(Start(true));
  platform::testing::ForgetShownMessageBoxes();
  app_->m_pMainWnd->SendMessage(WM_COMMAND, kCmdEwUploader, 0);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"E0891  Connection error - there are no serial ports"});
}

TEST(EwUploaderProgram, RefusesBadArgumentsAndSaysWhenNoRecorderAnswered) {
  platform::testing::TemporaryProgramFolder folder;
  const std::string program = folder.File(kEwUploaderName);
  InstallUploader(program);
  // Every port maps to nothing that exists.
  std::string ports = "[SERIAL PORTS]\n";
  for (int port = 1; port <= 12; ++port) ports += "COM" + std::to_string(port) + "=" + folder.File("none") + "\n";
  std::ofstream(folder.File("profile.ini")) << ports;
  const struct {
    std::string arguments;
    DWORD status;
  } cases[] = {
      {"-q", 1},                                  // no folder
      {"-p13 -d\"" + folder.Path() + "\" -q", 1},  // "< all >" is no port number
      {"-p0 -d\"" + folder.Path() + "\" -q", 1},
      {"-x -d\"" + folder.Path() + "\"", 1},
      {"-p5 -d\"" + folder.Path() + "\" -q", 2},
      {"-d\"" + folder.Path() + "\" -q", 2},
  };
  // The runs only read the profile, so they run side by side: one after another, the
  // uploader's start under the sanitizers was most of the test.
  platform::Process processes[std::size(cases)];
  for (std::size_t i = 0; i < std::size(cases); ++i)
    ASSERT_TRUE(processes[i].Start(program.c_str(), ("\"" + program + "\" " + cases[i].arguments).c_str()))
        << cases[i].arguments;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE(processes[i].Wait());
    EXPECT_EQ(processes[i].GetExitCode(), cases[i].status) << cases[i].arguments;
  }
}
