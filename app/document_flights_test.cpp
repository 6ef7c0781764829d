// Flights into and out of the document: File > Import with its summary and failures, the
// pending files, File > Save As and File > Open with the round trip of an imported flight, the
// recent-file list and File > Close.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/track_analysis.h"
#include "app/command_test_fixture.h"
#include "app/document_test_support.h"
#include "app/skorvelan_app.h"
#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "charts/flight_chart_manager.h"
#include "flight/flight_handle.h"
#include "flight/flight_list.h"
#include "flight/test_flights.h"
#include "foundation/string_option.h"
#include "import/flight_import.h"
#include "import/igc_sample_fixes.h"
#include "import/import_dialogs.h"
#include "import/test_imports.h"
#include "logbook_ui/active_logbook_document.h"
#include "messages/private_messages.h"
#include "graphics/test_application.h"
#include "platform/mfc/cmd_target.h"
#include "platform/mfc/framework_ids.h"
#include "platform/mfc/view.h"
#include "platform/sys/recent_file_list.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_box.h"
#include "platform/win/window.h"
#include "shell/main_frame.h"
#include "shell/skorvelan_dictionary.h"
#include "tasks_ui/active_task.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::ShownMessageBoxes;

// The path is fixed at compile time from the source directory, so these tests read the samples
// from the source tree. The tests that use it check that the folder exists and fail with a message
// if it does not, rather than passing without having read a file.
const fs::path kSamples = SKORVELAN_SOURCE_DIR "/import/testdata/real";

