/*
 * Checks which characters StrGetKmlString keeps, replaces or drops, and how it stops at a NUL.
 */
#include "messages/str_kml.h"

#include <string>

#include <gtest/gtest.h>

#include "messages/test_run.h"

TEST(StrKml, ControlsAndBareAmpersandsAreReplaced) {
  // The literal is split because 'b' would otherwise be read as a further hex digit of the escape.
  EXPECT_EQ(StrGetKmlString("a\x01\x02" "b\x1F", ' '), "a  b ");
  EXPECT_EQ(StrGetKmlString("a\x01\x02" "b", '\0'), "ab");
  EXPECT_EQ(StrGetKmlString("tab\there\r\nline", ' '), "tab\there\r\nline");
  EXPECT_EQ(StrGetKmlString("<b>Task</b>", ' '), "<b>Task</b>");  // the writers' markup
  EXPECT_EQ(StrGetKmlString("Fish & Chips", ' '), "Fish   Chips");
  // One entity lacks its semicolon, the other its digits. Just the ampersand is replaced in each.
  EXPECT_EQ(StrGetKmlString("&ampx &#;", '_'), "_ampx _#;");
}

TEST(StrKml, EscapedDataAndAccentedLettersPass) {
  const char* kept[] = {
      "Fish &amp; Chips &lt;LOW&gt; &quot;A&quot; &apos;B&apos;",
      "Z\xC3\xBCrich &#233; &#xE9; &#XE9;",
      "Col de la Fa\xC3\xA7" "ade \xE2\x82\xAC",
  };
  for (const char* text : kept) EXPECT_EQ(StrGetKmlString(text, ' '), text);
  // A byte of no UTF-8 sequence (a Windows-1252 letter that slipped through) is replaced.
  EXPECT_EQ(StrGetKmlString("Z\xFCrich \xC3", '?'), "Z?rich ?");
}

TEST(StrKml, ANulEndsTheTextWithALogicError) {
  messages_testing::LoggedRun logged;
  // The explicit length carries the NUL into the text. The control character before it is still
  // replaced, "cd" behind it is lost.
  EXPECT_EQ(StrGetKmlString(CString(std::string("ab\x01\0cd", 6)), ' '), "ab ");
  ASSERT_EQ(logged.app->Boxes().size(), 1u);
  EXPECT_NE(logged.app->Boxes()[0].text.find("Str:GetKMLStr:E001"), std::string::npos);
}
