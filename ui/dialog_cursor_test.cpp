// Walking a dialog's tab stops once round.
#include "ui/dialog_cursor.h"

#include <gtest/gtest.h>

#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"

TEST(DialogCursor, VisitsEachTabStopOnce) {
  platform::DialogTemplate t = platform::testing::TemplateFromText(
      "dialog\t904\t0\t0\t200\t100\tWS_POPUP\n"
      "control\tStatic\t1\t5\t5\t40\t10\tWS_VISIBLE\tLabel\n"
      "control\tEdit\t11\t50\t5\t40\t12\tWS_VISIBLE|WS_TABSTOP\n"
      "control\tEdit\t12\t50\t20\t40\t12\tWS_VISIBLE|WS_TABSTOP|WS_DISABLED\n"
      "control\tButton\t13\t5\t40\t40\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tOK\n"
      "control\tButton\t14\t50\t40\t40\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tCancel\n");
  CDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(&t));
  std::vector<int> ids;
  FDialogCursor cursor(&dialog);
  // The size limit ends the loop even if the walk never returns to the first id.
  do {
    ids.push_back(cursor.GetCurrentId());
  } while (cursor.Next() && ids.size() < 10);
  // Static 1 is not a tab stop and edit 12 is disabled, so the walk starts at 11 and passes over
  // 12.
  EXPECT_EQ(ids, (std::vector<int>{11, 13, 14}));
  dialog.DestroyWindow();

  // Without a dialog there is no current control, so Next stops at its guard.
  FDialogCursor none(nullptr);
  EXPECT_FALSE(none.Next());
  EXPECT_EQ(none.GetCurrentId(), 0);
}
