/*
 * Checks placeholder filling on its own, then FMessage as a whole: texts built from the string
 * table, the log lines they write and the boxes they open. The filling tests call
 * FillMessagePlaceholders directly and need no run. The FMessage tests first declare a LoggedRun,
 * and those on logging or boxes read its log and recorded boxes back. Two of them compare the
 * complete log, so a single blank line more or less fails them.
 */
#include "messages/message.h"

#include <gtest/gtest.h>

#include "foundation/string_list.h"
#include "messages/message_box.h"
#include "messages/test_run.h"

namespace {

using messages_testing::LoggedRun;

// The rows below fill these members by position, so a change of their order must be made in the
// rows too.
struct FillCase {
  const char* text;
  std::vector<CString> values;
  bool removeUnfilled;
  const char* expected;
};

TEST(MessagePlaceholders, FillsOnlyTheTemplatesOwnPlaceholders) {
  // "100% sure %1" shows that a '%' with no digit behind it is ordinary text. With removal on, "%1
  // %2 %3" and two values loses " %3" as one piece, so no trailing blank is left.
  const FillCase cases[] = {
      {"a %1 b %1", {"x"}, false, "a x b x"},
      {"%1 and %2", {"x"}, false, "x and %2"},  // a form that fills %1 only keeps %2
      {"(%1)", {""}, false, "()"},
      {"no placeholder", {"x"}, false, "no placeholder"},
      {"%1 then %2", {"50%2 off", "b"}, false, "50%2 off then b"},  // values are not filled again
      {"%1%2", {"%1"}, false, "%1%2"},
      {"100% sure %1", {"x"}, false, "100% sure x"},
      {"%12", {"a"}, false, "a2"},  // "%12" has no twelfth value: "%1" and "2"
      {"%1 %2 %3", {"a", "b"}, true, "a b"},
      {"%1%2", {"a"}, true, "a%2"},  // no blank in front: stays
      {"x %12 y", {"a", "b", "c"}, true, "x y"},
      {"%1 %2", {}, true, "%1"},
  };
  for (const FillCase& c : cases) {
    EXPECT_EQ(FillMessagePlaceholders(c.text, c.values, c.removeUnfilled), CString(c.expected)) << c.text;
  }
}

TEST(MessagePlaceholders, TenValuesKeepTheFirstAndTheTenthApart) {
  std::vector<CString> values;
  // The values are "a" for i = 1 up to "j" for i = 10, so "%10" must give "j"; read as "%1" and
  // "0" it would give "a0".
  for (int i = 1; i <= 10; ++i) values.push_back(CString(std::string(1, static_cast<char>('a' + i - 1))));
  EXPECT_EQ(FillMessagePlaceholders("%10 %1 %9", values, true), "j a i");
}

TEST(Message, ArgumentListJoinsValuesByTheThirtyPlaceholders) {
  LoggedRun logged;
  EXPECT_EQ(FMessage::WithArgumentList(9272, {"a", "b", "c"}, 0).Text, "a b c");
  EXPECT_EQ(FMessage::WithArgumentList(9272, {}, 1).Text, "%1");  // no blank in front of it
  FStringList list;
  list.Append("x");
  list.Append("");
  list.Append("z ");
  // An empty value still fills its placeholder, so the blanks on both sides of it stay and two
  // stand between x and z. trimRight takes off only the blank that ends the last value.
  EXPECT_EQ(FMessage::WithArgumentList(9272, &list, 1).Text, "x  z");
  EXPECT_EQ(FMessage::WithArgumentList(9272, &list, 0).Text, "x  z ");
}

TEST(Message, ConstructionFormsFillTheirPlaceholders) {
  LoggedRun logged;
  EXPECT_EQ(FMessage::WithArgument(10117, "X:Y:E001").Text, "E0501  Logic error detected at: 'X:Y:E001'");
  EXPECT_EQ(FMessage::WithArgument(10117, "X:Y:E001").Id, 10117u);
  EXPECT_EQ(FMessage::WithNumber(10173, 100).Text, "--  repeated 100 times  --");
  // The value has no blank at its end, so the one expected after "bad" belongs to the table's text
  // and must be kept.
  EXPECT_EQ(FMessage::WithNumberAndText(9986, -3, "bad").Text, "Error (line -3) - bad ");
  EXPECT_EQ(FMessage::WithTextAndNumber(22001, "p", 7).Text, "E0021  Unable to open log file 'p' for writing '7'");
  // 4000000000 is above the largest int, 2147483647; formatted as signed it would come out as
  // -294967296.
  EXPECT_EQ(FMessage::WithDwordAndText(9995, 4000000000u, "w").Text, "Warning (line 4000000000) - w");
  EXPECT_EQ(FMessage::WithThreeArguments(9916, "A", "B", "C").Text, "////  A B log file created at C");
  EXPECT_EQ(FMessage::WithArgument(9357, "x", 0).Text, "Item list: x");
  // Capitalising makes the first character of the result upper case.
  EXPECT_EQ(FMessage::WithArgument(10027, "", 1).Text, "Ok");
  EXPECT_EQ(FMessage::WithArgument(10274, "", 1).Text, "No");
}

TEST(Message, AnIdWithoutTextLogsTheIdAndGivesAnEmptyText) {
  LoggedRun logged;
  FMessage message = FMessage::WithArgument(1, "x");
  EXPECT_EQ(message.Text, "");
  EXPECT_EQ(message.Id, 1u);
  EXPECT_EQ(logged.LogLines().back(), "E0003  Unable to load string: 1");

  // The count is taken after the failed load above has logged its own line, so only a line from
  // FromId could change it.
  std::size_t lines = logged.LogLines().size();
  EXPECT_EQ(FMessage::FromId(2).Text, "");
  EXPECT_EQ(logged.LogLines().size(), lines);  // FromId loads without the missing-text line
}

TEST(Message, ShowOperationsLogTheirStyleThenShowTheBox) {
  LoggedRun logged;
  const FMessage message(CString("I0100  Done"), 4242);
  message.ShowWarning(FMessage::kTimed);
  message.ShowWarning(FMessage::kError);
  message.ShowWarning(FMessage::kPlain);
  message.ShowInformation(FMessage::kTimed, 2);

  // "start" is already in the log before the first message. Each warning puts one empty line
  // before its own line, and the information box puts two, as its blankLines argument asks. The
  // plain style carries no time.
  const std::vector<std::string> expected = {"start", "", "////  14:03:22 I0100  Done", "", "/--/  14:03:22 I0100  Done",
                                             "", "----  I0100  Done",          "", "",
                                             "////  14:03:22 I0100  Done"};
  EXPECT_EQ(logged.LogLines(), expected);

  auto boxes = logged.app->Boxes();
  ASSERT_EQ(boxes.size(), 4u);
  // Only the three warnings share this icon; the fourth box is the information box, checked after
  // the loop.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(boxes[i].text, "I0100  Done");
    EXPECT_EQ(boxes[i].type, MB_ICONEXCLAMATION | MB_OK);
    EXPECT_EQ(boxes[i].helpId, 4242u);
  }
  EXPECT_EQ(boxes[3].type, MB_ICONINFORMATION | MB_OK);
}

