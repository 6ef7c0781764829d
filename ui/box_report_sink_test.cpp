#include "ui/box_report_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/private_messages.h"
#include "graphics/test_application.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/modal_script.h"
#include "platform/win/command_ids.h"
#include "platform/win/message_box.h"
#include "ui/status_bar_progress.h"

namespace {

using messages_testing::LoggedApplication;
using platform::testing::AnswerMessageBoxes;
using platform::testing::MainWindowStandIn;
using platform::testing::ShownMessageBoxes;

// 9082 is "Invalid sense char in coordinates '%1'", 10173 "--  repeated %1 times  --".
TEST(BoxReportSink, ReportsShowTheBoxesAndLogLinesOfTheMessages) {
  LoggedApplication logged;
  FReportSink& sink = BoxReportSink();
  sink.Warn(9082, {"51N 1W"});
  sink.Warn(10173, {"3"}, FMessage::kPlain);
  // Four values take the sink's general branch. The text has three placeholders, so "D" appears
  // nowhere in the expected line.
  sink.Warn(9916, {"A", "B", "C", "D"}, FMessage::kPlain);
  // Logged without the "----" mark or the time that the other styles put before the text.
  sink.Warn(10173, {"4"}, kLogTextAlone);
  // The 2 asks for two blank lines, seen as the two empty entries before the last expected line.
  sink.Inform(10173, {"5"}, FMessage::kTimed, 2);
  // Leaves no log line, but its box is still shown: five reports are logged and six boxes counted.
  sink.Inform(10173, {"6"}, FMessage::kNotLogged);

  const std::vector<std::string> expected = {"start",
                                             "",
                                             "////  14:03:22 Invalid sense char in coordinates '51N 1W'",
                                             "",
                                             "----  --  repeated 3 times  --",
                                             "",
                                             "----  ////  A B log file created at C",
                                             "",
                                             "--  repeated 4 times  --",
                                             "",
                                             "",
                                             "////  14:03:22 --  repeated 5 times  --"};
  EXPECT_EQ(logged.LogLines(), expected);

  const auto boxes = ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 6u);
  EXPECT_EQ(boxes[0].text, "Invalid sense char in coordinates '51N 1W'");
  // The box's help id is the id of the message, also for the reports that are logged differently
  // or not at all.
  EXPECT_EQ(boxes[0].helpId, 9082u);
  // Boxes 0 to 3 are the four warnings, whatever their log style; the two information boxes
  // follow.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(boxes[i].icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes[i].buttons, MB_OK);
  }
  EXPECT_EQ(boxes[3].text, "--  repeated 4 times  --");
  EXPECT_EQ(boxes[3].helpId, 10173u);
  EXPECT_EQ(boxes[4].icon, MB_ICONINFORMATION);
  EXPECT_EQ(boxes[5].text, "--  repeated 6 times  --");
  EXPECT_EQ(boxes[5].helpId, 10173u);
}

TEST(BoxReportSink, ErrorReportsGoThroughTheApplicationsReporters) {
  LoggedApplication logged;
  BoxReportSink().Report({0, "S:A:E001", {"held"}, FReportSeverity::kLogicError});
  // Without arguments the detail is empty, and the expected log then has no "Error detail" line
  // for this report, unlike the one before.
  BoxReportSink().Report({0, "S:B:E001", {}, FReportSeverity::kMemoryError});
  const std::vector<std::string> expected = {"start",
                                             "",
                                             "/--/  14:03:22 E0501  Logic error detected at: 'S:A:E001'",
                                             "/--/  14:03:22 E0502  Error detail: held",
                                             "",
                                             "/--/  14:03:22 E0506  Memory error detected at: 'S:B:E001'"};
  EXPECT_EQ(logged.LogLines(), expected);
  EXPECT_EQ(logged.app->GetLogicErrors(), 1);
  EXPECT_EQ(logged.app->GetMemoryErrors(), 1);
  // One box for each report: the detail is a second log line, not a second box.
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[1].helpId, 10100u);
}

// 9916 is "////  %1 %2 log file created at %3".
TEST(BoxReportSink, QuestionsAskTheBoxAndLogTheAnswer) {
  LoggedApplication logged;
  // The answers are used up in the order of the questions, so each must suit the buttons of its
  // own box.
  AnswerMessageBoxes({IDYES, IDCANCEL, IDOK});
  FReportSink& sink = BoxReportSink();
  EXPECT_TRUE(sink.AskYesNo(9916, {"A", "B", "C"}));
  EXPECT_FALSE(sink.AskOkCancel(9916, {"D", "E", "F"}, true));  // the user's answer, not the default
  // Not logged: the third box is shown and its OK returned, yet the log below ends with the second
  // answer.
  EXPECT_TRUE(sink.Ask({9916, {"G", "H", "I"}, FQuestionButtons::kOkCancel, false, false}));

  const std::vector<std::string> expected = {"start", "", "????  ////  A B log file created at C-\"YES\"", "",
                                             "!!!!  ////  D E log file created at F-\"CANCEL\""};
  EXPECT_EQ(logged.LogLines(), expected);
  const auto boxes = ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].icon, MB_ICONQUESTION);
  EXPECT_EQ(boxes[0].buttons, MB_YESNO);
  EXPECT_EQ(boxes[1].icon, MB_ICONEXCLAMATION);
  EXPECT_EQ(boxes[1].buttons, MB_OKCANCEL);
  EXPECT_EQ(boxes[1].helpId, 9916u);
}

TEST(StatusBarProgress, SendsTheProgressMessagesToTheMainWindow) {
  FApplication app("Skorvelan");
  // Without a main window nothing is sent and nothing fails.
  StatusBarProgress().Begin(7, 1);
  StatusBarProgress().End();

  MainWindowStandIn main;
  FWorkProgress& progress = StatusBarProgress();
  progress.Begin(9001, 40);
  progress.Step(3);
  progress.Set(25);
  // Asking for cancellation sends nothing, so only four messages are expected.
  EXPECT_FALSE(progress.Cancelled());
  progress.End();

  const std::vector<platform::testing::RecordedMessage> expected = {
      {WM_PROGRESS_BEGIN, 9001, 40}, {WM_PROGRESS_STEP, 0, 3}, {WM_PROGRESS_SET, 0, 25}, {WM_PROGRESS_END, 0, 0}};
  // The two arguments bound a range of messages rather than name two of them, as the begin and set
  // messages are expected too.
  auto sent = main.Messages(WM_PROGRESS_STEP, WM_PROGRESS_END);
  // The expected records name no thread, so the recorded one is cleared before the comparison.
  for (auto& message : sent) message.thread = 0;
  EXPECT_EQ(sent, expected);
}

}  // namespace
