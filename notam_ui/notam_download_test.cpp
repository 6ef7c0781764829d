// NOTAMs > Download end to end: the chart's script run in its progress dialog against the
// loopback server, the page kept in "notam archive" and merged; and what each failure leaves.
#include "notam_ui/notam_download.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "notam_ui/notam_source_test_support.h"
#include "platform/sys/threads.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/loopback_http_server.h"
#include "platform/testing/message_pump.h"
#include "platform/win/dialog.h"

namespace {

using platform::testing::LoopbackHttpServer;
using platform::testing::LoopbackRequest;
using platform::testing::LoopbackResponse;

// The two placeholders are filled in by the test, %1 with the whole result name and not just its
// last word, %2 with the full path of the saved file.
constexpr char kPibWelcome[] = "I1881  Downloaded PIB '%1' saved as:'%2'\n\nPIB NOTAMs will now be merged into your existing airspace";

class NotamDownloadTest : public NotamSourceTest {
 protected:
  void SetUp() override {
    NotamSourceTest::SetUp();
    app.StartGdiPlus();  // the progress dialog's pulse bar
    // With the tick count frozen, program time moves only through Tick, so the dialog's pace does
    // not depend on the speed of the machine.
    platform::FreezeTickCount();
    Menu("Narrative PIB");
    // The handler reads bulletin_ at each request, so Page can change the reply later without
    // registering the route again.
    server_.Serve("GET", "/pib.asp", [this](const LoopbackRequest&) { return bulletin_; });
    Page(NotamLines({"A0001/16", "A0002/16"}));
  }

  // The data-name attribute is what the script's FINDTAG line maps to #ResultName, so this text
  // ends up in the file name and in the closing message.
  void Menu(const std::string& resultName) {
    server_.Serve("GET", "/menu.asp", LoopbackResponse{200, {}, "<html><form data-name=\"" + resultName + "\"></form></html>\n"});
  }
  // An empty list gives a reply with an empty body, which is how the "no content" case is made.
  void Page(const Lines& lines, int status = 200) {
    std::string body;
    for (const std::string& line : lines) body += line + "\r\n";
    bulletin_ = LoopbackResponse{status, {}, body};
  }
  // Written by each test and not by SetUp. The first URL supplies the result name, and the second
  // supplies the page that is saved as the bulletin.
  void WriteScript() {
    std::ofstream(RefdataFile("notam download script.txt"), std::ios::binary)
        << "URL " << server_.Url("/menu.asp") << "\r\n"
        << "FINDTAG(form) ATTRIBUTE(data-name) MAP AS(#ResultName)\r\n"
        << "URL " << server_.Url("/pib.asp") << "\r\n";
  }

  // Moves the frozen clock on by 100 ms, then dispatches whatever messages have become due.
  static void Tick() {
    platform::AdvanceClock(100);
    platform::testing::ProcessPendingMessages();
  }
  // The progress dialog is ticked until it ends; then, when asked, the disk fills.
  void RunNextScriptDialog(std::optional<platform::testing::FileSizeLimit>* full = nullptr) {
    // Must be called before DownloadNotams, which blocks in the modal loop; the hook then drives
    // the dialog from inside. The loop is bounded at 3000 ticks, so a dialog that hangs fails the
    // expectation below instead of stalling the run. The real 2 ms sleep gives the loopback
    // exchange time to proceed, which advancing the program clock alone would not.
    platform::testing::WhenNextDialogStarts([full](HWND dialog) {
      for (int tick = 0; tick < 3000 && platform::IsModalDialogRunning(dialog); ++tick) {
        Tick();
        platform::Sleep(2);
      }
      EXPECT_FALSE(platform::IsModalDialogRunning(dialog));
      // The limit starts only once the dialog has ended, so the page is received in full and it is
      // the save that fails.
      if (full) full->emplace(100);
      // The dialog is already over, so this value does not turn a finished download into a
      // cancelled one.
      return IDCANCEL;
    });
  }
  // A download whose dialog runs and whose summary, if any, is read.
  void Download() {
    // All three expectations are queued first, because DownloadNotams returns only after the
    // dialog, the message and the merge are done.
    RunNextScriptDialog();
    platform::testing::AnswerMessageBoxes({IDOK});  // I1881
    ReadNextSummary();
    DownloadNotams(&Airspace());
  }

  // Returns the texts shown since the last call and forgets them, so a second call reports only
  // newer boxes.
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::testing::ShownMessageBoxes()) texts.push_back(box.text);
    platform::testing::ForgetShownMessageBoxes();
    return texts;
  }
  static std::string Terminated(const std::string& reason) { return "W0500  Warning - command terminated because of: " + reason; }
  std::string ArchiveFile(const std::string& name) const { return RefdataFile("notam archive/" + name); }
  // Every file below the program folder but the log, with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    // The log is skipped so that lines a run writes there do not count as a change. Keeping the
    // bytes as well as the paths reveals a file that was overwritten or cut short, not just one
    // added or removed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(programFolder.Path()))
      if (entry.is_regular_file() && entry.path().filename() != "log.txt")
        files[entry.path().string()] = ReadWhole(entry.path().string());
    return files;
  }

  LoopbackHttpServer server_;
  LoopbackResponse bulletin_;
};

