/*
 * Checks loading, line lookup, tag and pair scanning and the two text writers on small inputs.
 * Cases about file bytes write a file to a temporary folder and use LoadFile; the others hand over
 * lines with LoadLines, and their streams get an empty path because no file is read. Lines builds
 * such input, while Strings and Tags turn results into plain vectors, so one comparison covers
 * text, order and count. Tests that look at message boxes clear the recorded ones first, so that
 * only their own are seen.
 */
#include "storage/stream_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/import_status.h"
#include "foundation/test_files.h"
#include "foundation/xml_item.h"
#include "messages/test_run.h"
#include "platform/testing/harness.h"
#include "platform/testing/temporary_folder.h"

using platform::testing::TemporaryFolder;

namespace {

// Each text becomes one line as it stands, without a line end.
FStringList Lines(std::initializer_list<const char*> texts) {
  FStringList lines;
  for (const char* text : texts) lines.AddTail(text);
  return lines;
}

// Each string is built from a character pointer and would be cut at a NUL, which is why the NUL
// test reads str() instead.
std::vector<std::string> Strings(const FStringList& list) {
  std::vector<std::string> strings;
  for (POSITION pos = list.GetHeadPosition(); pos;) strings.push_back(list.GetNext(pos).GetString());
  return strings;
}

// The tags of the stream in order, with their line numbers, and the errors met.
std::vector<std::string> Tags(FStreamFile& stream, FImportStatus& status) {
  // NextTag also returns TRUE for a broken tag, so the whole line it hands back shows up here as
  // the last entry.
  std::vector<std::string> tags;
  FItem item;
  while (stream.NextTag(item, status))
    tags.push_back(std::to_string(item.GetId()) + ":" + item.GetNameRef().GetString());
  return tags;
}

}  // namespace

TEST(StreamFile, LoadsFilesWithoutLineEndsAndFindsLinesOfPositions) {
  FTestRun app;
  TemporaryFolder dir;
  // The same four lines, "ab", "cd" and two empty ones, with CR LF and with LF alone. Both must
  // give the offsets 0, 2, 4, 4, 4, so the checks do not depend on the line ends.
  for (const char* bytes : {"ab\r\ncd\r\n\r\n\r\n", "ab\ncd\n\n\n"}) {
    FStreamFile stream(WriteBytes(dir, "lines.txt", bytes).c_str());
    ASSERT_TRUE(stream.LoadFile());
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(std::string(stream.GetContentStart(), static_cast<size_t>(stream.GetUsedLength())), "abcd");
    // The byte just behind the text is the closing NUL that the block size allows for.
    EXPECT_EQ(stream.GetContentEnd()[0], '\0');
    const char* c = stream.GetContentStart() + 2;
    EXPECT_EQ(stream.GetLine(stream.GetContentStart()), 1);
    EXPECT_EQ(stream.GetLine(c), 2);
    FItem line = stream.GetLineAt(c);
    EXPECT_EQ(line.GetId(), 2);
    EXPECT_EQ(line.GetNameRef(), "cd");
    // The content end belongs to the last line with text, not to the empty lines after it.
    EXPECT_EQ(stream.GetLine(stream.GetContentEnd()), 2);
    EXPECT_EQ(stream.GetCursorChar(), 'a');
  }

  FStreamFile middle("");
  FStringList gaps = Lines({"ab", "", "", "cd"});
  ASSERT_TRUE(middle.LoadLines(&gaps));
  EXPECT_EQ(middle.GetLine(middle.GetContentStart() + 2), 4);
  EXPECT_EQ(middle.GetLineAt(middle.GetContentStart() + 3).GetNameRef(), "cd");
}

