// The logbook merge over real files: CSV files written by Python's csv module and by hand, and
// another logbook file, merged into a logbook on disk that is then read back; the questions
// answered through the harness, the counts read from the merge-completed dialog and the log
// read back. Expected records and totals are worked out by hand from the fixtures.
#include "logbook/logbook_merge.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "logbook_ui/logbook_dialog_test_support.h"
#include "logbook_ui/active_logbook_document.h"
#include "logbook_ui/logbook_merge_command.h"
#include "logbook/logbook_test_support.h"
#include "logbook_ui/merge_complete_dialog.h"
#include "logbook/type_experience_summary.h"
#include "graphics/test_application.h"
#include "messages/test_report_sink.h"
#include "platform/testing/fixture_copy.h"
#include "shell/skorvelan_dictionary.h"
#include "ui/ui_test_support.h"

using platform::testing::WhenNextDialogStarts;

namespace {

const std::string kTestData = SKORVELAN_SOURCE_DIR "/logbook/testdata/";

// A record as read back: date, type, crew, flags, flights, minutes, km, number, site, launch,
// task, notes, flight file.
struct Stored {
  std::string date, type, crew;
  LONG flags, flights, minutes;
  double km;
  std::string number, site, launch, task, notes, file;
  // Memberwise comparison, so the kilometres must match exactly.
  bool operator==(const Stored&) const = default;
};

// Lets the test framework print records in readable form when a comparison fails. It stands in the
// same namespace as Stored, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Stored& s) {
  return out << s.date << "|" << s.type << "|" << s.crew << "|" << s.flags << "|" << s.flights << "|" << s.minutes << "|"
             << s.km << "|" << s.number << "|" << s.site << "|" << s.launch << "|" << s.task << "|" << s.notes << "|"
             << s.file;
}