// Imports answered as the user would answer their dialogs.
class DocumentFlights : public DocumentCommandTest {
 protected:
  // Straight to the document, whatever its rule says.
  void Command(UINT id) { document.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
  // The next dialog's caption is kept and the dialog ends as the button ends it.
  void AnswerDialog(int button) {
    // The answer is armed before the command runs. The dialog is modal inside that command, so the
    // test gets no turn between the dialog's opening and its end.
    platform::testing::WhenNextDialogStarts([this, button](HWND dialog) {
      CString caption;
      CWnd::FromHandle(dialog)->GetWindowText(caption);
      captions.push_back(caption.str());
      Snapshot(dialog, ("document " + caption.str()).c_str());
      // A dialog without this button adds nothing here, so continueOffered can be shorter than
      // captions.
      if (HWND next = ::GetDlgItem(dialog, FFlightImportCompleted::kContinue)) continueOffered.push_back(::IsWindowEnabled(next));
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
      return button;
    });
  }
  // File > Import of the file, the summary (or the failure) answered with the button.
  void Import(const std::string& path, int button = FFlightImportCompleted::kDisplay) {
    // Both answers are set up before the command: first the file for the prompt, then the button
    // for the dialog that follows it. A path is asked for when the document holds no importer, so
    // after an unfinished file the command starts with a question instead.
    platform::testing::ChooseFiles({path});
    AnswerDialog(button);
    Command(kCmdFileImport);
  }
  std::string SampleCopy(const char* name) const {
    // The import works on a copy in the program folder, away from the samples. Overwriting lets a
    // test copy the same sample twice, where copy_file would otherwise throw.
    const std::string copy = programFolder.File(name);
    fs::copy_file(kSamples / name, copy, fs::copy_options::overwrite_existing);
    return copy;
  }
  std::string WriteIgc(const char* name, int firstSeconds) const {
    return WriteTestIgc(programFolder.File(name), firstSeconds);
  }
  std::vector<std::string> LogLines() const {
    // The log is read from disk again at each call, so a line count taken before a step can be
    // compared with one taken after it.
    return messages_testing::SplitLines(messages_testing::ReadBytes(app.GetLogPath().str()));
  }
  bool Logged(const std::string& line) const {
    // The whole line has to match, so callers pass the message number, the two spaces after it and
    // the full text.
    const auto lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // Hints that were posted are counted only once the message queue has run; those sent by
  // UpdateViews count at once.
  int HintCount(LPARAM hint) const { return static_cast<int>(std::count(view.hints.begin(), view.hints.end(), hint)); }

  DocumentHintView& view = ready.view;
  // One caption for each dialog answered through AnswerDialog, in order. Its size therefore also
  // tells whether a dialog appeared at all.
  std::vector<std::string> captions;
  std::vector<BOOL> continueOffered;  // by each summary
};

TEST_F(DocumentFlights, RealFilesArriveThroughFileImportFixForFix) {
  if (!fs::exists(kSamples)) FAIL() << "no sample IGC files at " << kSamples;
  for (const igc_samples::SampleFlight& c : igc_samples::kFlights) {
    // A file without fixes never reaches the summary. TakeImportedFlight gives kImportNoFixes for
    // it, which the next test covers.
    if (c.fixes == 0) continue;
    // Cleared for each file, so that the count of 31 below belongs to this import alone.
    view.hints.clear();
    const std::string path = SampleCopy(c.file);
    Import(path);
    CFlight* flight = document.GetCurrentFlight();
    ASSERT_NE(flight, nullptr) << c.file;
    int records = 0;
    // The expected fixes are read from the same file by the test's own helper, which also fills in
    // the record count. The sample table holds records and fixes as separate numbers, so both are
    // checked.
    const auto expected = igc_samples::ExpectedFixes(path, records);
    EXPECT_EQ(records, c.records) << c.file;
    EXPECT_EQ(flight->CountRecords(), c.fixes) << c.file;
    EXPECT_TRUE(igc_samples::FixesMatch(*flight, expected)) << c.file;
    EXPECT_EQ(flight->GetDate().FormatDayMonthYear('/'), c.date) << c.file;
    EXPECT_EQ(document.GetImporter(), nullptr) << "the file's last flight";
    // RunImport posts the opened hint (31) with a ticket for the flight instead of sending it. The
    // flight is already in the document above, but the view hears of it when the queue runs here,
    // before the next file replaces the flight.
    platform::testing::ProcessPendingMessages();
    EXPECT_EQ(HintCount(31), 1) << c.file;
  }
  // One summary for each sample that has fixes. The lists are compared here because the import
  // below adds a further entry to both.
  EXPECT_EQ(captions, std::vector<std::string>(3, "Flight Import Completed"));
  EXPECT_EQ(continueOffered, std::vector<BOOL>(3, FALSE)) << "the importer is gone before the summary";
  EXPECT_TRUE(Logged("I0111  Flight import completed ok"));

  Import(SampleCopy("0asljd01.igc"));
  CFlight* flight = document.GetCurrentFlight();
  ASSERT_NE(flight, nullptr);
  const std::string header = flight->GetHeaderText().str();
  for (const char* line : igc_samples::kHeaderLines)
    EXPECT_NE(header.find(line), std::string::npos) << line << " in\n" << header;
  ASSERT_NE(flight->GetTask(), nullptr);
  EXPECT_EQ(flight->GetTask()->GetPointCount(), 4);
  EXPECT_EQ(document.GetCurrentTask()->GetPointCount(), 4) << "the declared task becomes the document's";
}

// The read fails before TakeImportedFlight closes or prepares anything. ReportImportFailure then
// logs the reason, shows its dialog, drops the importer and deletes the flight. With no flights
// left in the list it ends in OnFileClose, whose last hint is 51.
TEST_F(DocumentFlights, FilesWithoutFixesEndInTheTerminationDialogClosedToTheChart) {
  if (!fs::exists(kSamples)) FAIL() << "no sample IGC files at " << kSamples;
  for (const char* file : {"grecord64a.igc", "grecord65a.igc"}) {
    view.hints.clear();
    captions.clear();
    Import(SampleCopy(file), IDOK);
    EXPECT_EQ(captions, std::vector<std::string>{"Flight Import Terminated"}) << file;
    // The reason is logged before the dialog and the close, so its being the last line also shows
    // that neither of those logs anything after it.
    EXPECT_EQ(LogLines().back(), "I0112  Flight import terminated - file contains no GPS fixes") << file;
    EXPECT_EQ(document.GetCurrentFlight(), nullptr);
    EXPECT_EQ(document.GetImporter(), nullptr);
    EXPECT_EQ(view.hints.back(), 51) << "closed to the chart";
  }
}

TEST_F(DocumentFlights, SaveAsProposesDateAndIdentifierAndTheFileOpensAsTheImportWas) {
  if (!fs::exists(kSamples)) FAIL() << "no sample IGC files at " << kSamples;
  Import(SampleCopy("0asljd01.igc"));
  CFlight* imported = document.GetCurrentFlight();
  ASSERT_NE(imported, nullptr);
  // The lowest bit marks an import that is not yet in a flight file. Saving clears it, as checked
  // after the Save As.
  EXPECT_TRUE(imported->GetModifiedFlags() & 1) << "not yet in a flight file";
  // The values are copied now rather than read from the flight later: opening a file in place of
  // the document's flights removes them from the list.
  const std::string records = FixRecordBytes(*imported);
  const CString header = imported->GetHeaderText();
  const CString date = imported->GetDate().GetDigits();
  const DWORD flags = imported->GetFlightFlags();
  const std::string identifier = imported->GetGliderIdentifier(0).str();
  ASSERT_FALSE(identifier.empty());

  std::string proposed;
  // The hook sees the request as Save As built it, keeps the proposed name and accepts it
  // unchanged in the program folder.
  platform::testing::WhenNextFileDialogStarts([&](const platform::FileDialogRequest& request) {
    proposed = fs::path(request.fileName).filename().string();
    return platform::FileDialogChoice{true, {programFolder.File(proposed)}, 0, 0};
  });
  Command(kCmdFileSaveAs);
  // The date comes first as year, month and day with two digits each: 28 October 2010 gives
  // 101028.
  EXPECT_EQ(proposed, "101028-" + identifier);
  // Neither the proposal nor the choice handed back has an extension, so the ".fli" found on disk
  // was added by the save.
  const std::string saved = programFolder.File(proposed + ".fli");
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(imported->GetModifiedFlags() & 1, 0u);

  platform::testing::ChooseFiles({saved});
  app.OnCmdMsg(kCmdFileOpen, CN_COMMAND, nullptr, nullptr);
  CFlight* opened = document.GetCurrentFlight();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetFilePath(), saved.c_str());
  // At 24 bytes a fix, the 4005 fixes make 96120 bytes, which the next check compares as one
  // block.
  EXPECT_EQ(opened->CountRecords(), 4005);
  EXPECT_TRUE(FixRecordBytes(*opened) == records) << "every 24-byte record as imported";
  EXPECT_EQ(opened->GetHeaderText(), header);
  EXPECT_EQ(opened->GetDate().GetDigits(), date);
  EXPECT_EQ(opened->GetFlightFlags(), flags);
}

TEST_F(DocumentFlights, AFlightFileKeepsTheTaskWithItsZonesAndTheTrackAnalysis) {
  if (!fs::exists(kSamples)) FAIL() << "no sample IGC files at " << kSamples;
  Import(SampleCopy("0asljd01.igc"));
  CFlight* imported = document.GetCurrentFlight();
  ASSERT_NE(imported, nullptr);
  FTask* task = document.GetCurrentTask();
  ASSERT_NE(task, nullptr);
  ASSERT_EQ(task->GetPointCount(), 4) << "the declared task";
  // The zones are built before their shapes and radii are noted, so that there is something to
  // compare with the file.
  task->BuildZones();
  std::vector<std::pair<DWORD, double>> zones;
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(task->GetZone(i), nullptr) << i;
    zones.emplace_back(task->GetZone(i)->GetShape(), task->GetZone(i)->GetRadius());
  }
  FTrackAnalysis* analysis = imported->GetTrackAnalysis();
  ASSERT_TRUE(analysis && analysis->TestFlags(kTrackAnalysisComplete, FALSE));
  std::vector<double> winds;
  // A sample is taken at rows 0, 400, 800 and so on, so winds[2] belongs to row 800. The
  // comparison below turns the index back into a row by multiplying by 400.
  for (int row = 0; row < analysis->GetAnalysis().GetRowCount(); row += 400)
    winds.push_back(analysis->GetWindVector(row)->GetMagnitude());
  // At least three samples are needed, which means an analysis of 801 rows or more. A shorter one
  // would leave the comparison with little to prove.
  ASSERT_GT(winds.size(), 2u);

