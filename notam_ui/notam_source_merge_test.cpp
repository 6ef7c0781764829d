// Bulletins merged as the chart's NOTAMs: the pilot's marks in the status and archive files
// brought up to date by the bulletin's date, the views told and the summary shown.
#include "messages/update_hints.h"
#include "notam/notam_marks.h"
#include "notam_ui/notam_source_merge.h"

#include <algorithm>

#include "airspace/airspace_definition_sets.h"
#include "graphics/test_application.h"
#include "notam_ui/notam_download.h"
#include "notam_ui/notam_source_test_support.h"
#include "platform/testing/file_dialog_script.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// Runs real merges on the fixture's chart and checks their traces: the mark files, the airspace
// flags, the view hints, the log and the summary rows.
class NotamSourceMergeTest : public NotamSourceTest {
 protected:
  int Merge(const std::string& path) {
    // The summary is modal, so its reader must be armed before the merge starts. A merge that
    // returns 0 shows no summary, which is why the failing cases call MergeNotamSource directly.
    ReadNextSummary();
    return MergeNotamSource(&Airspace(), path.c_str(), BoxReportSink(), StatusBarProgress());
  }
  // Lets a test compare the lines of a mark file without depending on the order in which they were
  // saved.
  static Lines Sorted(Lines lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
  }
};

TEST_F(NotamSourceMergeTest, AnEmptyPathAsksForTheBulletinFromTheLastOne) {
  platform::testing::CancelNextFileDialog();
  EXPECT_EQ(MergeNotamSource(&Airspace(), CString(), BoxReportSink(), StatusBarProgress()), 0);
  ASSERT_EQ(platform::testing::ShownFileDialogs().size(), 1u);
  EXPECT_EQ(platform::testing::ShownFileDialogs().back().title, "Select NOTAM Source File");
  // A cancelled prompt returns before the setting is written, so it stays empty.
  EXPECT_EQ(Setting("NOTAMSource"), "");

  const std::string path = Bulletin(NotamLines({"A0001/16"}));
  platform::testing::ChooseFiles({path});
  ReadNextSummary();
  EXPECT_EQ(MergeNotamSource(&Airspace(), CString(), BoxReportSink(), StatusBarProgress()), 1);
  EXPECT_EQ(Setting("NOTAMSource"), path);
  EXPECT_EQ(NotamNames(), Lines{"A0001/16"});

  // Reload is the merge of a file asked for.
  platform::testing::CancelNextFileDialog();
  ReloadNotams(&Airspace());
  // Three prompts so far: the cancelled one, the one that chose the bulletin, and the reload's.
  // The last must start at the bulletin just merged.
  EXPECT_EQ(platform::testing::ShownFileDialogs().size(), 3u);
  const platform::FileDialogRequest request = platform::testing::ShownFileDialogs().back();
  EXPECT_EQ(std::filesystem::path(request.folder + "/" + request.fileName).lexically_normal(), std::filesystem::path(path));
  // A null airspace is turned away before the path is looked at, so the valid path neither merges
  // nor prompts.
  EXPECT_EQ(MergeNotamSource(nullptr, path.c_str(), BoxReportSink(), StatusBarProgress()), 0);
}

TEST_F(NotamSourceMergeTest, TheFirstMergeMarksEveryNotamNewAndEndsWithTheSummary) {
  // Drops hints left from the setup, so the last one checked below comes from this merge.
  view.hints.clear();
  const std::string path = Bulletin(NotamLines({"A0001/16", "A0002/16"}));
  EXPECT_EQ(Merge(path), 1);
  EXPECT_EQ(Sorted(FileBody("notam status.txt")), (Lines{"A0001/16,N", "A0002/16,N"}));
  EXPECT_EQ(Sorted(FileBody("notam archive.txt")), (Lines{"A0001/16,N", "A0002/16,N"}));
  for (const char* file : {"notam status.txt", "notam archive.txt"})
    EXPECT_NE(AuditLine(file).find("29/05/2016"), std::string::npos) << AuditLine(file);
  // The status file did not exist before, so there is no earlier date that could make this
  // bulletin an old one.
  EXPECT_FALSE(Airspace().GetNotamFlags() & FAirspace::kNotamOldBulletin);
  EXPECT_EQ(HeadingTexts(),
            (Lines{"Narrative Bulletin EGTT", "PIB includes NOTAM", "PERIOD: 16/05/29 TO 16/05/30"}));

  // The merge's own notice (code 2) comes last, after the views were told of the removal.
  ASSERT_FALSE(view.hints.empty());
  EXPECT_EQ(view.hints.back(), (std::pair<LPARAM, uintptr_t>{kHintNotamNotice, 2}));

  ASSERT_TRUE(summaryShown);
  EXPECT_NE(std::find(summaryRows.begin(), summaryRows.end(), "total NOTAMs\t2"), summaryRows.end())
      << ::testing::PrintToString(summaryRows);
  for (const std::string& row : summaryRows) {
    // rfind with position 0 can match only at the start of the row, so a result of 0 means the row
    // begins with that name. A renamed warnings row passes, because another word comes before
    // "warnings".
    EXPECT_NE(row.rfind("inserted\t", 0), 0u);
    EXPECT_NE(row.rfind("replaced\t", 0), 0u);
    EXPECT_NE(row.rfind("warnings\t", 0), 0u);
  }
  // The log is written before the counts are trimmed for the dialog, and it also records the
  // completed merge with the bulletin's path.
  const std::string log = ReadWhole(programFolder.File("log.txt"));
  EXPECT_NE(log.find("////  Notam counts\r\n----  Total Notams: 2"), std::string::npos) << log;
  EXPECT_NE(log.find("Completed 'NOTAM merge' from file '" + path + "'"), std::string::npos);
}

