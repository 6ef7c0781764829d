// Boxes of string-table texts: what they log and how they show.
#include "foundation/message_boxes.h"

#include <gtest/gtest.h>

#include "messages/test_log.h"
#include "platform/testing/modal_script.h"
#include "platform/win/message_box.h"

TEST(MessageBoxes, WarningsAreLoggedInformationIsNot) {
  messages_testing::LoggedApplication logged;
  ShowInformationBox(9961, 0);
  ShowArgumentMessage(10339, {"Import"}, 77);
  // Neither of the two calls so far is a warning, so the log still holds only its first line.
  EXPECT_EQ(logged.LogLines(), (std::vector<std::string>{"start"}));
  EXPECT_EQ(ShowFormattedMessage1(10339, "Flights", 0), 0);
  // The text has one place to fill, so the second argument does not appear in the box or the log.
  ShowFormattedMessage2(10339, "Tasks", "unused", 5);

  const auto boxes = platform::testing::ShownMessageBoxes();
  // Asserted, not just expected, because the checks below index the boxes.
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].text, "Day is outside the valid range.");
  EXPECT_EQ(boxes[0].icon, MB_ICONINFORMATION);
  EXPECT_EQ(boxes[0].helpId, 9961u);  // the string id when no help id is given
  EXPECT_EQ(boxes[1].text, "End of Import");
  EXPECT_EQ(boxes[1].helpId, 77u);
  EXPECT_EQ(boxes[2].text, "End of Flights");
  EXPECT_EQ(boxes[2].icon, MB_ICONEXCLAMATION);
  EXPECT_EQ(boxes[3].helpId, 5u);
  // Each warning adds two lines, an empty one and then its text.
  EXPECT_EQ(logged.LogLines(), (std::vector<std::string>{"start", "", "End of Flights", "", "End of Tasks"}));
}
