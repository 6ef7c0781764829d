// Boxes of string-table texts: what they log and how they show.
#include "foundation/message_boxes.h"

#include <gtest/gtest.h>

#include "messages/message_box.h"
#include "messages/test_run.h"

TEST(MessageBoxes, WarningsAreLoggedInformationIsNot) {
  messages_testing::LoggedRun logged;
  ShowInformationBox(9961, 0);
  ShowArgumentMessage(10339, {"Import"}, 77);
  EXPECT_EQ(logged.LogLines(), (std::vector<std::string>{"start"}));
  EXPECT_EQ(ShowFormattedMessage1(10339, "Flights", 0), 0);
  ShowFormattedMessage2(10339, "Tasks", "unused", 5);

  const auto boxes = logged.app->Boxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].text, "Day is outside the valid range.");
  EXPECT_EQ(boxes[0].type, MB_ICONINFORMATION | MB_OK);
  EXPECT_EQ(boxes[0].helpId, 9961u);  // the string id when no help id is given
  EXPECT_EQ(boxes[1].text, "End of Import");
  EXPECT_EQ(boxes[1].helpId, 77u);
  EXPECT_EQ(boxes[2].text, "End of Flights");
  EXPECT_EQ(boxes[2].type, MB_ICONEXCLAMATION | MB_OK);
  EXPECT_EQ(boxes[3].helpId, 5u);
  EXPECT_EQ(logged.LogLines(), (std::vector<std::string>{"start", "", "End of Flights", "", "End of Tasks"}));
}

// A box nobody can answer takes the answer that goes on safely.
TEST(MessageBoxes, WithoutARunTheSafeAnswerIsTaken) {
  struct Case {
    UINT type;
    int answer;
  };
  const Case cases[] = {{MB_OK, IDOK},           {MB_YESNO, IDNO},          {MB_OKCANCEL, IDCANCEL},
                        {MB_YESNOCANCEL, IDCANCEL}, {MB_RETRYCANCEL, IDCANCEL}, {MB_ABORTRETRYIGNORE, IDOK}};
  for (const Case& c : cases) {
    bool ran = false;
    EXPECT_EQ(AskBox("Go on?", c.type | MB_ICONQUESTION, 0, [&](int) { ran = true; }), c.answer) << c.type;
    EXPECT_FALSE(ran);
  }
  EXPECT_EQ(ShowStringMessage(10339, 0), 0);
}
