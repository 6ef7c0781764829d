/*
 * Checks the tag reader and the XML writers, separately and against each other. ParseOf turns a
 * raw tag into plain strings and an error count, so one line can test one form of tag; other tests
 * keep the item and its status to follow attributes being taken, conditions being tested and
 * copies being made. The writers are compared with exact texts, and a written tag is read back to
 * show that escaping and decoding cancel out.
 */
#include "foundation/xml_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/condition.h"
#include "foundation/import_status.h"
#include "foundation/string_list.h"
#include "foundation/test_files.h"
#include "foundation/text_file.h"
#include "foundation/xml_text.h"
#include "messages/test_run.h"
#include "platform/testing/temporary_folder.h"

namespace {

// What one ParseTag leaves behind, copied out so that it outlives the item and its status.
struct Parsed {
  int kind;
  std::string tagName;
  std::string body;
  std::vector<std::string> attributes;  // name=value in the order stored
  LONG errors;
};

Parsed ParseOf(const char* tag) {
  PXMLItem item(tag);
  item.SetId(12);
  FImportStatus status("", FImportStatus::kErrors | FImportStatus::kWarnings);
  item.ParseTag(status);
  // The kind comes from the raw name, which ParseTag leaves alone, so asking after the parse gives
  // the same answer.
  Parsed parsed{XmlTagKind(item), item.GetTagName().GetString(), item.GetBody().GetString(), {}, status.GetErrors()};
  FStringMapCursor cursor(item.GetAttributes());
  while (cursor.Next()) {
    // The map also holds the tag name under its own key; without this test it would appear among
    // the attributes.
    if (cursor.GetKey() != item.GetTagName())
      parsed.attributes.push_back((cursor.GetKey() + "=" + cursor.GetValue()).GetString());
  }
  return parsed;
}

TEST(XmlItem, TagsTakenApart) {
  Parsed pi = ParseOf("?xml version=\"1.0\"?");
  EXPECT_EQ(pi.kind, 3);
  EXPECT_EQ(pi.tagName, "xml");
  EXPECT_EQ(pi.attributes, (std::vector<std::string>{"version=1.0"}));

  Parsed comment = ParseOf("!--  a note  --");
  EXPECT_EQ(comment.kind, 8);
  EXPECT_EQ(comment.body, "a note");
  EXPECT_EQ(comment.tagName, "");

  Parsed declaration = ParseOf("!DOCTYPE kml ");
  EXPECT_EQ(declaration.kind, 4);
  // The last blank stays: declarations aren't trimmed, while the comment above is.
  EXPECT_EQ(declaration.body, "DOCTYPE kml ");
  EXPECT_EQ(declaration.tagName, "");

  EXPECT_EQ(ParseOf("/Folder").tagName, "Folder");
  EXPECT_EQ(ParseOf("br/").tagName, "br");
  EXPECT_EQ(ParseOf("").kind, 0);
  // An empty raw text has no kind and costs one error.
  EXPECT_EQ(ParseOf("").errors, 1);

  // Doubled quotes, values run together, references decoded.
  EXPECT_EQ(ParseOf("a t=\"say \"\"hi\"\" \"\"x\"\"\"").attributes, (std::vector<std::string>{"t=say \"hi\" \"x\""}));
  // The closing quote stores x at once, so y can follow without a blank.
  EXPECT_EQ(ParseOf("a x=\"1\"y=\"2\" /").attributes, (std::vector<std::string>{"x=1", "y=2"}));
  EXPECT_EQ(ParseOf("a t=\"Hill &amp; Dale &#233;&#xE9; &bogus; &lt;\"").attributes,
            (std::vector<std::string>{"t=Hill & Dale éé &bogus; <"}));

  // An unquoted value is dropped and reported, its name again at the end.
  Parsed unquoted = ParseOf("a v=3");
  EXPECT_TRUE(unquoted.attributes.empty());
  EXPECT_EQ(unquoted.errors, 2);
}

TEST(XmlItem, TakingAttributes) {
  PXMLItem item("audit title=\"\" timestamp=\"x\"");
  FImportStatus status("", FImportStatus::kErrors | FImportStatus::kWarnings);
  item.Parse(status);
  EXPECT_TRUE(item.IsElement("AUDIT"));
  EXPECT_FALSE(item.IsElement("aud"));
  EXPECT_EQ(item.GetAttribute("timestamp", status, FALSE), "x");
  // Not required, so a missing attribute gives neither warning nor error.
  EXPECT_EQ(item.GetAttribute("timestamp", status, FALSE), "");  // taken
  EXPECT_EQ(item.GetAttribute("title", status, FALSE), "");
  // Only the empty title warns; it was present, so it isn't an error.
  EXPECT_EQ(status.GetWarnings(), 1);
  EXPECT_EQ(item.GetAttribute("missing", status, TRUE), "");
  EXPECT_EQ(status.GetErrors(), 1);

  EXPECT_TRUE(XmlIsTagNamed(FItem("/Audit"), "audit"));
  EXPECT_TRUE(XmlIsTagNamed(FItem("audit a=\"1\" /"), "audit"));
  // The word audit is there, but a comment has no tag name to compare.
  EXPECT_FALSE(XmlIsTagNamed(FItem("!--audit--"), "audit"));
}

TEST(XmlText, WritersEscape) {
  EXPECT_EQ(StrXmlAttribute("title", ""), "");
  // '>' stays as it is in an attribute value but is escaped in content, where the quote stays
  // instead.
  EXPECT_EQ(StrXmlAttribute("title", "a\"b&c<d>"), "title=\"a&quot;b&amp;c&lt;d>\"");
  EXPECT_EQ(StrXmlEscape("a<b>&\"", 0), "a&lt;b&gt;&amp;\"");
  FStringList attributes;
  EXPECT_EQ(StrXmlEmptyTag("table", attributes), "<table/>");
  attributes.AddTail("");
  attributes.AddTail("a=\"1\"");
  EXPECT_EQ(StrXmlEmptyTag("table", attributes), "<table a=\"1\" />");
  // Decoding makes one pass: the '&' from the first reference doesn't join "amp;" to form another.
  // Zero isn't accepted as a character, and a bare '&' stays.
  EXPECT_EQ(StrXmlDecode("&amp;amp; &#0; & &;"), "&amp; &#0; & &;");
  // A ';' is looked for only as far as the longest reference reaches.
  EXPECT_EQ(StrXmlDecode("&#1114111;&#x10FFFF;&quot;"), "\xF4\x8F\xBF\xBF\xF4\x8F\xBF\xBF\"");
  // "#01114111" has nine characters, one more than the search allows, and the last reference has
  // no ';'.
  EXPECT_EQ(StrXmlDecode("&#01114111;&amp"), "&#01114111;&amp");
  // Only the last few of the 40000 '&' have the ';' within reach, and none of them forms a
  // reference, so the text must come back unchanged, here and through the tag reader.
  const std::string ampersands = std::string(40000, '&') + ";";
  EXPECT_EQ(StrXmlDecode(ampersands.c_str()).str(), ampersands);
  PXMLItem tag(CString("t a=\"" + std::string(40000, '&') + ";\""));
  FImportStatus status;
  tag.ParseTag(status);
  EXPECT_EQ(tag.GetAttributeValue("a").str(), ampersands);
}

TEST(XmlText, TagsElementsAndComments) {
  FStringList none;
  FStringList attributes;
  attributes.AddTail(StrXmlAttribute("name", "Hill & Dale"));
  // An empty value gives an empty attribute text, which the tag writers leave out: note is missing
  // from the start tag below.
  attributes.AddTail(StrXmlAttribute("note", ""));
  attributes.AddTail(StrXmlIntAttribute("id", -42));
  EXPECT_EQ(StrXmlStartTag("Placemark", none), "<Placemark>");
  EXPECT_EQ(StrXmlStartTag("Placemark", attributes), "<Placemark name=\"Hill &amp; Dale\" id=\"-42\" >");
  EXPECT_EQ(StrXmlEndTag("Placemark"), "</Placemark>");
  EXPECT_EQ(StrXmlElement("name", "A < B & C > D", none), "<name>A &lt; B &amp; C &gt; D</name>");
  // Nested markup is not escaped a second time.
  EXPECT_EQ(StrXmlMarkupElement("Folder", StrXmlElement("name", "a&b", none), none),
            "<Folder><name>a&amp;b</name></Folder>");
  EXPECT_EQ(StrXmlIntAttribute("n", 0), "n=\"0\"");
  // One blank, where joining an empty text between the marks would give two.
  EXPECT_EQ(StrXmlComment(""), "<!-- -->");
  EXPECT_EQ(StrXmlComment("note"), "<!-- note -->");
  EXPECT_EQ(StrStarComment(""), "*");
  EXPECT_EQ(StrStarComment("zone"), "* zone");

  // What the writers make, the tag reader reads back as it was.
  PXMLItem item(StrXmlEmptyTag("p", attributes).Mid(1, StrXmlEmptyTag("p", attributes).GetLength() - 2));
  FImportStatus status("", FImportStatus::kErrors | FImportStatus::kWarnings);
  item.ParseTag(status);
  // Cutting the angle brackets off leaves a text ending in '/', an empty-element tag, whose
  // "&amp;" is decoded again.
  EXPECT_EQ(item.GetAttributeValue("name"), "Hill & Dale");
  EXPECT_EQ(item.GetAttributeValue("id"), "-42");
  EXPECT_EQ(status.GetErrors(), 0);
}

TEST(XmlText, CommentsWrittenToATextFile) {
  platform::testing::TemporaryFolder dir;
  const std::string path = dir.File("notes.xml");
  FTextFile file(path.c_str(), FTextFile::kStandardBufferSize);
  ASSERT_TRUE(file.Create("<a>"));
  // No list and an empty list both succeed and write nothing, not even the blank line that
  // otherwise comes first.
  EXPECT_TRUE(file.WriteXmlComments(nullptr, '-'));
  FStringList texts;
  EXPECT_TRUE(file.WriteXmlComments(&texts, '-'));
  // " --- " counts as a rule though it is written with its blanks, so a blank line parts it from
  // the first. The note and the empty text break the run; the last two rules are parted again.
  for (const char* text : {"---", " --- ", "note", "", "---", "---"}) texts.AddTail(text);
  EXPECT_TRUE(file.WriteXmlComments(&texts, '-'));
  file.Close();
  EXPECT_EQ(ReadAll(path),
            "<a>\r\n\r\n    <!-- --- -->\r\n\r\n    <!--  ---  -->\r\n    <!-- note -->\r\n    <!-- -->\r\n"
            "    <!-- --- -->\r\n\r\n    <!-- --- -->\r\n");
}

TEST(XmlItem, ConditionsOnAttributesAndContent) {
  // Provides the count of logic errors that the unknown kind below must raise.
  FTestRun application;
  PXMLItem item("td class=\"Right\" width=\"40\"");
  FImportStatus status("", FImportStatus::kErrors);
  item.ParseTag(status);
  // The blank at the end adds to the joining one, hence the two blanks in "area  egd" below.
  item.GetContentList().AddTail("Danger area ");
  item.GetContentList().AddTail("EGD 123 active");

  EXPECT_TRUE(item.HasAttributeValue("class", "right", FALSE));
  EXPECT_FALSE(item.HasAttributeValue("class", "right", TRUE));
  EXPECT_FALSE(item.HasAttributeValue("missing", "", FALSE));

  const LONG content = static_cast<LONG>(PXMLItem::kConditionContent);
  const LONG matchCase = static_cast<LONG>(PXMLItem::kConditionMatchCase);
  const struct {
    LONG id;
    const char* name;
    const char* text;
    int passes;
  } cases[] = {
      {1, "class", "RIGHT", 1},
      {1 | matchCase, "class", "RIGHT", 0},
      {8 | content, "#Content", "area  egd", 1},   // pieces joined with one blank each
      {8 | content | matchCase, "#Content", "egd", 0},
      {8, "#Content", "EGD", 0},                   // without the flag it is an attribute name
      {1, "width", "", 1},                         // not usable: passes
      {0x11, "width", "40", 1},                    // unknown kind: not usable
  };
  for (const auto& c : cases) {
    FCondition condition(c.id, c.name, c.text);
    EXPECT_EQ(item.Test(&condition), c.passes) << c.name << " " << c.text << " " << c.id;
  }
  const int before = application.GetLogicErrors();
  // Kind 3 makes a complete condition, but the item only knows 1 and 8, so it fails and logs one
  // error.
  FCondition lessThan(3, "width", "50");
  EXPECT_FALSE(item.Test(&lessThan));
  EXPECT_EQ(application.GetLogicErrors(), before + 1);

  PXMLItem copy;
  copy = item;
  EXPECT_EQ(copy.GetTagName(), "td");
  EXPECT_EQ(copy.GetContent().GetCount(), 2);
  EXPECT_EQ(copy.GetBody(), item.GetBody());
}

}  // namespace