TEST_F(NotamSourceMergeTest, AnotherBulletinOfTheSameDayAddsOnlyNewNames) {
  ASSERT_EQ(Merge(Bulletin(NotamLines({"A0001/16", "A0002/16"}))), 1);
  Airspace().MarkNotamViewed(static_cast<FNotamEntity*>(Airspace().FindNotam("A0001/16")));
  // Viewing adds V and leaves N in place, so the line goes from "N" to "NV".
  ASSERT_EQ(Line(Status(), "A0001/16"), "A0001/16,NV");

  // 60000 ms later is 14:31 on the same day, so no day has passed: A0001/16 keeps NV, A0002/16
  // keeps its line although the bulletin dropped it, and only A0003/16 is added.
  ASSERT_EQ(Merge(Bulletin(NotamLines({"A0001/16", "A0003/16"}), kNow + 60000)), 1);
  EXPECT_FALSE(Airspace().GetNotamFlags() & FAirspace::kNotamOldBulletin);
  EXPECT_EQ(Sorted(FileBody("notam status.txt")), (Lines{"A0001/16,NV", "A0002/16,N", "A0003/16,N"}));
  EXPECT_EQ(Sorted(FileBody("notam archive.txt")), (Lines{"A0001/16,NV", "A0002/16,N", "A0003/16,N"}));
}

TEST_F(NotamSourceMergeTest, AnOlderBulletinAddsNoLineAndItsMarksGoToTheArchiveToo) {
  ASSERT_EQ(Merge(Bulletin(NotamLines({"A0001/16"}))), 1);
  // Three days before 29 May is 26 May, earlier than the date the status file already carries. The
  // merge still succeeds, but the old bulletin flag is set and A0005/16 gets no status line.
  ASSERT_EQ(Merge(Bulletin(NotamLines({"A0001/16", "A0005/16"}), kNow - 3 * kDay)), 1);
  EXPECT_TRUE(Airspace().GetNotamFlags() & FAirspace::kNotamOldBulletin);
  EXPECT_EQ(FileBody("notam status.txt"), Lines{"A0001/16,N"});

  auto* old = static_cast<FNotamEntity*>(Airspace().FindNotam("A0005/16"));
  ASSERT_NE(old, nullptr);
  // While the old bulletin is loaded, marking returns false and the status file stays untouched.
  // The archive line ends as H alone, so hiding is recorded there and viewing leaves no V.
  EXPECT_FALSE(Airspace().MarkNotamViewed(old));
  Airspace().SetNotamHidden(old, FALSE);
  EXPECT_EQ(FileBody("notam status.txt"), Lines{"A0001/16,N"});
  EXPECT_EQ(Sorted(FileBody("notam archive.txt")), (Lines{"A0001/16,N", "A0005/16,H"}));

  // A later bulletin that lists it takes its line, H kept, from the archive.
  ASSERT_EQ(Merge(Bulletin(NotamLines({"A0005/16"}), kNow + 60000)), 1);
  EXPECT_FALSE(Airspace().GetNotamFlags() & FAirspace::kNotamOldBulletin);
  // The line is H and not N: a name that is new to the status file but known to the archive keeps
  // its archived marks.
  EXPECT_EQ(Line(Status(), "A0005/16"), "A0005/16,H");
  EXPECT_TRUE(Airspace().FindNotam("A0005/16")->IsHidden()) << "the filter read the mark";
}