TEST_F(NotamDownloadTest, TheBulletinIsKeptInTheArchiveAndMerged) {
  WriteScript();
  Download();
  const std::string path = ArchiveFile("PIB (2016-05-29 14-30).txt");
  ASSERT_TRUE(std::filesystem::exists(path));
  Lines expected = NotamLines({"A0001/16", "A0002/16"});
  std::string text;
  for (const std::string& line : expected) text += line + "\r\n";
  EXPECT_EQ(ReadWhole(path), text);
  EXPECT_EQ(Setting("NOTAMDownload"), path);
  std::string welcome = kPibWelcome;
  welcome.replace(welcome.find("%1"), 2, "Narrative PIB");
  welcome.replace(welcome.find("%2"), 2, path);
  EXPECT_EQ(Boxes(), Lines{welcome});
  EXPECT_EQ(NotamNames(), (Lines{"A0001/16", "A0002/16"}));
  EXPECT_EQ(Line(Status(), "A0002/16"), "A0002/16,N");
  EXPECT_TRUE(summaryShown);
  EXPECT_EQ(Setting("NOTAMSource"), path);

  // Again in the same minute: the same file, replaced.
  Page(NotamLines({"A0003/16"}));
  Download();
  // The folder holds one entry after two downloads, so the second save neither took a new name nor
  // left a temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(RefdataFile("notam archive")), {}), 1);
  EXPECT_NE(ReadWhole(path).find("A0003/16"), std::string::npos);
  EXPECT_EQ(NotamNames(), Lines{"A0003/16"});
}

