/*
 * Feeds tab-separated template text to the parser and compares the dialogs, controls and problem
 * messages that come out. Parsing carries state from line to line: a font line belongs to the
 * dialog above it, and an exstyle line to the control directly above it, so the inputs depend on
 * line order. Refused lines are reported with their line number while the rest is still read. The
 * last tests turn to the templates compiled into the program, looked up by id, where a
 * process-wide switch decides which of two templates sharing an id is found.
 */
#include "platform/win/dialog_template.h"

#include <gtest/gtest.h>

#include "platform/win/control_styles.h"
#include "platform/win/window_messages.h"

namespace {

using platform::ParseDialogTemplates;

// The input mixes the forms the reader has to accept: a byte order mark, a # line, a blank line,
// one CRLF ending, spaces around the bars of a style, styles by name and in hex, and negative
// numbers.
TEST(DialogTemplate, ReadsDialogsFontsControlsAndExtendedStylesInOrder) {
  std::vector<std::string> problems;
  auto templates = ParseDialogTemplates(
      "\xEF\xBB\xBF# two dialogs\n"
      "dialog\t10045\t0\t0\t186\t95\tWS_POPUP | WS_CAPTION|DS_MODALFRAME\tUnits Definitions\r\n"
      "font\t8\tMS Sans Serif\n"
      "\n"
      "control\tStatic\t10080\t7\t7\t172\t8\tWS_CHILD\tHeight,(feet,ft,3.2808),(metres,m,1.0)\n"
      "control\tStatic\t10084\t7\t17\t172\t8\tWS_CHILD|0x80\tHeading,(\xC2\xB0,\xC2\xB0,1.0)\n"
      "control\tEdit\t291\t7\t27\t50\t12\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|ES_READONLY\n"
      "exstyle\tWS_EX_CLIENTEDGE\n"
      "control\tButton\t-1\t7\t40\t50\t14\t0x50010001\ttab\\there\\nand\\\\\n"
      "dialog\t7\t-3\t4\t10\t10\t0\n",
      &problems);
  // The streamed front() is evaluated when the check fails, and then the list has an entry, so an
  // empty list is not read here.
  EXPECT_TRUE(problems.empty()) << problems.front();
  // ASSERT stops the test here, since the lines below index both templates.
  ASSERT_EQ(templates.size(), 2u);

  const platform::DialogTemplate& t = templates[0];
  EXPECT_EQ(t.id, 10045);
  EXPECT_EQ(t.x, 0);
  EXPECT_EQ(t.cx, 186);
  EXPECT_EQ(t.cy, 95);
  EXPECT_EQ(t.style, WS_POPUP | WS_CAPTION | DS_MODALFRAME);
  // The exstyle line stands after a control, so the dialog's own extended style stays 0.
  EXPECT_EQ(t.exStyle, 0u);
  EXPECT_EQ(t.caption, "Units Definitions");
  EXPECT_EQ(t.pointSize, 8);
  EXPECT_EQ(t.face, "MS Sans Serif");
  ASSERT_EQ(t.items.size(), 4u);
  EXPECT_EQ(t.items[0].className, "Static");
  EXPECT_EQ(t.items[0].id, 10080);
  EXPECT_EQ(t.items[0].text, "Height,(feet,ft,3.2808),(metres,m,1.0)");
  // Names and numbers mix in one style: 0x80 is the value of SS_NOPREFIX.
  EXPECT_EQ(t.items[1].style, WS_CHILD | SS_NOPREFIX);
  EXPECT_EQ(t.items[1].text, "Heading,(\xC2\xB0,\xC2\xB0,1.0)");
  // The Edit line ends after its style; a missing text field reads as an empty text.
  EXPECT_EQ(t.items[2].text, "");
  EXPECT_EQ(t.items[2].exStyle, 0x200u);
  EXPECT_EQ(t.items[2].y, 27);
  EXPECT_EQ(t.items[3].id, -1);
  EXPECT_EQ(t.items[3].style, 0x50010001u);
  // The exstyle line above this button applied to the Edit before it and is not carried on.
  EXPECT_EQ(t.items[3].exStyle, 0u);
  // After C++ unescaping the input holds backslash-t, backslash-n and a doubled backslash; the
  // parser turns them into a tab, a line feed and one backslash.
  EXPECT_EQ(t.items[3].text, "tab\there\nand\\");

  // Without a font line the dialog keeps the shell font.
  EXPECT_EQ(templates[1].x, -3);
  EXPECT_EQ(templates[1].face, "MS Shell Dlg");
  EXPECT_EQ(templates[1].pointSize, 8);
  EXPECT_TRUE(templates[1].items.empty());
}

TEST(DialogTemplate, ReportsLinesItCannotReadAndGoesOn) {
  struct Case {
    const char* lines;
    const char* problem;
    std::size_t items;  // of the last dialog read
  };
  // Number limits shown here: the control id 65536 is one more than 16 bits hold, and 0x1FFFFFFFF
  // needs 33 bits where a style has 32. A style ending in a bar, "0|", is refused because nothing
  // follows the bar.
  const Case cases[] = {
      {"control\tStatic\t1\t0\t0\t1\t1\t0\tx\n", "line 1: no dialog before this line", 0},
      {"dialog\t1\t0\t0\t10\n", "line 1: a dialog line needs id, x, y, width, height and style", 0},
      {"dialog\tone\t0\t0\t10\t10\t0\n", "line 1: a number of the dialog line cannot be read", 0},
      {"dialog\t1\t0\t0\t10\t10\tWS_NOSUCH\n", "line 1: unknown style", 0},
      {"dialog\t1\t0\t0\t10\t10\t0\nfont\t0\tArial\n", "line 2: a font line needs a point size and a face", 0},
      {"dialog\t1\t0\t0\t10\t10\t0\ncontrol\tEdit\t2\t0\t0\t1\t1\n",
       "line 2: a control line needs class, id, x, y, width, height and style", 0},
      {"dialog\t1\t0\t0\t10\t10\t0\ncontrol\tEdit\t65536\t0\t0\t1\t1\t0\n",
       "line 2: a number of the control line cannot be read", 0},
      {"dialog\t1\t0\t0\t10\t10\t0\ncontrol\t \t2\t0\t0\t1\t1\t0\n", "line 2: no class name", 0},
      {"dialog\t1\t0\t0\t10\t10\t0\ncontrol\tEdit\t2\t0\t0\t1\t1\t0x1FFFFFFFF\n", "line 2: unknown style", 0},
      {"dialog\t1\t0\t0\t10\t10\t0\ncontrol\tEdit\t2\t0\t0\t1\t1\t0|\n", "line 2: unknown style", 0},
      // A refused control takes no exstyle; the controls after it are still read.
      {"dialog\t1\t0\t0\t10\t10\t0\ncontrol\tEdit\tx\t0\t0\t1\t1\t0\nexstyle\t0x200\n"
       "control\tEdit\t3\t0\t0\t1\t1\t0\n",
       "line 2: a number of the control line cannot be read", 1},
      {"dialog\t1\t0\t0\t10\t10\t0\nfont\t8\tArial\nexstyle\t0x200\n",
       "line 3: no dialog or control line before this line", 0},
      // An unknown escape is reported but the control is kept with the text as written.
      {"dialog\t1\t0\t0\t10\t10\t0\ncontrol\tStatic\t2\t0\t0\t1\t1\t0\ta\\qb\n", "line 2: unknown escape", 1},
      {"dialog\t1\t0\t0\t10\t10\t0\nmenu\tx\n", "line 2: unknown keyword", 0},
      // Controls after a refused dialog do not go to the dialog before it.
      {"dialog\t1\t0\t0\t10\t10\t0\ndialog\t2\t0\t0\t10\t10\tBAD\ncontrol\tEdit\t3\t0\t0\t1\t1\t0\n",
       "line 2: unknown style", 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    auto templates = ParseDialogTemplates(c.lines, &problems);
    // A case may yield further problems after the first, so the count is a minimum; ASSERT also
    // protects front() from an empty list.
    ASSERT_GE(problems.size(), 1u) << c.lines;
    EXPECT_EQ(problems.front(), c.problem) << c.lines;
    // Where no dialog was accepted there is no last dialog, and the item count of the case is not
    // compared.
    if (!templates.empty()) {
      // In the last case dialog 2 is refused, so back() is dialog 1, which must still have no
      // items.
      EXPECT_EQ(templates.back().items.size(), c.items) << c.lines;
      // Catches an exstyle of a refused control landing on a neighbour: 0x200 must not reach
      // control 3.
      for (const auto& item : templates.back().items) EXPECT_EQ(item.exStyle, 0u) << c.lines;
    }
  }
}

TEST(DialogTemplate, StyleBitsByNameAndNumber) {
  DWORD style = 0;
  EXPECT_TRUE(platform::ParseStyleBits("WS_CHILD|WS_VISIBLE|BS_AUTOCHECKBOX|0x8000", &style));
  // 0x40000000 | 0x10000000 | 0x3 | 0x8000.
  EXPECT_EQ(style, 0x50008003u);
  EXPECT_TRUE(platform::ParseStyleBits("CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS", &style));
  // 0x3 | 0x10 | 0x200. The result replaces the earlier value in the variable; bits left from the
  // first call would show here.
  EXPECT_EQ(style, 0x213u);
  EXPECT_TRUE(platform::ParseStyleBits("12", &style));
  EXPECT_EQ(style, 12u);
  // Names are matched with their case, and an empty style is an error, so a style without bits has
  // to be written as 0.
  EXPECT_FALSE(platform::ParseStyleBits("ws_child", &style));
  EXPECT_FALSE(platform::ParseStyleBits("", &style));
}

TEST(DialogTemplate, CompiledInTemplatesAreSound) {
  auto problems = platform::DialogTemplateProblems();
  EXPECT_TRUE(problems.empty()) << problems.front();
  // An id no template has gives null, which callers must check before they use the result.
  EXPECT_EQ(platform::FindDialogTemplate(-12345), nullptr);
}

TEST(DialogTemplate, TheSetupProgramFindsItsOwnTemplateOfASharedIdWhileItsSetIsChosen) {
  // 162 is the main program's Finish Line and the setup program's Copy Reference Data Files.
  ASSERT_NE(platform::FindDialogTemplate(162), nullptr);
  EXPECT_EQ(platform::FindDialogTemplate(162)->caption, "Finish Line");
  EXPECT_NE(platform::FindDialogTemplate(159), nullptr) << "an id of the setup's alone is found either way";
  platform::UseSetupDialogTemplates(true);
  EXPECT_EQ(platform::FindDialogTemplate(162)->caption, "Copy Reference Data Files");
  EXPECT_NE(platform::FindDialogTemplate(107), nullptr) << "the shared ones are still found";
  // The choice lasts beyond this test, so it is put back for whatever runs later in the same
  // process.
  platform::UseSetupDialogTemplates(false);
  EXPECT_EQ(platform::FindDialogTemplate(162)->caption, "Finish Line");
}

}  // namespace