// An empty file is refused with one warning, and an empty or null list without any; either way the
// stream stays usable.
TEST(StreamFile, EmptyInputIsRefused) {
  FTestRun app;
  platform::testing::ResetHarness();
  messages_testing::CurrentTestRun().ForgetBoxes();
  TemporaryFolder dir;
  const std::string path = WriteBytes(dir, "empty.xml", "");
  FStreamFile stream(path.c_str());
  EXPECT_FALSE(stream.LoadFile());
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0], "W0111  Warning - file '" + path + "' is empty");
  // The early return has to close the file too, or the second load below would start with it open.
  EXPECT_FALSE(stream.IsOpen());
  EXPECT_FALSE(stream.IsCursorValid());
  EXPECT_EQ(stream.GetCursorChar(), '\0');

  // The same object loads again once the file has text.
  WriteBytes(path, "<a>");
  EXPECT_TRUE(stream.LoadFile());

  // Cleared so that the last check sees only what LoadLines might have reported.
  app.ForgetBoxes();
  FStreamFile lines("");
  FStringList none;
  EXPECT_FALSE(lines.LoadLines(&none));
  EXPECT_FALSE(lines.LoadLines(nullptr));
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(StreamFile, ANulByteIsTextAndLosesNothing) {
  FTestRun app;
  platform::testing::ResetHarness();
  messages_testing::CurrentTestRun().ForgetBoxes();
  TemporaryFolder dir;
  // The length 13 is given because a string built from the bare literal would end at the first
  // NUL, after "<a>".
  FStreamFile stream(WriteBytes(dir, "nul.htm", std::string("<a>\0<b>x\0y<c>", 13)).c_str());
  ASSERT_TRUE(stream.LoadFile());
  std::vector<std::string> contents;
  PXMLItem item;
  FImportStatus status;
  while (stream.ReadElement(item, status)) {
    const FStringList& content = item.GetContentList();
    contents.push_back(content.IsEmpty() ? std::string() : content.GetHead().str());
  }
  // The NUL between "<a>" and "<b>" is content of its own, the one after 'x' does not cut off the
  // 'y', and "<c>" has nothing after it.
  EXPECT_EQ(contents, (std::vector<std::string>{std::string(1, '\0'), std::string("x\0y", 3), ""}));
  EXPECT_TRUE(BoxTexts().empty());
}

// None of the ampersands starts a reference that can be decoded, so the text must come back
// unchanged, and as one piece because it stands on one line.
TEST(StreamFile, ALongRunOfAmpersandsDecodesWhole) {
  FStreamFile stream("");
  FStringList page = Lines({"<p>"});
  page.AddTail(CString(std::string(40000, '&') + ";"));
  page.AddTail("</p>");
  ASSERT_TRUE(stream.LoadLines(&page));
  PXMLItem item;
  FImportStatus status;
  ASSERT_TRUE(stream.ReadElement(item, status));
  ASSERT_EQ(item.GetContentList().GetCount(), 1);
  EXPECT_EQ(item.GetContentList().GetHead().str(), std::string(40000, '&') + ";");
}

