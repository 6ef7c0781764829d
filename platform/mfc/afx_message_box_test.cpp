/*
 * Checks the placeholder filling, and the text, icon and help id that reach the message box.
 */
#include "platform/mfc/afx_message_box.h"

#include <gtest/gtest.h>

#include "platform/mfc/afx_format_string.h"
#include "platform/testing/modal_script.h"

namespace {

TEST(AfxFormatString, FillsPlaceholdersInOnePass) {
  struct Case {
    const char* text;
    const char* result;
  };
  const Case cases[] = {
      {"a %1 b %1", "a x b x"},
      {"(%1)(%2)", "(x)(%2y)"},  // the value of %2 holds "%2" and stays as it is
      {"%3 %10 100%", "%3 x0 100%"},
      {"%", "%"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::FillPlaceholders(c.text, {"x", "%2y"}), c.result) << c.text;

  CString out("old");
  AfxFormatString1(out, 10117, "Appl:nInit:E001");
  EXPECT_EQ(out, "E0501  Logic error detected at: 'Appl:nInit:E001'");
  // out still holds the message from the call before, so the empty result shows that a missing id
  // overwrites the target.
  AfxFormatString2(out, 4000000000u, "a", "b");
  EXPECT_EQ(out, "");
}

TEST(AfxMessageBox, KeepsTheHelpId) {
  // The one scripted answer goes to the first box; the second has none and is expected to return
  // IDYES.
  platform::testing::AnswerMessageBoxes({IDOK});
  EXPECT_EQ(AfxMessageBox(10117, MB_OKCANCEL | MB_ICONEXCLAMATION), IDOK);
  EXPECT_EQ(AfxMessageBox("Plain text", MB_YESNO | MB_ICONQUESTION, 9949), IDYES);
  auto shown = platform::testing::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 2u);
  // AfxMessageBox loads the text without filling it, so "%1" is shown as written.
  EXPECT_EQ(shown[0].text, "E0501  Logic error detected at: '%1'");
  EXPECT_EQ(shown[0].helpId, 10117u);
  EXPECT_EQ(shown[0].icon, MB_ICONEXCLAMATION);
  EXPECT_EQ(shown[1].helpId, 9949u);
}

}  // namespace