// Runs merges through the command, as the program does, and judges them by three outputs: the
// counts in the closing dialog, the records read back from disk and the lines in the log file.
class LogbookMergeTest : public LogbookDialogTest {
 protected:
  // The base class goes first, as the rest builds on its setup. OK is the standing answer to
  // message boxes, so a test that wants Cancel or wants to record the questions installs its own
  // answer later.
  void SetUp() override {
    LogbookDialogTest::SetUp();
    started_.app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    started_.app.StartLog(LogPath().c_str());
    AnswerWith(IDOK);
  }
  // Every box answered so; W0240, 351 and Q boxes alike.
  static void AnswerWith(int answer) {
    platform::testing::AnswerMessageBoxesWith([answer](const platform::testing::ShownMessageBox&) { return answer; });
  }
  // The merge as the command runs it; the seven counts as the merge-completed dialog shows them.
  std::vector<std::string> Merge(const std::string& path) {
    // Filled by the script while the merge's closing dialog is open. Capturing it by reference
    // works because that dialog runs inside the call below.
    std::vector<std::string> shown;
    WhenNextDialogStarts([&shown](HWND dialog) {
      // The order is summaries inserted, updated and skipped, then entries, links, errors and
      // warnings. Index 3, used alone in several tests, is thus the number of entries added.
      for (int id : FLbkMergeCompleteDialog::kCountIds) shown.push_back(ItemText(dialog, id).str());
      return IDOK;
    });
    MergeIntoLogbook(logbook_.get(), path.c_str());
    return shown;
  }
  std::vector<Stored> StoredRecords() const {
    std::vector<Stored> records;
    // Loaded again from disk, so the comparison covers what the merge wrote. Records are numbered
    // from 1 to the count inclusive.
    const auto logbook = Reloaded();
    for (LONG n = 1; n <= logbook->CountRecords(); ++n) {
      std::unique_ptr<FLogbookEntry> r(logbook->GetRecordAt(n, TRUE));
      // A summary record has no glider number, site, launch type or task of its own, so those four
      // are set to empty text and not read from it.
      records.push_back({r->GetDateDigits().str(), r->GetGliderType().str(), r->GetCrewCapacity().str(),
                         r->GetRecordFlags(), r->GetFlightCount(), r->GetDuration(), r->GetDistance(),
                         r->IsSummary() ? "" : r->GetGliderNumber().str(), r->IsSummary() ? "" : r->GetLaunchSite().str(),
                         r->IsSummary() ? "" : r->GetLaunchType().str(), r->IsSummary() ? "" : r->GetTaskName().str(),
                         r->GetNotes().str(), r->GetFlightFile().str()});
    }
    return records;
  }
  // Flights, minutes and km of every record read back.
  std::vector<double> Totals() const {
    // Adds up summaries and entries alike, so flying lost or counted twice shows in the totals
    // even when each record looks plausible.
    double flights = 0, minutes = 0, km = 0;
    for (const Stored& s : StoredRecords()) {
      flights += s.flights;
      minutes += s.minutes;
      km += s.km;
    }
    return {flights, minutes, km};
  }
  // In a folder that outlives the application, which writes its last notice as it ends.
  static std::string LogPath() {
    // Being static, the folder is removed at the end of the process, after the application of each
    // test has written its last line. The test's name keeps the logs apart.
    static platform::testing::TemporaryFolder folder;
    return folder.File(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
  }
  std::vector<std::string> Log() const { return messages_testing::SplitLines(messages_testing::ReadBytes(LogPath())); }
  // Looks for the text anywhere within a line, so whatever the log puts before or after a message
  // does not matter.
  bool LogHas(const std::string& line) const {
    for (const std::string& l : Log())
      if (l.find(line) != std::string::npos) return true;
    return false;
  }
  std::string WriteCsv(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps the line ends exactly as given, which matters where byte counts are
    // checked. The temporary stream closes at the end of the statement, so the file is complete
    // before its path is returned.
    std::ofstream(dir_.File(name), std::ios::binary) << bytes;
    return dir_.File(name);
  }
  // A summary reads back with eight zeros as its date and with its texts empty.
  static Stored Summary(const char* type, const char* crew, LONG flags, LONG flights, LONG minutes, double km) {
    return {"00000000", type, crew, flags, flights, minutes, km, "", "", "", "", "", ""};
  }
  // The parameters are ordered by how often tests need them and not as in Stored: flags come near
  // the end, so that plain entries can leave them out.
  static Stored Entry(const char* date, const char* type, const char* crew, LONG flights, LONG minutes, double km,
                      const char* number, const char* site, const char* launch, const char* task = "", const char* notes = "",
                      LONG flags = 0, const char* file = "") {
    return {date, type, crew, flags, flights, minutes, km, number, site, launch, task, notes, file};
  }
};

// Covers a type already summarised, a type without a summary and three flights in one file, then
// repeats the merge to show which parts accumulate.
TEST_F(LogbookMergeTest, ACsvFileAddsItsSummariesIntoTheStoredTypeAndItsFlightsAsEntries) {
  // Stored in lower case while the file says ASK 21. The match ignores case, so the file's figures
  // are added to this group and no second one appears.
  auto stored = std::make_unique<FTypeExperienceSummary>(0, "ask 21", logbook_.get());
  stored->SetTotals("P1", 1, 60, 10.0);
  ASSERT_TRUE(logbook_->InsertSummary(std::move(stored)));
  // An entry for LS4 without a summary: the file's LS4 summary is therefore the one inserted, and
  // ASK 21 the one updated.
  ASSERT_TRUE(logbook_->InsertEntry(MakeEntry("20240101", "LS4")));

  // Type summaries inserted, updated, skipped; entries; links; errors; warnings.
  EXPECT_EQ(Merge(platform::testing::FixtureCopy(kTestData + "merge_flights.csv")),
            (std::vector<std::string>{"1", "1", "0", "3", "0", "0", "0"}));
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty()) << "every column is there";
  // Each summarised type takes three records, P1 with flags 2, P1 with flags 3 and P2 with flags
  // 2, even where a cell is zero. Summaries come before the entries, and the entries are in date
  // order.
  const std::vector<Stored> expected = {
      // The stored group keeps its name; 1 + 10 + 5 flights, 60 + 600 + 300 minutes, 10 + 100 + 50.5 km.
      Summary("ask 21", "P1", 2, 16, 960, 160.5), Summary("ask 21", "P1", 3, 2, 90, 0.0), Summary("ask 21", "P2", 2, 0, 0, 0.0),
      Summary("LS4", "P1", 2, 0, 0, 0.0), Summary("LS4", "P1", 3, 0, 0, 0.0), Summary("LS4", "P2", 2, 3, 120, 0.0),
      Entry("20240101", "LS4", "P1", 1, 60, 0.0, "", "", "A"),
      Entry("20250302", "LS4", "P1", 1, 185, 312.5, "KEK", "Lasham, UK", "W", "Triangle \"A\"", "lift (weak)"),
      Entry("20250303", "ASK 21", "P2", 2, 45, 0.0, "KEK", "Lasham", "A"),
      Entry("20250614", "ASK 21", "P1", 1, 60, 0.0, "KEK", "Lasham", "W", "", "", 1)};
  EXPECT_EQ(StoredRecords(), expected);
  // 16 + 2 + 3 + 1 + 1 + 2 + 1 flights; 960 + 90 + 120 + 60 + 185 + 45 + 60 minutes; 160.5 + 312.5 km.
  EXPECT_EQ(Totals(), (std::vector<double>{26, 1520, 473.0}));
  // The source is read in two passes, and each announces itself in the log.
  EXPECT_TRUE(LogHas("////  Logbook merge started - 'pass 01'"));
  EXPECT_TRUE(LogHas("////  Logbook merge started - 'pass 02'"));