  const std::string saved = programFolder.File("tasked.fli");
  ASSERT_TRUE(imported->SaveAs(saved.c_str(), GetCurrentTask(), BoxReportSink()));
  // This flight is loaded on its own and never joins the document. The task and analysis it holds
  // must therefore come from the file, not from the work done when a document opens a flight.
  CFlight reopened(saved.c_str());
  ASSERT_TRUE(reopened.LoadFile(BoxReportSink(), StatusBarProgress()));
  ASSERT_NE(reopened.GetTask(), nullptr);
  ASSERT_EQ(reopened.GetTask()->GetPointCount(), 4);
  EXPECT_EQ(reopened.GetTask()->GetName(), task->GetName());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(reopened.GetTask()->GetZone(i)->GetShape(), zones[static_cast<size_t>(i)].first) << i;
    // The radius has to come back as exactly the same double, while the wind magnitudes below are
    // allowed a difference of 1e-9.
    EXPECT_EQ(reopened.GetTask()->GetZone(i)->GetRadius(), zones[static_cast<size_t>(i)].second) << i;
  }
  FTrackAnalysis* loaded = reopened.GetTrackAnalysis();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->TestFlags(kTrackLoaded, FALSE));
  for (size_t i = 0; i < winds.size(); ++i)
    EXPECT_NEAR(loaded->GetWindVector(static_cast<int>(i) * 400)->GetMagnitude(), winds[i], 1e-9) << i;

  // A file of before (no task, no track analysis) opens, and keeps the analysis its opening made.
  document.SetCurrentTask(new FTask(FALSE, task->GetProjectionId()), nullptr);
  // With the empty task set above and the analysis taken away, the save below writes a file that
  // has neither.
  imported->SetTrackAnalysis(nullptr);
  const std::string old = programFolder.File("old.fli");
  ASSERT_TRUE(imported->SaveAs(old.c_str(), GetCurrentTask(), BoxReportSink()));
  {
    // The file is first shown to be bare: a task with no points and a null analysis. The block
    // ends this flight before the application opens the same file and writes to it.
    CFlight plain(old.c_str());
    ASSERT_TRUE(plain.LoadFile(BoxReportSink(), StatusBarProgress()));
    EXPECT_EQ(plain.GetTask()->GetPointCount(), 0);
    EXPECT_EQ(plain.GetTrackAnalysis(), nullptr);
  }
  platform::testing::ChooseFiles({old});
  app.OnCmdMsg(kCmdFileOpen, CN_COMMAND, nullptr, nullptr);
  CFlight* opened = document.GetCurrentFlight();
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(opened->GetFilePath(), old.c_str());
  ASSERT_NE(opened->GetTrackAnalysis(), nullptr);
  // A fresh flight reads the file from disk, so an analysis found here cannot be one that merely
  // sits in the opened flight's memory. The audit entry names the file itself as the source of the
  // change.
  CFlight again(old.c_str());
  ASSERT_TRUE(again.LoadFile(BoxReportSink(), StatusBarProgress()));
  ASSERT_NE(again.GetTrackAnalysis(), nullptr) << "written during the opening";
  EXPECT_EQ(again.GetAuditAction(), kAuditAnalysisAdded);
  EXPECT_EQ(again.GetAuditSource(), old.c_str());
}

