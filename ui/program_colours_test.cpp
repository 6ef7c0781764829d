/*
 * Checks against the live system colours that Apply sets the program's colours and Restore brings
 * the earlier ones back, even after Apply has run twice.
 */
#include "ui/program_colours.h"

#include <gtest/gtest.h>

#include "platform/win/system_metrics.h"

TEST(ProgramColours, DeactivationGivesTheUsersColoursBack) {
  FSkorvelanColours colours;
  const DWORD before[] = {GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_HIGHLIGHT),
                          GetSysColor(COLOR_INACTIVECAPTION)};
  EXPECT_TRUE(colours.Apply());
  EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), 0x02606030u);
  EXPECT_EQ(GetSysColor(COLOR_GRADIENTINACTIVECAPTION), 0x00808080u);
  // Index 4 is COLOR_HIGHLIGHT in the element table, the colour held in before[1].
  EXPECT_EQ(colours.GetSaved(4), before[1]);
  EXPECT_TRUE(colours.Apply());  // activated twice: the user's colours stay saved
  EXPECT_TRUE(colours.Restore());
  EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), before[0]);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), before[1]);
  EXPECT_EQ(GetSysColor(COLOR_INACTIVECAPTION), before[2]);
  // With nothing applied, Restore succeeds without setting a colour.
  EXPECT_TRUE(colours.Restore());
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), before[1]);
}