  // As written: a second merge of the same file gives its flights twice.
  EXPECT_EQ(Merge(platform::testing::FixtureCopy(kTestData + "merge_flights.csv")),
            (std::vector<std::string>{"0", "2", "0", "3", "0", "0", "0"}));
  // The 10 records from before plus 3 flights. Both types have a summary now, so their figures are
  // added and no summary record is created.
  EXPECT_EQ(StoredRecords().size(), 13u);
  // The file brings 24 flights, 1400 minutes and 463 km each time. The first total of 26 flights
  // was those 24 plus the 2 stored before the merge.
  EXPECT_EQ(Totals(), (std::vector<double>{26 + 24, 1520 + 1400, 473.0 + 463.0}));
}

// A row that cannot be used is rejected and counts as an error; one with a lesser problem is
// stored and counts as a warning. Here 3 rows are stored, 2 are rejected and 2 give warnings.
TEST_F(LogbookMergeTest, RowsAreRejectedOrStoredWithTheirLineTiedMessages) {
  std::vector<std::string> questions;
  // Replaces the standing answer from SetUp with one that also records the text of each question.
  platform::testing::AnswerMessageBoxesWith([&](const platform::testing::ShownMessageBox& box) {
    questions.push_back(box.text);
    return IDOK;
  });
  EXPECT_EQ(Merge(platform::testing::FixtureCopy(kTestData + "merge_rows.csv")),
            (std::vector<std::string>{"0", "0", "0", "3", "0", "2", "2"}));
  // The question for a missing optional column; the loop below puts each column's name into it.
  const char* const expect = "Expected '%s' column not found - you can edit your logbook entries later.\n\nPress OK to continue\nPress Cancel to abort";
  std::vector<std::string> asked;
  for (const char* field : {"glider number", "launch site", "launch type"}) {
    char text[300];
    std::snprintf(text, sizeof text, expect, field);
    asked.push_back(text);
  }
  // The order is part of the check: number, site, then launch type. Asking before the first row
  // means the user can still abort before anything is stored.
  EXPECT_EQ(questions, asked) << "asked once each, before the first row";
  // Number and site stay empty because their columns are missing, while the launch type becomes A.
  // The overlong glider type is kept as its first 24 characters, and the row without a type is
  // stored with an empty one.
  const std::vector<Stored> expected = {
      Entry("20250505", "", "P1", 1, 0, 0.0, "", "", "A", "", "no type"),
      Entry("20250507", "Schempp-Hirth Discus-2cT", "P1", 1, 0, 0.0, "", "", "A", "", "long type"),
      Entry("20250508", "ASK 21", "P2", 2, 0, 0.0, "", "", "A", "", "lift (weak)")};
  EXPECT_EQ(StoredRecords(), expected);
  for (const char* line :
       {"Error (line 2) - empty value for required field 'date' - record rejected ",
        "Warning (line 3) - empty value for field 'type' - manual entry required",
        "Error (line 4) - invalid value 'P3' for field 'capacity' - record rejected ",
        "Warning (line 5) - excessive value 'Schempp-Hirth Discus-2cT Turbo' for field 'type' truncated to maximum allowed length"})
    EXPECT_TRUE(LogHas(line)) << line;

  // Cancel on the first question ends the pass: nothing more is written.
  questions.clear();
  // The questions are still recorded, but the first Cancel must also suppress the two that would
  // follow.
  platform::testing::AnswerMessageBoxesWith([&](const platform::testing::ShownMessageBox& box) {
    questions.push_back(box.text);
    return IDCANCEL;
  });
  // The same file that gave three entries before now gives none.
  EXPECT_EQ(Merge(platform::testing::FixtureCopy(kTestData + "merge_rows.csv"))[3], "0");
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(StoredRecords().size(), 3u);
}