// A flight file cut short inside its fixes opens with the fixes before the cut, read-only; File
// > Save goes to Save As and leaves the damaged file as it was, and the copy opens whole.
TEST_F(DocumentFlights, ADamagedFlightOpensReadOnlyAndFileSaveGoesToSaveAs) {
  if (!fs::exists(kSamples)) FAIL() << "no sample IGC files at " << kSamples;
  Import(SampleCopy("0asljd01.igc"));
  CFlight* imported = document.GetCurrentFlight();
  ASSERT_NE(imported, nullptr);
  const std::string records = FixRecordBytes(*imported);
  const std::string path = programFolder.File("cut.fli");
  ASSERT_TRUE(imported->SaveAs(path.c_str(), GetCurrentTask(), BoxReportSink()));
  const std::string whole = ReadAll(path);
  // The chain head's position at 8 + 26 + 4; blocks of 10 + 170 x 24 bytes follow one another.
  LONG first = 0;
  // The four bytes are copied rather than read through a cast pointer, since offset 38 is not
  // aligned for a LONG.
  std::memcpy(&first, whole.data() + 8 + 26 + 4, 4);
  // A block takes 10 + 170 x 24 = 4090 bytes. Five whole blocks are 20450 bytes; the next block's
  // 10 bytes, 17 records (408 bytes) and 7 bytes of the 18th bring the cut to 20875 bytes past the
  // first block. That leaves 5 x 170 + 17 = 867 whole fixes.
  const size_t at = static_cast<size_t>(first) + 5 * 4090 + 10 + 17 * 24 + 7;
  // A cut at or past the end would leave the file whole, and the rest of the test would prove
  // nothing.
  ASSERT_LT(at, whole.size());
  const std::string cut = whole.substr(0, at);
  WriteBytes(path, cut);

  platform::testing::ForgetShownMessageBoxes();
  platform::testing::ChooseFiles({path});
  app.OnCmdMsg(kCmdFileOpen, CN_COMMAND, nullptr, nullptr);
  CFlight* opened = document.GetCurrentFlight();
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(opened->GetFilePath(), path.c_str());
  EXPECT_TRUE(opened->IsDamaged());
  EXPECT_EQ(opened->CountRecords(), 5 * 170 + 17);
  // The fixes kept must be the first 867 x 24 = 20808 bytes of the original records. The seven
  // bytes of the broken record are not turned into a fix.
  EXPECT_TRUE(FixRecordBytes(*opened) == records.substr(0, (5 * 170 + 17) * 24));
  EXPECT_TRUE(HasBox("W1712  Warning - flight file '" + path + "' is damaged: only its first 867 fixes"));

  const std::string repaired = programFolder.File("repaired.fli");
  bool asked = false;
  // File > Save normally needs no name, so the flag records that the prompt really came up.
  // Without it, a save that went elsewhere could pass unnoticed.
  platform::testing::WhenNextFileDialogStarts([&](const platform::FileDialogRequest&) {
    asked = true;
    return platform::FileDialogChoice{true, {repaired}, 0, 0};
  });
  Command(kCmdFileSave);
  EXPECT_TRUE(asked);
  EXPECT_EQ(ReadAll(path), cut);
  // Once its fixes are in the copy, the flight counts as whole and belongs to the new file.
  EXPECT_FALSE(opened->IsDamaged());
  EXPECT_EQ(opened->GetFilePath(), repaired.c_str());
  CFlight again(repaired.c_str());
  ASSERT_TRUE(again.LoadFile(BoxReportSink(), StatusBarProgress()));
  EXPECT_FALSE(again.IsDamaged());
  EXPECT_TRUE(FixRecordBytes(again) == records.substr(0, (5 * 170 + 17) * 24));

  // Closed with a change, the damaged flight is offered to Save As too, never to its own file.
  WriteBytes(path, cut);
  // The damaged file is opened afresh, because the flight used so far now belongs to repaired.fli
  // and is no longer marked as damaged.
  platform::testing::ChooseFiles({path});
  app.OnCmdMsg(kCmdFileOpen, CN_COMMAND, nullptr, nullptr);
  ASSERT_NE(document.GetCurrentFlight(), nullptr);
  ASSERT_TRUE(document.GetCurrentFlight()->IsDamaged());
  // The change gives the close a reason to ask about saving. The Yes armed below answers that
  // question, and the file hook then supplies the name for Save As.
  document.GetCurrentFlight()->SetModified(kModifiedTakeOffAltitude);
  const std::string closed = programFolder.File("closed.fli");
  platform::testing::AnswerMessageBoxes({IDYES});
  platform::testing::WhenNextFileDialogStarts([&](const platform::FileDialogRequest&) {
    return platform::FileDialogChoice{true, {closed}, 0, 0};
  });
  platform::testing::ForgetShownMessageBoxes();
  Command(kCmdFileClose);
  EXPECT_EQ(ReadAll(path), cut);
  EXPECT_FALSE(HasBox("E1713"));
  CFlight kept(closed.c_str());
  ASSERT_TRUE(kept.LoadFile(BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(kept.CountRecords(), 5 * 170 + 17);
}

TEST_F(DocumentFlights, TheProposedNameLosesForbiddenCharactersAndAnEmptyIdentifier) {
  struct Case {
    const char* header;
    const char* name;
  };
  // Forbidden characters are dropped, not replaced: "D/1:2*" becomes "D12". With no identifier the
  // dash goes as well, leaving just "101028".
  for (const Case& c : {Case{"Glider Number:  D/1:2*\r\n", "101028-D12"}, Case{"Glider Number:  <A|B>\r\n", "101028-AB"},
                        Case{"Glider Number:  \\X?\r\n", "101028-X"}, Case{"", "101028"}}) {
    auto* flight = new CFlight();
    flight->SetDate(FDate::FromNumbers(28, 10, 2010));
    flight->SetHeaderText(c.header);
    // The list takes the flight over and puts it in place of the previous case's flight, so the
    // test does not delete it.
    document.GetFlightList()->ReplaceAll(flight);
    // The starting value matches none of the expected names, so a prompt that never opens fails
    // the comparison.
    std::string proposed = "none";
    platform::testing::WhenNextFileDialogStarts([&](const platform::FileDialogRequest& request) {
      proposed = fs::path(request.fileName).filename().string();
      // An empty choice stands for a cancelled prompt, which is why SaveImportedFlight answers
      // FALSE.
      return platform::FileDialogChoice{};
    });
    EXPECT_FALSE(document.SaveImportedFlight());
    EXPECT_EQ(proposed, c.name) << c.header;
  }
}

TEST_F(DocumentFlights, OpeningLogsAddsToTheRecentFilesAndLeavesOtherFlightsOnFailure) {
  // An empty path makes OpenFlight return before its close and its first log line, so both the log
  // and the hints must stay as they were.
  const size_t before = LogLines().size();
  view.hints.clear();
  document.OpenFlight("", FALSE);
  EXPECT_EQ(LogLines().size(), before);
  EXPECT_TRUE(view.hints.empty()) << "not even a close";

  // A flight file of the flight's own.
  auto made = std::make_unique<CFlight>();
  for (int i = 0; i < 5; ++i) made->AddFix(MakeFix(*made, 36000 + 10 * i));
  made->AnalyseImport(0, StatusBarProgress());
  ASSERT_TRUE(made->SaveAs(programFolder.File("day.fli").c_str(), GetCurrentTask(), BoxReportSink()));
  // The flight that wrote the file is destroyed first; what the document opens next is read back
  // from disk.
  made.reset();
  const CString path = programFolder.File("day.fli").c_str();

  document.OpenFlight(path, FALSE);
  CFlight* opened = document.GetCurrentFlight();
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(Logged("L0120  Opening flight file: '" + path.str() + "'"));
  EXPECT_TRUE(Logged("L0121  Flight opened OK"));
  EXPECT_EQ(LogLines().back(), "L0121  Flight opened OK");
  ASSERT_NE(app.m_pRecentFileList, nullptr);
  EXPECT_EQ((*app.m_pRecentFileList)[0], path);
  EXPECT_EQ(FStringOption("PATHS", "Flight", CString()).GetValue(), path);
  // OpenFlight updates the views directly, so 31 is there without running the message queue,
  // unlike the posted hint of an import.
  EXPECT_EQ(view.hints.back(), 31);

  view.hints.clear();
  // Adding skips the close and the emptying of the list that come before the load when flights are
  // replaced. A failed load then deletes just its own flight, and the one on show stays.
  document.OpenFlight(programFolder.File("missing.fli").c_str(), TRUE);
  EXPECT_EQ(LogLines().back(), "L0122  Flight open failed");
  EXPECT_EQ(document.GetFlightList()->GetCount(), 1);
  EXPECT_EQ(document.GetCurrentFlight(), opened);
  EXPECT_EQ(std::count(view.hints.begin(), view.hints.end(), 32), 0) << "nothing closed";
}

TEST_F(DocumentFlights, ARecentFileOpensInTheDocumentAndStaysListedWhenItFails) {
  const CString missing = programFolder.File("gone.fli").c_str();
  app.AddToRecentFileList(missing);
  app.OnCmdMsg(ID_FILE_MRU_FIRST, CN_COMMAND, nullptr, nullptr);
  EXPECT_TRUE(Logged("L0120  Opening flight file: '" + missing.str() + "'"));
  EXPECT_EQ(LogLines().back(), "L0122  Flight open failed");
  // MFC's stock handler takes a recent file off the list when it does not open. Here the entry has
  // to stay.
  EXPECT_EQ((*app.m_pRecentFileList)[0], missing);
}

TEST_F(DocumentFlights, NoToContinuingAFileDropsItsImporterAndAsksForANewFile) {
  const char* header =
      "H  SOFTWARE NAME & VERSION\r\nI  PCX5 2.09\r\nH  R DATUM                IDX DA            DF\r\n"
      "M  G WGS 84               121 +0.000000e+00 +0.000000e+00\r\nH  COORDINATE SYSTEM\r\nU  LAT LON DM\r\n"
      "H  LATITUDE    LONGITUDE    DATE      TIME     ALT   ;track\r\n";
  const std::string path = programFolder.File("Two.trk");
  // Points on two dates make two flights in one file: the first import takes 21 July and leaves 22
  // July for the next. Binary mode keeps the line ends as written, and the temporary stream closes
  // the file before the import reads it.
  std::ofstream(path, std::ios::binary) << header
                                        << "T  N5130.12345 W00012.34567 21-JUL-99 10:00:00 00350\r\n"
                                           "T  N5130.22345 W00012.44567 21-JUL-99 10:00:04 00360\r\n"
                                           "T  N5130.12345 W00012.34567 22-JUL-99 09:00:00 00400\r\n"
                                           "T  N5130.22345 W00012.44567 22-JUL-99 09:00:04 00410\r\n";
  Import(path);
  // TakeImportedFlight answered kImportMoreFlights, so RunImport kept the importer while the
  // summary was shown. That is what enables the Continue button.
  ASSERT_NE(document.GetImporter(), nullptr) << "a further flight waits";
  EXPECT_EQ(continueOffered, std::vector<BOOL>{TRUE});
  EXPECT_EQ(document.GetCurrentFlight()->GetDate().FormatDayMonthYear('/'), "21/07/99");

  platform::testing::AnswerMessageBoxes({IDYES});
  AnswerDialog(FFlightImportCompleted::kDisplay);
  Command(kCmdFileImport);
  // This question comes before whatever QuerySaveContents asks about the unsaved first flight,
  // hence front(). The file was written as "Two.trk", but the importer gives its name in lower
  // case.
  EXPECT_EQ(BoxTexts().front(), "Q1210  Do you want to continue to import with the next flight in file: 'two.trk'?");
  EXPECT_EQ(document.GetCurrentFlight()->GetDate().FormatDayMonthYear('/'), "22/07/99");
  EXPECT_EQ(document.GetImporter(), nullptr) << "the file's last flight";

  Import(path);
  ASSERT_NE(document.GetImporter(), nullptr);
  platform::testing::ForgetShownMessageBoxes();
  // Counted beforehand, so that the check below finds exactly one further prompt.
  const size_t prompts = platform::testing::ShownFileDialogs().size();
  Command(kCmdFileImport);  // No to Q1210, then the prompt is cancelled
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_EQ(BoxTexts().front().rfind("Q1210", 0), 0u);
  // No drops the importer, and the cancelled prompt leaves the path empty. OnFileImport then
  // returns without making another importer or closing the contents.
  EXPECT_EQ(document.GetImporter(), nullptr);
  ASSERT_EQ(platform::testing::ShownFileDialogs().size(), prompts + 1);
  EXPECT_EQ(platform::testing::ShownFileDialogs().back().title, "Select File to Import");
}

TEST_F(DocumentFlights, PendingFilesWaitBehindAShownFlightAndNoEmptiesThemBeforeTheClose) {
  const std::vector<std::string> files{WriteIgc("one.igc", 36000), WriteIgc("two.igc", 40000)};
  FStringList paths;
  for (const std::string& file : files) paths.AddTail(file.c_str());
  // The run takes one.igc from the head of the list and stops when its summary answers Display,
  // because ImportPendingFlights returns on kImportShown. The second file stays in the list.
  AnswerDialog(FFlightImportCompleted::kDisplay);
  document.AddPendingFlights(paths);
  ASSERT_NE(document.GetCurrentFlight(), nullptr);
  EXPECT_EQ(document.GetPendingImportFiles().GetCount(), 1) << "the shown flight stops the run";

  view.hints.clear();
  Command(kCmdFileClose);
  // The order matters: CloseContents asks about the unsaved flight first, and AskImportPending
  // asks about the waiting file after that. No to the second question empties the list, and the
  // close goes on to the chart.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Q1219  Do you want to save the imported flight 'one.igc' as a flight file?",
                                                 "Q1721  Do you want to import the 1 pending flights into Skorvelan?"}));
  EXPECT_TRUE(document.GetPendingImportFiles().IsEmpty());
  // Checked first because the next line steps back three places from the end, which a shorter list
  // would not allow.
  ASSERT_GE(view.hints.size(), 3u);
  EXPECT_EQ(std::vector<LPARAM>(view.hints.end() - 3, view.hints.end()), (std::vector<LPARAM>{32, 3, 51}));
}