TEST(Message, InformationWithoutLoggingShowsTheBoxOnly) {
  LoggedRun logged;
  const std::string before = logged.LogBytes();
  FMessage(CString("I0001  x"), 7).ShowInformation(FMessage::kNotLogged, 2);
  // Comparing the bytes shows that the two requested blank lines are dropped as well, not just the
  // text line.
  EXPECT_EQ(logged.LogBytes(), before);
  EXPECT_EQ(logged.app->Boxes().size(), 1u);
}

TEST(Message, QuestionsLogTheirAnswerAfterTheBox) {
  LoggedRun logged;
  const FMessage question(CString("Q0001  Go on?"), 11);
  // The answers are used up in the order of the boxes: IDNO and IDYES go to the two yes/no
  // questions, IDCANCEL and IDOK to the two OK/Cancel ones.
  logged.app->AnswerBoxes({IDNO, IDYES, IDCANCEL, IDOK});
  EXPECT_FALSE(question.AskYesNo(1));
  EXPECT_TRUE(question.AskYesNo(1));
  EXPECT_FALSE(question.AskOkCancel(1));
  EXPECT_TRUE(question.AskOkCancel(0));

  // Three entries for four questions: the last was asked with log 0, yet its box is still counted
  // below.
  const std::vector<std::string> expected = {"start", "", "????  Q0001  Go on?-\"NO\"", "", "????  Q0001  Go on?-\"YES\"",
                                             "", "!!!!  Q0001  Go on?-\"CANCEL\""};
  EXPECT_EQ(logged.LogLines(), expected);

  auto boxes = logged.app->Boxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].type, MB_ICONQUESTION | MB_YESNO);
  EXPECT_EQ(boxes[2].type, MB_ICONEXCLAMATION | MB_OKCANCEL);
  EXPECT_EQ(boxes[2].helpId, 11u);
}

// Nobody answers a run without windows: the safe answer is taken, and it is logged as a
// user's would be.
TEST(Message, UnansweredQuestionsTakeTheSafeAnswer) {
  LoggedRun logged;
  const FMessage question(CString("Q0002  Replace?"), 12);
  // No answers were queued with AnswerBoxes, so each result must come from the button set: IDNO
  // for yes/no, IDCANCEL for OK/Cancel, both of which read as false here.
  EXPECT_FALSE(question.AskYesNo(1));
  EXPECT_FALSE(question.AskOkCancel(1));
  EXPECT_EQ(logged.LogLines().back(), "!!!!  Q0002  Replace?-\"CANCEL\"");
  const auto boxes = logged.app->Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].answer, IDNO);
  EXPECT_EQ(boxes[1].answer, IDCANCEL);
}

}  // namespace