// Two separate guards are tested: a single row beyond the limits is refused, and a total of
// acceptable rows is capped.
TEST_F(LogbookMergeTest, SummaryRowsBeyondTheLimitsAreRefusedAndTheirSumsAreHeld) {
  auto stored = std::make_unique<FTypeExperienceSummary>(0, "ASK 21", logbook_.get());
  // The starting figures, 10 flights, 600 minutes and 100 km. The distance must come out
  // unchanged, as no accepted summary row carries one.
  stored->SetTotals("P1", 10, 600, 100.0);
  ASSERT_TRUE(logbook_->InsertSummary(std::move(stored)));
  ASSERT_TRUE(logbook_->InsertEntry(MakeEntry("20240101", "LS4")));
  std::string csv = "flags,date,count,duration,capacity,type,number,site,launch,task,pilot notes,distance (km)\r\n";
  // Lines 2 to 5: beyond what a summary shows, each refused.
  csv += "S,,1,2147483647,P1,ASK 21,,,,,,\r\nS,,1,2147483647,P1,ASK 21,,,,,,\r\n";
  // 1,000,000 flights is one more than the largest accepted count, and a negative distance is
  // refused as well.
  csv += "S,,1000000,1,P1,ASK 21,,,,,,\r\nS,,1,1,P2,ASK 21,,,,,,-5\r\n";
  // Each within the limits, their sums far beyond: 400 x 5,999,999 minutes, 2,200 x 999,999 flights.
  for (int i = 0; i < 400; ++i) csv += "S,,1,5999999,P1,ASK 21,,,,,,\r\n";
  // 2,200 * 999,999 = 2,199,997,800, more than a signed 32-bit number can hold, and so is 400 *
  // 5,999,999 = 2,399,999,600. Adding first and limiting afterwards in 32 bits could wrap to a
  // negative total.
  for (int i = 0; i < 2200; ++i) csv += "S,,999999,1,P1,ASK 21,,,,,,\r\n";
  // An ordinary flight at the end shows that neither the refused rows nor the capped sums stop the
  // merge.
  csv += ",1-Jun-2025,1,60,P1,LS4,KEK,Lasham,A,,,12.5\r\n";

  // Type summaries inserted, updated, skipped; entries; links; errors; warnings.
  EXPECT_EQ(Merge(WriteCsv("limits.csv", csv)), (std::vector<std::string>{"0", "1", "0", "1", "0", "4", "0"}));
  for (const char* line : {"Error (line 2) - invalid value '2147483647' for field 'duration' - record rejected ",
                           "Error (line 3) - invalid value '2147483647' for field 'duration' - record rejected ",
                           "Error (line 4) - invalid value '1000000' for field 'count' - record rejected ",
                           "Error (line 5) - invalid value '-5' for field 'distance (km)' - record rejected "})
    EXPECT_TRUE(LogHas(line)) << line;
  // The P1 cell is held at 999,999 flights and 99,999:59 hours; the rest of the logbook stays.
  const std::vector<Stored> expected = {
      Summary("ASK 21", "P1", 2, 999999, 5999999, 100.0), Summary("ASK 21", "P1", 3, 0, 0, 0.0),
      Summary("ASK 21", "P2", 2, 0, 0, 0.0), Entry("20240101", "LS4", "P1", 1, 60, 0.0, "", "", "A"),
      Entry("20250601", "LS4", "P1", 1, 60, 12.5, "KEK", "Lasham", "A")};
  // 5,999,999 minutes is 99,999 * 60 + 59. The many accepted rows all went into the one P1 cell,
  // and the refused P2 row left its cell at zero.
  EXPECT_EQ(StoredRecords(), expected);
}