TEST_F(DocumentFlights, TheSummarysCancelAndAnUnknownTypeEndTheImport) {
  AnswerDialog(IDCANCEL);
  // The flight is already in the list when the summary is cancelled, so ReportImportFailure gets
  // null and deletes nothing itself. It is told to show no dialog and to close what is on show, so
  // the document ends up empty.
  EXPECT_EQ(document.RunImport(WriteIgc("one.igc", 36000).c_str(), FSkorvelanDoc::kImportReplace),
            FSkorvelanDoc::kImportFailed);
  EXPECT_EQ(captions, std::vector<std::string>{"Flight Import Completed"}) << "no termination dialog";
  EXPECT_TRUE(Logged("I0112  Flight import terminated - cancelled by user"));
  EXPECT_EQ(document.GetCurrentFlight(), nullptr);

  FStringOption("IMPORT", "TextFile", "igc").SetValue("xyz");
  platform::testing::ForgetShownMessageBoxes();
  const size_t lines = LogLines().size();
  // The type comes from the file's own name, never from a dotted folder.
  fs::create_directory(programFolder.File("flights.igc"));
  // Had the type been taken from the folder's ".igc", an importer would have been made. With the
  // file's own ".txt" the option's "xyz" applies, no importer is made, and RunImport fails before
  // it logs a line or shows a dialog.
  const std::string notes = programFolder.File("flights.igc/notes.txt");
  std::ofstream(notes) << "text\n";
  EXPECT_EQ(document.RunImport(notes.c_str(), FSkorvelanDoc::kImportReplace), FSkorvelanDoc::kImportFailed);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  EXPECT_EQ(LogLines().size(), lines);
  EXPECT_EQ(captions.size(), 1u);
}