TEST(StreamFile, TagsAndTheirContent) {
  FTestRun app;
  FStreamFile stream("");
  // The last tag is "<b/>", so " more" and what precedes it have no '<' behind them.
  FStringList page = Lines({"<?xml version=\"1.0\"?>", "<a href=\"x>y\">first", "  second <b/>tail &amp; more"});
  ASSERT_TRUE(stream.LoadLines(&page));
  FImportStatus status("", FImportStatus::kErrors);
  PXMLItem item;
  ASSERT_TRUE(stream.ReadElement(item, status));
  EXPECT_EQ(item.GetNameRef(), "?xml version=\"1.0\"?");
  EXPECT_EQ(item.GetId(), 1);
  ASSERT_TRUE(stream.ReadElement(item, status));
  EXPECT_EQ(item.GetNameRef(), "a href=\"x>y\"");  // '>' inside quotes does not end the tag
  EXPECT_EQ(item.GetId(), 2);
  // Content is split where the source line ends, and the blanks around the words are kept.
  EXPECT_EQ(Strings(item.GetContent()), (std::vector<std::string>{"first", "  second "}));
  ASSERT_TRUE(stream.ReadElement(item, status));
  EXPECT_EQ(item.GetNameRef(), "b/");
  EXPECT_EQ(item.GetId(), 3);
  EXPECT_TRUE(item.GetContent().IsEmpty());  // text after the last tag is never content
  EXPECT_FALSE(stream.ReadElement(item, status));
  EXPECT_EQ(status.GetErrors(), 0);

  // FindElement: any case, start, end or empty-element tag.
  FStringList table = Lines({"<table><TR><Td class=\"c\">1</td>", "<td/>"});
  // A second load replaces the first page and puts the cursor at its start, so line numbers begin
  // at 1 again.
  ASSERT_TRUE(stream.LoadLines(&table));
  PXMLItem wanted("td");
  ASSERT_TRUE(stream.FindElement(wanted, status));
  EXPECT_EQ(wanted.GetNameRef(), "Td class=\"c\"");
  EXPECT_EQ(Strings(wanted.GetContent()), (std::vector<std::string>{"1"}));
  // The search before left "Td class="c"" in the item, and FindElement takes the name to look for
  // from there.
  wanted.SetName("td");
  ASSERT_TRUE(stream.FindElement(wanted, status));
  EXPECT_EQ(wanted.GetNameRef(), "/td");
  wanted.SetName("td");
  ASSERT_TRUE(stream.FindElement(wanted, status));
  EXPECT_EQ(wanted.GetId(), 2);
  wanted.SetName("td");
  EXPECT_FALSE(stream.FindElement(wanted, status));
  // Without a name there is nothing to compare, so the search is refused before a tag is read.
  PXMLItem unnamed;
  EXPECT_FALSE(stream.FindElement(unnamed, status));
}

TEST(StreamFile, BrokenTagsAreLineErrors) {
  FTestRun app;
  // One case gives the input lines, the expected tags as "line:text" and the expected number of
  // errors.
  struct Case {
    std::vector<const char*> lines;
    std::vector<std::string> tags;
    int errors;
  } cases[] = {
      // A stray quote in the text before a tag does not hide the tags after it.
      {{"Runway \"27 closed <b>", "text <i>"}, {"1:b", "2:i"}, 0},
      // A quote left open inside a tag runs to the end: the whole line comes back.
      {{"<a href=\"x>", "next"}, {"1:<a href=\"x>"}, 1},
      {{"ok <a", "b"}, {"1:ok <a"}, 1},
      {{"no tags"}, {}, 0},
      // Comments, CDATA and instructions end at their own closers; quotes of either kind and
      // a document type's brackets hold a '>' (every line here passes "xmllint --noout").
      {{"<?xml version='1.0'?><!DOCTYPE a [ <!ENTITY e \"x>y\"> ]>", "<!-- 5\" wide > 3' -->",
        "<a n='A>B' m=\"it's\"><![CDATA[ <b> ]]></a>"},
       {"1:?xml version='1.0'?", "1:!DOCTYPE a [ <!ENTITY e \"x>y\"> ]", "2:!-- 5\" wide > 3' --",
        "3:a n='A>B' m=\"it's\"", "3:![CDATA[ <b> ]]", "3:/a"},
       0},
      {{"<!-- never closed >", "<a>"}, {"1:<!-- never closed >"}, 1},
      {{"<a n='x>"}, {"1:<a n='x>"}, 1},
  };
  for (const Case& c : cases) {
    // A new stream and a new status for each case keep the error counts from adding up.
    FStreamFile stream("");
    FStringList lines;
    for (const char* line : c.lines) lines.AddTail(line);
    ASSERT_TRUE(stream.LoadLines(&lines));
    FImportStatus status("", FImportStatus::kErrors);
    // The first input line is printed on failure to tell the cases apart.
    EXPECT_EQ(Tags(stream, status), c.tags) << c.lines[0];
    EXPECT_EQ(status.GetErrors(), c.errors) << c.lines[0];
    EXPECT_EQ(stream.IsCursorValid(), c.tags.empty());  // without a '<' the cursor stays
  }
  FStreamFile stream("");
  // The quote opened after "href=" is still open at the content end, so the message must name the
  // quote character and not the tag start.
  FStringList open = Lines({"<a href=\"x>"});
  ASSERT_TRUE(stream.LoadLines(&open));
  FImportStatus status("", FImportStatus::kErrors);
  FItem item;
  stream.NextTag(item, status);
  FStringList messages;
  status.TakeMessages(messages);
  EXPECT_EQ(Strings(messages), (std::vector<std::string>{"Error (line 1) - unmatched quote character "}));
}