// Each failure leaves the NOTAMs held, the marks and "NOTAMDownload" as they were.
TEST_F(NotamDownloadTest, FailuresLeaveEverythingAsItWas) {
  WriteScript();
  // A good download comes first, so that there are NOTAMs, a setting and a saved bulletin for a
  // failure to damage.
  Download();
  const std::string saved = ArchiveFile("PIB (2016-05-29 14-30).txt");
  ASSERT_EQ(Setting("NOTAMDownload"), saved);
  // Drops the box of the successful download, which would otherwise be counted in the first case.
  Boxes();
  const std::map<std::string, std::string> before = Files();
  const std::string script = RefdataFile("notam download script.txt");

  struct Case {
    const char* what;
    // Runs just before the download. The two script cases fail before a dialog opens, so they
    // queue no dialog hook; the others do.
    std::function<void()> arrange;
    Lines boxes;
  };
  const std::string scriptText = ReadWhole(script);
  std::optional<platform::testing::FileSizeLimit> full;
  const std::vector<Case> cases = {
      {"no script, the prompt cancelled",
       [&] {
         std::filesystem::remove(script);
         platform::testing::CancelNextFileDialog();
       },
       {Terminated("script not found")}},
      {"an unreadable script",
       [&] {
         std::filesystem::remove(script);
         // A folder under the script's name is found but cannot be loaded, which separates this
         // failure from "script not found".
         std::filesystem::create_directory(script);
       },
       {"E0760  Error loading work file: '" + script + "'", Terminated("script failure to load")}},
      {"an empty reply", [&] { Page({}); RunNextScriptDialog(); }, {"W0811  Warning - page returned from website '127.0.0.1' has no content"}},
      {"a 404", [&] { Page({"<html>Not here</html>"}, 404); RunNextScriptDialog(); },
       {Terminated("network error - x00002EE3 - an extended error was returned from the server")}},
      {"a 500", [&] { Page({"<html>Broken</html>"}, 500); RunNextScriptDialog(); },
       {Terminated("network error - x00002EE3 - an extended error was returned from the server")}},
      {"a full disk",
       [&] {
         Lines lines = NotamLines({"A0007/16", "A0008/16", "A0009/16"});
         Page(lines);
         RunNextScriptDialog(&full);
       },
       {Terminated("saving to file failure")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have left a file, a folder or nothing at this path; remove_all copes
    // with each, and the good script is then written afresh.
    std::filesystem::remove_all(script);
    std::ofstream(script, std::ios::binary) << scriptText;
    c.arrange();
    DownloadNotams(&Airspace());
    // Lifts the size limit, if the case set one, before anything else is written.
    full.reset();
    // The file layer may say why it could not read before the command does.
    Lines boxes = Boxes();
    // Only the last boxes are compared: with one expected and two shown, the first is dropped.
    if (boxes.size() > c.boxes.size()) boxes.erase(boxes.begin(), boxes.end() - static_cast<std::ptrdiff_t>(c.boxes.size()));
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(NotamNames(), (Lines{"A0001/16", "A0002/16"}));
    EXPECT_EQ(Setting("NOTAMDownload"), saved);
    std::map<std::string, std::string> after = Files();
    // The script is left out on both sides because the cases themselves delete or replace it.
    after.erase(script);
    std::map<std::string, std::string> expected = before;
    expected.erase(script);
    EXPECT_EQ(after, expected);
  }
}

TEST_F(NotamDownloadTest, TheCancelledDialogStopsWithoutAWordOfItsOwn) {
  WriteScript();
  LoopbackResponse gated{200, {}, "Bulletin\nPERIOD: today\n----\n"};
  // The server holds the reply back after its first line, so the cancel arrives while the bulletin
  // is only partly received.
  gated.gateAfter = "Bulletin\n";
  bulletin_ = gated;
  platform::testing::WhenNextDialogStarts([this](HWND dialog) {
    // Waits for the request for the second page; a cancel sent sooner could hit the menu page
    // instead.
    const auto asked = [this] {
      for (const LoopbackRequest& request : server_.Requests())
        if (request.target == "/pib.asp") return true;
      return false;
    };
    for (int tick = 0; tick < 3000 && !asked(); ++tick) {
      Tick();
      platform::Sleep(2);
    }
    EXPECT_TRUE(server_.WaitForGate());
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Released only after the cancel: SendMessage returns once the dialog has handled it, so the
    // rest of the page cannot complete the download first.
    server_.ReleaseGate();
    for (int tick = 0; tick < 3000 && platform::IsModalDialogRunning(dialog); ++tick) {
      Tick();
      platform::Sleep(2);
    }
    return IDCANCEL;
  });
  // Called directly, since Download would install its own dialog hook in place of the cancelling
  // one.
  DownloadNotams(&Airspace());
  EXPECT_EQ(Boxes(), Lines{Terminated("user cancel")});
  // Not even the folder exists, so the cancel was noticed before any saving began.
  EXPECT_FALSE(std::filesystem::exists(RefdataFile("notam archive")));
  EXPECT_EQ(Setting("NOTAMDownload"), "");
}

TEST_F(NotamDownloadTest, ResultNamesFromThePageStayInsideTheArchiveFolder) {
  WriteScript();
  // For "Narrative ../../x" the last word is "../../x", whose six dots and slashes each become
  // "_". The literal with \x01 is split in two because the "f" after it would be read as another
  // hex digit.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Narrative ../../x", "______x"}, {"Bulletin a/b", "a_b"}, {"Bulletin c:d", "c_d"}, {"Bulletin e\x01" "f\x7f", "e_f_"}};
  for (const auto& [resultName, stored] : cases) {
    SCOPED_TRACE(resultName);
    // Taken anew for each case, so files kept by earlier cases count as already present.
    const std::map<std::string, std::string> before = Files();
    Menu(resultName);
    Download();
    const std::string path = ArchiveFile(stored + " (2016-05-29 14-30).txt");
    EXPECT_TRUE(std::filesystem::exists(path));
    std::map<std::string, std::string> after = Files();
    after.erase(path);
    // The merge may rewrite these two files, so they are left out of both sides. After that the
    // new bulletin is the sole addition allowed, and a file written elsewhere below the program
    // folder breaks the comparison.
    for (const char* file : {"notam status.txt", "notam archive.txt"}) after.erase(RefdataFile(file));
    std::map<std::string, std::string> expected = before;
    for (const char* file : {"notam status.txt", "notam archive.txt"}) expected.erase(RefdataFile(file));
    for (auto& [name, bytes] : after)
      if (name.find("Charts.ini") != std::string::npos) expected[name] = bytes;  // "NOTAMDownload"
    EXPECT_EQ(after, expected);
  }
}

// Replacement works byte by byte, so the two-byte "é" becomes "__". The limit of 64 covers the
// word alone: 70 letters are cut to 64 and the date still follows in full.
TEST(NotamArchiveName, KeepsTheLastWordsSafeBytesUpTo64) {
  CTime when(2016, 5, 29, 14, 30, 0);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Narrative PIB", "PIB (2016-05-29 14-30)"},
      {"pib", "pib (2016-05-29 14-30)"},
      {"Area PIB-2_x ", "PIB-2_x (2016-05-29 14-30)"},
      {"", "bulletin (2016-05-29 14-30)"},
      {"  ", "bulletin (2016-05-29 14-30)"},
      {"Bulletin caf\xc3\xa9", "caf__ (2016-05-29 14-30)"},
      {"x " + std::string(70, 'A'), std::string(64, 'A') + " (2016-05-29 14-30)"},
  };
  for (const auto& [resultName, name] : cases) EXPECT_EQ(MakeNotamArchiveName(resultName.c_str(), when), name.c_str()) << resultName;
}

}  // namespace
