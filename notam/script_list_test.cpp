/*
 * Parses single script lines and checks the words, conditions, targets and disposition read from
 * them, then the replacing of tokens by values. The fixture holds one keyword table for all the
 * lists and a logged application whose log is read in stretches. Errors show up in two places:
 * text that is no keyword is looked for in the log, bad clauses in the message boxes shown. Those
 * boxes add up within a test until they are forgotten, so the counts depend on the order of the
 * lines parsed.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/string_map.h"
#include "graphics/test_application.h"
#include "notam/script_list.h"
#include "notam/script_tokens.h"
#include "notam/script_words.h"
#include "platform/testing/modal_script.h"

namespace {

using platform::testing::ShownMessageBoxes;

class ScriptLanguage : public ::testing::Test {
 protected:
  // Whether the log gained the text since the last call.
  bool LogGained(const std::string& part) {
    // Searches only what was written after the previous call, so an error logged for one line is
    // not found again for the next. seen_ moves to the end of the log whether or not the text was
    // found.
    const std::string bytes = logged_.LogBytes();
    const bool found = bytes.find(part, seen_) != std::string::npos;
    seen_ = bytes.size();
    return found;
  }
  std::string Words(const FScriptList& list) const {
    std::string text;
    for (int i = 0; i < list.GetCount(); ++i) {
      // Writes each item as its id and its argument in parentheses, so "FINDTAG(a) LIST" reads
      // "7(a)20()".
      text += std::to_string(list.GetIdAt(i)) + "(" + list.GetItemAt(i)->GetNameRef().str() + ")";
    }
    return text;
  }

  messages_testing::LoggedApplication logged_;
  std::size_t seen_ = 0;
  FScriptWords words_;
};

TEST_F(ScriptLanguage, KeywordsNeedATerminatorAndMatchCase) {
  // A keyword must be followed by a blank, a parenthesis or the end of the text: "REM* note" is a
  // remark, "REM*comment" is no word. Lower case does not match either.
  const struct {
    const char* text;
    LONG id;
  } cases[] = {
      {"FINDTAGS(a)", kScriptFindTags},   {"FINDTAG (a)", kScriptFindTag}, {"findtag(a)", kScriptNoWord},
      {"URLCODED", kScriptUrlCoded},      {"GETMAP(x)", kScriptGetMap},    {"URL http://h/", kScriptUrl},
      {"REM* note", kScriptRemark},       {"REM*comment", kScriptNoWord},  {"REM*", kScriptRemark},
      {"POST\t/x", kScriptPost},          {"", kScriptNoWord},             {"BREAK", kScriptBreak},
  };
  for (const auto& c : cases) EXPECT_EQ(words_.FindKeyword(c.text), c.id) << c.text;
  // The size of the whole keyword table, which has to be raised here when a keyword is added.
  EXPECT_EQ(words_.GetCount(), 27);
}

// A word that is no keyword is reported only if it cannot be stepped over. " (x)" is taken whole
// as id 0 with argument x and LIST follows, while "junk" gives one empty id 0, an error, and the
// loss of LIST.
TEST_F(ScriptLanguage, WordsTakeNestedArguments) {
  const struct {
    const char* line;
    const char* words;
    bool reported;
  } cases[] = {
      {"ATTRIBUTE(a(b)c) EQ(x)", "14(a(b)c)17(x)", false},
      {"ATTRIBUTE(abc", "14(abc)", false},
      {"FINDTAG(a) (x) LIST", "7(a)0(x)20()", false},
      {"FINDTAG(a) junk LIST", "7(a)0()", true},
      {"  << GETMAP(x) URLCODED >>  ", "23(x)24()", false},
      {"SET STATUSMSG(Fetching <<GETMAP(m)>>) LOGMSG( kept  blanks )", "26()27(Fetching <<GETMAP(m)>>)28( kept  blanks )", false},
  };
  for (const auto& c : cases) {
    const FScriptList list(c.line, words_);
    EXPECT_EQ(Words(list), c.words) << c.line;
    EXPECT_EQ(LogGained("ScrptLst:Prse:E001"), c.reported) << c.line;
  }
}

TEST_F(ScriptLanguage, ConditionsAndTargets) {
  // Both WHERE clauses come before ATTRIBUTE(href), so href is the last target named before WITH,
  // and CONTENT after WITH goes to the second target.
  const FScriptList list("FINDTAG(a) WHERE ATTRIBUTE(class) EQ(menu) WHERE CONTENT INCL(PIB) ATTRIBUTE(href) WITH CONTENT LIST", words_);
  EXPECT_EQ(list.GetVerb().GetId(), kScriptFindTag);
  EXPECT_EQ(list.GetVerb().GetNameRef(), CString("a"));
  ASSERT_EQ(list.GetConditions().GetCount(), 2);
  const auto* first = static_cast<const FCondition*>(list.GetConditions().GetItemAt(0));
  EXPECT_EQ(first->GetId(), kConditionEquals);
  EXPECT_EQ(first->GetNameRef(), CString("class"));
  EXPECT_EQ(first->GetText(), CString("menu"));
  const auto* second = static_cast<const FCondition*>(list.GetConditions().GetItemAt(1));
  // One id carries two facts: the condition tests the content, and it does so by inclusion. An
  // attribute condition has the comparison bit alone.
  EXPECT_EQ(second->GetId(), kScriptContentBit | kConditionIncludes);
  EXPECT_EQ(second->GetNameRef(), CString("#Content"));
  EXPECT_EQ(list.GetTarget().GetNameRef(), CString("href"));
  EXPECT_EQ(list.GetSecondTarget().GetId(), kScriptContentBit);
  EXPECT_EQ(list.GetDisposition(), kScriptList);
  // The line has no AS, so the name falls back to the first target.
  EXPECT_EQ(list.GetAsName(), CString("href"));
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(ScriptLanguage, TheLastTargetClauseBeforeWithDecides) {
  // The ATTRIBUTE inside the WHERE clause comes last and replaces href. In the next line the
  // clause comes first, and href stays.
  EXPECT_EQ(FScriptList("FINDTAG(a) LIST ATTRIBUTE(href) WHERE ATTRIBUTE(class) EQ(x)", words_).GetTarget().GetNameRef(), CString("class"));
  EXPECT_EQ(FScriptList("FINDTAG(a) WHERE ATTRIBUTE(class) EQ(x) ATTRIBUTE(href) LIST", words_).GetTarget().GetNameRef(), CString("href"));
  // MAP comes first and is kept. LIST then ends the walk before AS(ignored) is read, so the name
  // is the target's.
  const FScriptList twice("FINDTAG(a) ATTRIBUTE(href) MAP LIST AS(ignored)", words_);
  EXPECT_EQ(twice.GetDisposition(), kScriptMap);
  EXPECT_EQ(twice.GetAsName(), CString("href"));
  const FScriptList content("FINDTAG(a) CONTENT MAP", words_);
  EXPECT_EQ(content.GetAsName(), CString("#Content"));
  // VALUE has no argument here; the target name comes from the verb.
  const FScriptList assign("FINDASSIGN(token) VALUE MAP AS(t)", words_);
  EXPECT_EQ(assign.GetTarget().GetNameRef(), CString("token"));
  EXPECT_EQ(assign.GetAsName(), CString("t"));
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(ScriptLanguage, BadWhereClauseWarnsAndStopsTheConditions) {
  // The second WHERE has ATTRIBUTE(href) where its comparison should be, so the conditions stop at
  // one and the third clause adds none. Targets are read in a separate walk over the full line,
  // which is why z from that third clause still becomes the target.
  const FScriptList list("FINDTAG(a) WHERE ATTRIBUTE(k) EQ(1) WHERE ATTRIBUTE(x) ATTRIBUTE(href) WHERE ATTRIBUTE(z) EQ(2) LIST", words_);
  EXPECT_EQ(list.GetConditions().GetCount(), 1);
  EXPECT_EQ(list.GetTarget().GetNameRef(), CString("z"));
  EXPECT_EQ(list.GetDisposition(), kScriptList);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, std::string("E0825  Script error - bad WHERE clause\n\n'") + list.GetLine().str() + "'");
  // Three ways to be incomplete: nothing after WHERE, an attribute without a name, and a
  // comparison without a value.
  for (const char* line : {"FINDTAG(a) WHERE", "FINDTAG(a) WHERE ATTRIBUTE() EQ(1)", "FINDTAG(a) WHERE CONTENT EQ()"}) {
    EXPECT_EQ(FScriptList(line, words_).GetConditions().GetCount(), 0) << line;
  }
  // One box from the first line and one from each of the three in the loop.
  EXPECT_EQ(ShownMessageBoxes().size(), 4u);
}

TEST_F(ScriptLanguage, DispositionWithoutTargetIsDropped) {
  for (const char* line : {"FINDTAG(a) MAP", "FINDTAG(a) LIST", "PARSEURL(u) ATTRIBUTE() MAP"}) {
    // Forgotten before each line, so the count of one below belongs to that line alone.
    platform::testing::ForgetShownMessageBoxes();
    // ATTRIBUTE() in the third line does set a target, but with an empty name, which counts as
    // having none.
    EXPECT_EQ(FScriptList(line, words_).GetDisposition(), 0) << line;
    ASSERT_EQ(ShownMessageBoxes().size(), 1u) << line;
    EXPECT_EQ(ShownMessageBoxes()[0].text, std::string("Bad script disposition clause\n\n'") + line + "'");
  }
  // A target with no MAP or LIST simply has no disposition.
  EXPECT_EQ(FScriptList("FINDTAG(a) ATTRIBUTE(href)", words_).GetDisposition(), 0);
}

TEST_F(ScriptLanguage, TokensAreReplacedByTheirValues) {
  FStringMap variables;
  variables.Store("x", "a b&c");
  variables.Store("name", "PIB");
  const struct {
    const char* text;
    const char* body;
    const char* expanded;
  } cases[] = {
      {"<<GETMAP(x) URLCODED>>", "", "a+b%26c"},
      {"v=<<GETMAP(unset)>>;", "", "v=;"},
      {"Content-Length: <<DATALENGTH>>", "abcd", "Content-Length: 4"},
      {"n=<<DATALENGTH>>", "", "n=0"},
      {"<<GETMAP(name)>> and <<GETMAP(name)>> <<GETMAP(x)", "", "PIB and PIB <<GETMAP(x)"},
      {"plain text >> here", "", "plain text >> here"},
  };
  for (const auto& c : cases) {
    // An unset variable becomes empty text, and DATALENGTH is the length of the body, 4 for
    // "abcd". URLCODED turns the blank into "+" and "&" into "%26". A "<<" that is never closed,
    // or a lone ">>", stays in the text as it is.
    EXPECT_EQ(ExpandScriptTokens(c.text, words_, variables, c.body), CString(c.expanded)) << c.text;
  }
}

}  // namespace