TEST(StreamFile, NameValuePairs) {
  FTestRun app;
  FStreamFile stream("");
  // Covers blanks on both sides of '=', a value ended by '&', a quoted value and a name with '-'.
  // Going back from the first '=' stops at the '?', so "go.php" is not part of the name.
  FStringList text = Lines({"go.php?  ident  =  42&mode=\"x\" Sort-Key= z_1"});
  ASSERT_TRUE(stream.LoadLines(&text));
  CString name, value;
  ASSERT_TRUE(stream.NextAttribute(name, value));
  EXPECT_EQ(name, "ident");
  EXPECT_EQ(value, "42");
  ASSERT_TRUE(stream.NextAttribute(name, value));
  EXPECT_EQ(name, "mode");
  EXPECT_EQ(value, "");  // quoted values are not what the pairs mean
  stream.ResetCursor();
  // The search passes "ident" and "mode" first; the name differs only in case.
  EXPECT_EQ(stream.FindAttribute("SORT-KEY"), "z_1");
  // No '=' is left behind "z_1", so the cursor goes to the end and the call fails.
  EXPECT_FALSE(stream.NextAttribute(name, value));
  stream.ResetCursor();
  EXPECT_EQ(stream.FindAttribute("absent"), "");
  EXPECT_FALSE(stream.IsCursorValid());
  stream.ResetCursor();
  // The argument is a set, not a word: 'g' and 'o' are taken in the order of the content until the
  // '.' stops the span.
  EXPECT_EQ(stream.TakeSpan("og"), "go");
  EXPECT_EQ(stream.GetCursorChar(), '.');
}

TEST(StreamFile, ExportTextJoinsCellsOfOneSourceLine) {
  FTestRun app;
  TemporaryFolder dir;
  FStreamFile stream("");
  FStringList page = Lines({"<html><table>", "<tr><td>EGTT A1234/26</td><td>NEW</td></tr>", "<tr>",
                            "<td>Crane erected</td>", "<td class=\"Right\">at Oxford &amp; Bicester</td>",
                            "<td>Lights</td>", "</table></html>"});
  ASSERT_TRUE(stream.LoadLines(&page));
  const std::string out = dir.File("bulletin.txt");
  ASSERT_TRUE(stream.ExportText(out.c_str()));
  EXPECT_EQ(ReadAll(out), "EGTT A1234/26 NEW\r\nCrane erected at Oxford & Bicester\r\nLights\r\n");
}

TEST(StreamFile, SaveTextWritesTheLinesAsReceived) {
  FTestRun app;
  TemporaryFolder dir;
  FStreamFile stream("");
  // Only the two empty lines at the end may go; the one after the first line is part of the text.
  FStringList page = Lines({"Bulletin <EGTT>", "", "Q) EGTT/QRDCA", "", ""});
  ASSERT_TRUE(stream.LoadLines(&page));
  const std::string out = dir.File("bulletin.txt");
  ASSERT_TRUE(stream.SaveText(out.c_str()));
  // Tags stay text; the empty lines a reply ends with are left out.
  EXPECT_EQ(ReadAll(out), "Bulletin <EGTT>\r\n\r\nQ) EGTT/QRDCA\r\n");
}