TEST_F(DocumentFlights, CloseAndSaveAsAreEnabledByTheTitleAndTheFlight) {
  // Asks the document for a command's state as a menu would before it opens, but with no menu
  // behind it.
  const auto enabled = [this](UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    ui.DoUpdate(&document, FALSE);
    return ui.m_bEnabled;
  };
  document.ResetTitle();
  EXPECT_FALSE(enabled(kCmdFileClose));
  EXPECT_FALSE(enabled(kCmdFileSaveAs));
  // A title is enough to enable Close, even with no flight loaded. Save As also needs a flight,
  // which the import below brings.
  document.SetTitle(1, "");
  EXPECT_TRUE(enabled(kCmdFileClose)) << "the map is shown";
  EXPECT_FALSE(enabled(kCmdFileSaveAs));
  Import(WriteIgc("one.igc", 36000));
  EXPECT_TRUE(enabled(kCmdFileClose));
  EXPECT_TRUE(enabled(kCmdFileSaveAs));
}

TEST_F(DocumentFlights, AnUnsavedImportIsOfferedForSavingWhenTheDocumentCloses) {
  Import(WriteIgc("one.igc", 36000));
  ASSERT_NE(document.GetCurrentFlight(), nullptr);
  EXPECT_TRUE(document.GetCurrentFlight()->GetModifiedFlags() & 1);
  EXPECT_TRUE(Logged("I0110  Importing flight from file: '" + programFolder.File("one.igc") + "'"));
  platform::testing::ForgetShownMessageBoxes();
  Command(kCmdFileClose);
  // The whole list is compared, so this also shows that no question about pending files is asked
  // when none are waiting.
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{"Q1219  Do you want to save the imported flight 'one.igc' as a flight file?"});
  EXPECT_EQ(document.GetCurrentFlight(), nullptr);
  EXPECT_EQ(view.hints.back(), 51);
}