TEST_F(NotamSourceMergeTest, ALaterBulletinTakesNewFromViewedNotams) {
  // The audit line dates these marks 27 May, two days before the bulletin. N is then taken from
  // lines that also hold V: "NV" becomes "V" and "NVP,x" becomes "VP,x", while the unviewed "N" of
  // A0002/16 stays.
  std::ofstream(RefdataFile("notam status.txt"), std::ios::binary)
      << "<audit timestamp=\"09:00:00 27/05/2016\" />\r\nA0001/16,NV\r\nA0002/16,N\r\nA0003/16,NVP,x\r\n";
  ASSERT_EQ(Merge(Bulletin(NotamLines({"A0001/16", "A0004/16"}))), 1);
  EXPECT_FALSE(Airspace().GetNotamFlags() & FAirspace::kNotamOldBulletin);
  // Lines are never removed, whether the bulletin still lists them or not.
  EXPECT_EQ(Sorted(FileBody("notam status.txt")), (Lines{"A0001/16,V", "A0002/16,N", "A0003/16,VP,x", "A0004/16,N"}));
  // The test writes no archive file of its own, yet the archive ends with the same four lines, so
  // the status marks are carried over to it.
  EXPECT_EQ(Sorted(FileBody("notam archive.txt")), (Lines{"A0001/16,V", "A0002/16,N", "A0003/16,VP,x", "A0004/16,N"}));
}

TEST_F(NotamSourceMergeTest, GeneratedNamesAreNewInEveryBulletinWhileNumberedOnesKeepTheirMarks) {
  // The blank name makes a NOTAM without a number, which the merge has to name itself.
  const std::string path = Bulletin(NotamLines({"A0001/16", "", "A0002/16"}));
  ASSERT_EQ(Merge(path), 1);
  const std::vector<std::string> names = NotamNames();
  ASSERT_NE(std::find(names.begin(), names.end(), "UNK0001"), names.end()) << ::testing::PrintToString(names);
  EXPECT_EQ(Line(Status(), "UNK0001"), "UNK0001,N");
  Airspace().MarkNotamViewed(static_cast<FNotamEntity*>(Airspace().FindNotam("UNK0001")));
  Airspace().MarkNotamViewed(static_cast<FNotamEntity*>(Airspace().FindNotam("A0001/16")));
  ASSERT_EQ(Line(Status(), "UNK0001"), "UNK0001,NV");

  // The same file again, so its date is unchanged. UNK0001 still falls back from NV to N, while
  // A0001/16 keeps NV: a generated name does not identify the same NOTAM from one merge to the
  // next.
  ASSERT_EQ(Merge(path), 1);
  EXPECT_EQ(Line(Status(), "UNK0001"), "UNK0001,N");
  EXPECT_EQ(Line(Archive(), "UNK0001"), "UNK0001,N");
  EXPECT_EQ(Line(Status(), "A0001/16"), "A0001/16,NV");

  EXPECT_TRUE(IsGeneratedNotamName("UNK0001"));
  // A generated name is capital UNK and exactly four digits. The refused names have three digits,
  // five digits, small letters, a letter among the digits, and a real number.
  for (const char* name : {"UNK001", "UNK00012", "unk0001", "UNK00A1", "A0001/16"}) EXPECT_FALSE(IsGeneratedNotamName(name)) << name;
}

TEST_F(NotamSourceMergeTest, ABulletinWithoutNotamsChangesNothing) {
  ASSERT_EQ(Merge(Bulletin(NotamLines({"A0001/16"}))), 1);
  const Lines status = FileBody("notam status.txt");
  // Queues an OK so that a message box raised by the refused bulletin does not hold up the test.
  platform::testing::AnswerMessageBoxes({IDOK});
  EXPECT_EQ(MergeNotamSource(&Airspace(), Bulletin({"<html>Service unavailable</html>"}).c_str(), BoxReportSink(),
                             StatusBarProgress()),
            0);
  EXPECT_EQ(NotamNames(), Lines{"A0001/16"});
  EXPECT_EQ(FileBody("notam status.txt"), status);
  // A path that is given but missing fails with 0 and does not fall back to the prompt.
  EXPECT_EQ(
      MergeNotamSource(&Airspace(), programFolder.File("missing.txt").c_str(), BoxReportSink(), StatusBarProgress()),
      0);
}

}  // namespace