// Goes through what a heading can cause: a unit that cannot be converted, a date format to read
// by, a missing required column, and no known heading at all.
TEST_F(LogbookMergeTest, UnitsInHeadingsConvertOrAskAndMissingColumnsEndThePass) {
  // The distance heading is in capitals and must still be recognised, while hours is a unit the
  // merge does not convert for the duration.
  const std::string hours = WriteCsv("hours.csv", "date,type,capacity,number,site,launch,duration (hours),DISTANCE (KM)\r\n"
                                                  "1-May-2025,LS4,P1,KEK,Lasham,W,2,300.5\r\n");
  EXPECT_EQ(Merge(hours)[3], "1");
  ASSERT_EQ(platform::testing::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::testing::ShownMessageBoxes()[0].text,
            "W0240  Warning - column 'duration' specifies an unsupported conversion 'hours'.\nThe column will not be "
            "merged.\n\nPress OK to continue\nPress Cancel to abort");
  // After OK the duration column is left out, so the value 2 is not taken for minutes and the
  // entry has 0. The other columns are merged as usual.
  EXPECT_EQ(StoredRecords(), std::vector<Stored>{Entry("20250501", "LS4", "P1", 1, 0, 300.5, "KEK", "Lasham", "W")});

  // Cancel ends the whole merge.
  AnswerWith(IDCANCEL);
  // The same file with Cancel adds no entry, and the one from the first merge stays.
  EXPECT_EQ(Merge(hours)[3], "0");
  EXPECT_EQ(StoredRecords().size(), 1u);

  AnswerWith(IDOK);
  // The heading gives the order of day and month: 02/06/2025 is read as 2 June and not as 6
  // February. Line ends without a carriage return are accepted too.
  const std::string picture = WriteCsv("picture.csv", "date (dd/mm/yyyy),type,capacity,number,site,launch\n"
                                                      "02/06/2025,LS4,P1,KEK,Lasham,W\n");
  EXPECT_EQ(Merge(picture)[3], "1");
  // Entries are kept in date order, so the latest date is the last record.
  EXPECT_EQ(StoredRecords().back().date, "20250602");

  // Starts from a clean list of boxes, so the comparison below sees this merge alone. The standing
  // answer is set again after the reset.
  platform::testing::ResetHarness();
  AnswerWith(IDOK);
  const std::string noDate = WriteCsv("nodate.csv", "type,capacity\nLS4,P1\n");
  // Without a date no entry can be built, so the merge gives one warning and adds nothing.
  EXPECT_EQ(Merge(noDate)[3], "0");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"W0241  Warning - file '" + noDate +
                                              "' does not have required column 'flight date'\n\nLogbook Entries cannot be constructed"});

  platform::testing::ResetHarness();
  AnswerWith(IDOK);
  // Neither heading is known, so the command stops with a single message, which counts as one
  // error.
  const std::string unknown = WriteCsv("unknown.csv", "when,glider\n1-May-2025,LS4\n");
  EXPECT_EQ(Merge(unknown), (std::vector<std::string>{"0", "0", "0", "0", "0", "1", "0"}));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"No column headings recognized - command terminated"});
  EXPECT_EQ(StoredRecords().size(), 2u) << "nothing written";
}