TEST_F(DocumentFlights, AShownFlightsHintIsDroppedWhenAnotherImportRemovedIt) {
  Import(WriteIgc("one.igc", 36000));
  CFlight* first = document.GetCurrentFlight();
  ASSERT_NE(first, nullptr);
  first->ClearModified();  // as if saved, so the next import asks nothing before it removes it
  Import(WriteIgc("two.igc", 40000));
  // A hint names its flight by address: one that took the removed flight's address is live again.
  if (document.GetCurrentFlight() == first) GTEST_SKIP() << "the second flight reused the first one's address";
  // Both imports have posted an opened hint with a ticket. The first flight is gone by the time
  // its ticket is redeemed, so its hint is dropped and one is left.
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(HintCount(31), 1) << "only the live flight's hint";
  EXPECT_EQ(document.GetTitleText(), "two.igc");
}

TEST_F(DocumentFlights, AFlightsHandleAnswersNullOnceTheDocumentClosesOrReplacesIt) {
  Import(WriteIgc("one.igc", 36000));
  // Adding shows no summary and closes nothing, so no dialog answer is armed and the first flight
  // stays in the list.
  for (const auto& [name, start] : {std::pair{"two.igc", 40000}, std::pair{"three.igc", 44000}})
    ASSERT_EQ(document.RunImport(WriteIgc(name, start).c_str(), FSkorvelanDoc::kImportAdd), FSkorvelanDoc::kImportGoOn);
  FFlightList& flights = *document.GetFlightList();
  ASSERT_EQ(flights.GetCount(), 3);
  std::vector<FFlightHandle> handles;
  for (int i = 0; i < 3; ++i) handles.push_back(FlightHandle(flights.GetFlightAt(i)));
  for (int i = 0; i < 3; ++i) ASSERT_EQ(handles[i].Get(), flights.GetFlightAt(i));

  // The middle flight is removed on purpose: the last one moves down a place in the list, yet its
  // handle must still find it.
  document.RemoveFlight(flights.GetFlightAt(1), TRUE);  // one flight closed (the gaggle's Close)
  EXPECT_EQ(handles[1].Get(), nullptr);
  EXPECT_NE(handles[0].Get(), nullptr);
  EXPECT_NE(handles[2].Get(), nullptr);

  // A replacing import takes the others out for its own flight.
  for (int i = 0; CFlight* flight = flights.GetFlightAt(i); ++i) flight->ClearModified();
  // The marks were cleared above, so no save question comes between the import and the removal of
  // the old flights.
  Import(WriteIgc("four.igc", 48000));
  EXPECT_EQ(handles[0].Get(), nullptr);
  EXPECT_EQ(handles[2].Get(), nullptr);
  const FFlightHandle shown = FlightHandle(document.GetCurrentFlight());
  ASSERT_NE(shown.Get(), nullptr);

  platform::testing::AnswerMessageBoxes({IDNO});  // not saved
  Command(kCmdFileClose);
  EXPECT_EQ(shown.Get(), nullptr) << "File > Close";
}

