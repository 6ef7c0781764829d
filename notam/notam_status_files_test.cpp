// The pilot's NOTAM marks: viewed, hidden and protected, kept in the chart's status file and,
// for an old bulletin, in its archive file, each saved at once.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "notam/notam_test_support.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "platform/core/clock.h"

namespace {

// Each test begins with the chart Zulu current, so GetNotamRefdataFolder() is not empty; with an
// empty one SaveMap writes nothing and the checks of the files would have nothing to read.
class NotamStatusFilesTest : public NotamAirspaceTest {
 protected:
  void SetUp() override {
    NotamAirspaceTest::SetUp();
    UseChart();
  }
  std::string Line(FDefinitionMap& map, const char* name) const { return map.GetValue(name).GetString(); }
  FDefinitionMap& Status() { return Airspace().GetNotamStatusMap(); }
  FDefinitionMap& Archive() { return Airspace().GetNotamArchiveMap(); }
  // The status file's lines after its audit line.
  std::string StatusFileBody() const {
    // The file is read in binary, so its \r\n endings stay in the text compared. The audit line
    // carries the time of saving, so it is cut off at the first newline; a missing file, like one
    // without a newline, gives an empty body.
    const std::string text = ReadWhole(RefdataFile("notam status.txt"));
    const size_t end = text.find('\n');
    return end == std::string::npos ? std::string() : text.substr(end + 1);
  }
};

TEST_F(NotamStatusFilesTest, ViewingAddsVOnceAndTellsWhetherTheNotamWasNew) {
  FNotamEntity* fresh = AddNotam("A0001/26");
  FNotamEntity* unlisted = AddNotam("A0002/26");
  // The third field is there to show that SetLetters carries the fields from index 2 on into the
  // new line.
  Status().Set("A0001/26", "A0001/26,N,kept", FALSE);

  EXPECT_TRUE(Airspace().MarkNotamViewed(fresh));
  EXPECT_EQ(Line(Status(), "A0001/26"), "A0001/26,NV,kept");
  // Viewing does not remove N, so a second call still answers TRUE; V is found already and nothing
  // is added or saved.
  EXPECT_TRUE(Airspace().MarkNotamViewed(fresh));
  EXPECT_EQ(Line(Status(), "A0001/26"), "A0001/26,NV,kept");
  // No line means no letters: without N the answer is FALSE, yet V is recorded and a line is made
  // for it.
  EXPECT_FALSE(Airspace().MarkNotamViewed(unlisted));
  EXPECT_EQ(Line(Status(), "A0002/26"), "A0002/26,V");
  EXPECT_FALSE(Airspace().MarkNotamViewed(nullptr));

  const std::string head = ReadWhole(RefdataFile("notam status.txt"));
  EXPECT_EQ(head.rfind("<audit timestamp=\"", 0), 0u) << head;
  EXPECT_EQ(StatusFileBody(), "A0001/26,NV,kept\r\nA0002/26,V\r\n");
  FDefinitionMap reloaded;
  ASSERT_TRUE(reloaded.Load(GetNotamStatusPath(), TRUE));
  EXPECT_EQ(Line(reloaded, "A0002/26"), "A0002/26,V");
  EXPECT_TRUE(reloaded.GetDate().IsDefined());

  // An old bulletin marks nothing viewed.
  Airspace().SetNotamFlags(FAirspace::kNotamOldBulletin);
  FNotamEntity* later = AddNotam("A0003/26");
  EXPECT_FALSE(Airspace().MarkNotamViewed(later));
  EXPECT_FALSE(Status().HasKey("A0003/26"));
}

TEST_F(NotamStatusFilesTest, HidingAndProtectingAreRecordedAndAnnounced) {
  // The window must stand before the marks are made: PostMarksNotice posts nothing without a main
  // window.
  platform::testing::MainWindowStandIn main;
  FNotamEntity* notam = AddNotam("A0004/26");
  Status().Set("A0004/26", "A0004/26,NV", FALSE);
  // Reason 3 is a filter's, "outside task area", so the pilot's own reason makes two.
  notam->Hide(3);

  // The second argument is show, so FALSE hides. ChangeLetter removes H before appending it, which
  // keeps a repeated hide to one letter.
  Airspace().SetNotamHidden(notam, FALSE);
  Airspace().SetNotamHidden(notam, FALSE);
  EXPECT_EQ(Line(Status(), "A0004/26"), "A0004/26,NVH");  // hidden twice: one H
  EXPECT_TRUE(notam->IsHidden());
  EXPECT_EQ(notam->GetHideReasons().GetCount(), 2);

  Airspace().SetNotamProtected(notam, TRUE);
  EXPECT_FALSE(notam->IsHidden());
  EXPECT_EQ(Line(Status(), "A0004/26"), "A0004/26,NVHP");
  Airspace().SetNotamHidden(notam, TRUE);
  Airspace().SetNotamProtected(notam, FALSE);
  EXPECT_EQ(Line(Status(), "A0004/26"), "A0004/26,NV");
  EXPECT_EQ(notam->GetHideReasons().GetCount(), 1);  // the filter's own reason stays,
  EXPECT_FALSE(notam->IsHidden());                    // but the pilot has shown it
  EXPECT_EQ(StatusFileBody(), "A0004/26,NV\r\n");
  EXPECT_FALSE(std::filesystem::exists(RefdataFile("notam archive.txt")));

  // PostMessage only queues, so the queue is run before the notices are counted.
  platform::testing::ProcessPendingMessages();
  int notices = 0;
  for (const auto& message : main.Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT)) {
    if (message.wParam != static_cast<WPARAM>(kHintNotamNotice)) continue;
    EXPECT_EQ(message.lParam, 1);
    ++notices;
  }
  // Two hides, one protect, one show and one unprotect post one notice each, even the second hide,
  // which changed no letter.
  EXPECT_EQ(notices, 5);
}