// Uses FLogbookMerge directly instead of the command, with a recording sink and progress in place
// of message boxes and the status bar.
TEST_F(LogbookMergeTest, TheMergeReportsIntoTheSinkAndProgressItIsHanded) {
  // 70 bytes of headings, 40 of one row.
  const std::string hours = WriteCsv("hours.csv", "date,type,capacity,number,site,launch,duration (hours),DISTANCE (KM)\r\n"
                                                  "1-May-2025,LS4,P1,KEK,Lasham,W,2,300.5\r\n");
  // The sink keeps reports and questions and answers from its own list. Both objects are shared by
  // the three merges below, so their records accumulate.
  messages_testing::RecordingReportSink sink;
  messages_testing::RecordingProgress progress;
  FDWORDList counts;
  // Nobody answers: the question's default, Cancel, ends the merge before any progress.
  FLogbookMerge(logbook_.get(), hours.c_str(), GetLogbookDocument(), sink, progress).DoMerge(counts);
  ASSERT_EQ(sink.questions.size(), 1u);
  // The question arrives as an id with arguments and not as finished text, so the wording is up to
  // whoever shows it.
  EXPECT_EQ(sink.questions[0].Id, 10282u);
  EXPECT_EQ(sink.questions[0].Arguments, (std::vector<CString>{"duration", "hours"}));
  EXPECT_EQ(sink.questions[0].Buttons, FQuestionButtons::kOkCancel);
  EXPECT_FALSE(sink.questions[0].DefaultAnswer);
  // The question comes before progress begins, so a cancelled merge leaves no progress that would
  // have to be ended.
  EXPECT_TRUE(progress.calls.empty());
  EXPECT_TRUE(StoredRecords().empty());

  // OK: one pass over the entries, placed past the first pass's share of twice the length.
  sink.answers = {true};
  FDWORDList again;
  // Each run uses a new merge object and a new list of counts, so nothing carries over from the
  // cancelled one.
  FLogbookMerge(logbook_.get(), hours.c_str(), GetLogbookDocument(), sink, progress).DoMerge(again);
  // The file has 70 + 40 = 110 bytes, and two passes make a range of 220. The entries pass starts
  // at 110, and its one row ends the file at 110 + 110 = 220.
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin 346 220", "set 220", "end"}));
  EXPECT_EQ(again.GetValueAt(3), 1u);
  EXPECT_TRUE(sink.reports.empty());

  // A source that is the target is refused with a warning.
  FDWORDList none;
  // The target's own path as the source. This is reported as a warning and not asked as a
  // question, since there is nothing to decide.
  FLogbookMerge(logbook_.get(), logbook_->GetPathName(), GetLogbookDocument(), sink, progress).DoMerge(none);
  EXPECT_EQ(sink.ReportIds(), std::vector<UINT>{9513});
  EXPECT_EQ(sink.reports[0].Severity, FReportSeverity::kWarning);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty()) << "the sink, not a box, heard it all";
}

TEST_F(LogbookMergeTest, AByteOrderMarkIsDroppedAndWindows1252BytesBecomeUtf8) {
  // A mark left in place would become part of the first heading, which would then not be
  // recognised.
  EXPECT_EQ(Merge(platform::testing::FixtureCopy(kTestData + "merge_bom_1252.csv"))[3], "1");
  // The letter ü is one byte in Windows-1252 and the two bytes C3 BC in UTF-8. The escapes work
  // inside the word because the next letter, n, is not a hexadecimal digit.
  EXPECT_EQ(StoredRecords(), std::vector<Stored>{Entry("20250601", "Gr\xC3\xBCnau Baby", "P1", 1, 0, 0.0, "KEK",
                                                       "M\xC3\xBCnster", "W")});
}

// One path leads to an existing file and one does not. Both rows are stored and both count as
// links; the missing file adds a warning.
TEST_F(LogbookMergeTest, FlightFileValuesAreLinkedOrWarnedAbout) {
  const std::string fli = dir_.File("260501.fli");
  // The content does not matter here, as the file just has to exist. The temporary stream closes
  // it at once.
  std::ofstream(fli) << "x";
  const std::string missing = dir_.File("missing.fli");
  const std::string csv = WriteCsv("links.csv", "date,type,capacity,number,site,launch,flight file\n"
                                                "1-May-2025,LS4,P1,KEK,Lasham,W," + fli + "\n"
                                                "2-May-2025,LS4,P1,KEK,Lasham,W," + missing + "\n");
  EXPECT_EQ(Merge(csv), (std::vector<std::string>{"0", "0", "0", "2", "2", "0", "1"}));
  const std::vector<Stored> records = StoredRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].file, fli);
  EXPECT_EQ(records[1].file, missing) << "the path is kept";
  EXPECT_TRUE(LogHas("Warning (line 3) - processing file link incomplete - file '" + missing + "' does not exist"));
}