TEST_F(DocumentFlights, MakeLinkSavesTheFlightAndAddedFlightsLeaveOneByOne) {
  const std::string saved = programFolder.File("linked");
  // This choice is for the Save As that Make Link starts from the summary. RunImport gets its path
  // directly and asks for no file.
  platform::testing::ChooseFiles({saved});
  AnswerDialog(FFlightImportCompleted::kMakeLink);
  EXPECT_EQ(document.RunImport(WriteIgc("one.igc", 36000).c_str(), FSkorvelanDoc::kImportForLogbook),
            FSkorvelanDoc::kImportSaved);
  EXPECT_TRUE(fs::exists(saved + ".fli"));
  CFlight* first = document.GetCurrentFlight();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetModifiedFlags() & 1, 0u);
  EXPECT_EQ(LogLines().back(), "I0111  Flight import completed ok");

  EXPECT_EQ(document.RunImport(WriteIgc("two.igc", 40000).c_str(), FSkorvelanDoc::kImportAdd),
            FSkorvelanDoc::kImportGoOn);
  EXPECT_EQ(captions.size(), 1u) << "no summary for an added flight";
  ASSERT_EQ(document.GetFlightList()->GetCount(), 2);
  CFlight* second = document.GetFlightList()->GetFlightAt(1);
  second->ClearModified();

  view.hints.clear();
  // With a flight left, RemoveFlight posts the hint (32) to the main window, so the queue has to
  // run before it is counted. Removing the last flight goes through OnFileClose, which updates the
  // views at once.
  document.RemoveFlight(second, TRUE);
  EXPECT_EQ(document.GetFlightList()->GetCount(), 1);
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(HintCount(32), 1) << "posted";
  document.RemoveFlight(first, TRUE);
  EXPECT_EQ(view.hints.back(), 51) << "the last one closes to the chart";
}

TEST_F(DocumentFlights, TheLogbookLinksTheSavedFlightFileAndGetsAFailureForACancelledSummary) {
  FLogbookDocument* logbookDocument = GetLogbookDocument();
  ASSERT_EQ(logbookDocument, static_cast<FLogbookDocument*>(&document)) << "found as the active document";
  const std::string saved = programFolder.File("linked");
  platform::testing::ChooseFiles({saved});
  AnswerDialog(FFlightImportCompleted::kMakeLink);
  CString flightFile;
  EXPECT_EQ(logbookDocument->ImportLogbookFlight(WriteIgc("one.igc", 36000).c_str(), &flightFile),
            FLogbookDocument::kLogbookFlightSaved);
  EXPECT_EQ(flightFile, CString((saved + ".fli").c_str()));

  AnswerDialog(IDCANCEL);
  CString untouched("kept");
  // The first flight was saved by the link, so the next import has nothing to ask about before its
  // summary. A cancelled summary must leave the caller's string alone.
  EXPECT_EQ(logbookDocument->ImportLogbookFlight(WriteIgc("two.igc", 40000).c_str(), &untouched),
            FLogbookDocument::kLogbookFlightFailed);
  EXPECT_EQ(untouched, CString("kept"));
}

}  // namespace

TEST_F(DocumentFlights, BrowseTilesNeedsAChartOtherThanTheDefault) {
  const auto enabled = [this] {
    CCmdUI ui;
    ui.m_nID = kCmdChartBrowseTiles;
    ui.DoUpdate(&document, FALSE);
    return ui.m_bEnabled;
  };
  ASSERT_TRUE(document.GetCurrentChart());
  EXPECT_FALSE(enabled()) << "the Default chart has no tiles to browse";

  std::ofstream(programFolder.File("Charts.ini"))
      << "[North]\r\nDefinition = North,2,(0,0),(0,0),200000,200000,100000,100000,1024,1024\r\n";
  // The new chart becomes known when the manager loads Charts.ini; selecting it by name then makes
  // it the current chart, which changes the command's state.
  ASSERT_TRUE(manager.Load());
  ASSERT_TRUE(manager.Select("North", FALSE));
  EXPECT_TRUE(enabled());

  // The command runs the dialog over the current chart.
  bool shown = false;
  // The hook is set directly instead of through AnswerDialog because it has to look inside the
  // dialog: finding control 9121 shows that the expected one opened. Returning IDCANCEL ends it.
  platform::testing::WhenNextDialogStarts([&shown](HWND dialog) {
    shown = ::GetDlgItem(dialog, 9121) != nullptr;
    return IDCANCEL;
  });
  Command(kCmdChartBrowseTiles);
  EXPECT_TRUE(shown);
}