TEST_F(NotamStatusFilesTest, AnOldBulletinsMarksGoToTheArchiveToo) {
  Airspace().SetNotamFlags(FAirspace::kNotamOldBulletin);
  FNotamEntity* listed = AddNotam("A0005/26");
  FNotamEntity* unlisted = AddNotam("A0006/26");
  Status().Set("A0005/26", "A0005/26,V", FALSE);

  // The listed NOTAM is marked in both maps, the unlisted one in the archive alone. The archive
  // had no line for either, so the first gets H there without the V of its status line.
  Airspace().SetNotamHidden(listed, FALSE);
  Airspace().SetNotamProtected(unlisted, TRUE);
  EXPECT_EQ(Line(Status(), "A0005/26"), "A0005/26,VH");
  EXPECT_FALSE(Status().HasKey("A0006/26"));
  EXPECT_EQ(Line(Archive(), "A0005/26"), "A0005/26,H");
  EXPECT_EQ(Line(Archive(), "A0006/26"), "A0006/26,P");
  EXPECT_TRUE(unlisted->IsProtected());

  FDefinitionMap archive;
  ASSERT_TRUE(archive.Load(GetNotamArchivePath(), TRUE));
  EXPECT_EQ(Line(archive, "A0006/26"), "A0006/26,P");
  // Null returns before any mark is recorded.
  Airspace().SetNotamHidden(nullptr, FALSE);
  Airspace().SetNotamProtected(nullptr, TRUE);
}

TEST_F(NotamStatusFilesTest, TheFilesAreWrittenWholeWithTheirAuditLineAndAFailedWriteGoesOn) {
  std::tm when{};
  // tm_year counts from 1900 and tm_mon from 0: 116 and 4 give May 2016.
  when.tm_year = 116;
  when.tm_mon = 4;
  when.tm_mday = 29;
  when.tm_hour = 14;
  when.tm_min = 30;
  platform::SetFixedTimeZone(0);
  platform::SetFixedClock(platform::SecondsFromUtc(when) * 1000);
  FNotamEntity* notam = AddNotam("A0007/26");
  Status().Set("A0007/26", "A0007/26,N", FALSE);
  EXPECT_TRUE(Airspace().MarkNotamViewed(notam));
  EXPECT_EQ(ReadWhole(RefdataFile("notam status.txt")), "<audit timestamp=\"14:30:00 29/05/2016\" />\r\nA0007/26,NV\r\n");
  FDefinitionMap loaded;
  ASSERT_TRUE(loaded.Load(GetNotamStatusPath(), TRUE));
  EXPECT_EQ(loaded.GetDate().GetDigits(), "20160529");
  // The bulletin here is not an old one, so no archive file was written: Load answers FALSE and
  // leaves the map empty and undated.
  FDefinitionMap missing;
  EXPECT_FALSE(missing.Load(GetNotamArchivePath(), TRUE));
  EXPECT_TRUE(missing.IsEmpty());
  EXPECT_FALSE(missing.GetDate().IsDefined());

  // The status file cannot be replaced (a folder stands at its name): the mark is made, the
  // view told, and the folder left as it was.
  std::filesystem::remove(RefdataFile("notam status.txt"));
  std::filesystem::create_directories(RefdataFile("notam status.txt"));
  platform::testing::MainWindowStandIn main;
  Airspace().SetNotamHidden(notam, FALSE);
  EXPECT_TRUE(notam->IsHidden());
  EXPECT_EQ(Line(Status(), "A0007/26"), "A0007/26,NVH");
  EXPECT_TRUE(std::filesystem::is_directory(RefdataFile("notam status.txt")));
  platform::testing::ProcessPendingMessages();
  // RecordMark posts its notice after SaveMap, whatever became of the saving.
  EXPECT_EQ(main.Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT).size(), 1u);
  TakeBoxes();
  platform::ResetClock();
}

}  // namespace