TEST_F(LogbookMergeTest, ALogbookFileGivesItsEntriesWithTheirTextsAndThenItsSummaries) {
  {
    // The source logbook lives in this block, so it is closed before the merge opens the same
    // file.
    FLogbook source(dir_.File("source.lbk").c_str());
    ASSERT_TRUE(source.CreateFile());
    auto summary = std::make_unique<FTypeExperienceSummary>(0, "Discus", &source);
    summary->SetTotals("P1", 40, 2400, 800.0);
    ASSERT_TRUE(source.InsertSummary(std::move(summary)));
    auto linked = MakeEntry("20250701", "Discus", 1, 300, 500.0);
    // A path that is carried over as it stands. It counts as a link and, unlike a missing file
    // named in a CSV row, brings no warning.
    linked->SetFlightFile("/flights/250701.fli");
    linked->SetNotes("Diamond goal, \"at last\"");
    ASSERT_TRUE(source.InsertEntry(std::move(linked)));
    ASSERT_TRUE(source.InsertEntry(MakeEntry("20250702", "Discus", 2, 30, 0.0)));
  }
  // Has the same date as one of the source's entries, to show how equal dates are ordered.
  ASSERT_TRUE(logbook_->InsertEntry(MakeEntry("20250701", "LS4", 1, 60, 0.0)));
  EXPECT_EQ(Merge(dir_.File("source.lbk")), (std::vector<std::string>{"1", "0", "0", "2", "1", "0", "0"}));
  const std::vector<Stored> expected = {
      Summary("Discus", "P1", 2, 40, 2400, 800.0), Summary("Discus", "P1", 3, 0, 0, 0.0), Summary("Discus", "P2", 2, 0, 0, 0.0),
      Entry("20250701", "LS4", "P1", 1, 60, 0.0, "", "", "A"),
      Entry("20250701", "Discus", "P1", 1, 300, 500.0, "", "", "A", "", "Diamond goal, \"at last\"", 0, "/flights/250701.fli"),
      Entry("20250702", "Discus", "P1", 2, 30, 0.0, "", "", "A")};
  // On 1 July the entry already in the target stays ahead of the merged one: a new entry goes
  // behind those of the same date.
  EXPECT_EQ(StoredRecords(), expected);
  // 40 + 1 + 1 + 2 flights, 2400 + 60 + 300 + 30 minutes and 800 + 500 km.
  EXPECT_EQ(Totals(), (std::vector<double>{44, 2790, 1300.0}));
}

// Comparing path texts would not be enough. A merge into itself would read the file it is writing
// to, so the check has to see through links and different spellings.
TEST_F(LogbookMergeTest, ALogbookIsNotMergedIntoItselfUnderAnySpelling) {
  ASSERT_TRUE(logbook_->InsertEntry(MakeEntry("20250701", "LS4")));
  std::filesystem::create_symlink(dir_.File("pilot.lbk"), dir_.File("link.lbk"));
  const std::string refusal = "Source and target logbooks are the same - merge not possible";
  // The plain path, a symbolic link to the file, and a path with a redundant dot. The three name
  // the same file.
  for (const std::string& path : {dir_.File("pilot.lbk"), dir_.File("link.lbk"), dir_.Path() + "/./pilot.lbk"}) {
    // Reset for each path, so exactly one refusal must appear each time.
    platform::testing::ResetHarness();
    AnswerWith(IDOK);
    EXPECT_EQ(Merge(path)[3], "0") << path;
    EXPECT_EQ(Boxes(), std::vector<std::string>{refusal}) << path;
  }
  EXPECT_EQ(StoredRecords().size(), 1u);
}

}  // namespace
