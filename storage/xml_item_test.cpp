/*
 * Checks what PXMLItem makes of raw tag text and how the XML writers and the decoder treat special
 * characters. ParseOf runs one tag through ParseTag and flattens the outcome into a Parsed, so the
 * first test compares plain strings and counts. The second test takes attributes from one item
 * against one shared status, so its counts build up and its lines depend on their order. The last
 * test needs no item and calls the text functions directly.
 */
#include "storage/xml_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/string_list.h"
#include "storage/import_status.h"
#include "storage/xml_text.h"

namespace {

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
  Parsed parsed{XmlTagKind(item), item.GetTagName().GetString(), item.GetBody().GetString(), {}, status.GetErrors()};
  FStringMapCursor cursor(item.GetAttributes());
  while (cursor.Next()) {
    // The map also yields the tag name as a key, which is no attribute. An attribute named like
    // its tag would be left out here too.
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
  EXPECT_EQ(declaration.body, "DOCTYPE kml ");
  EXPECT_EQ(declaration.tagName, "");

  EXPECT_EQ(ParseOf("/Folder").tagName, "Folder");
  EXPECT_EQ(ParseOf("br/").tagName, "br");
  EXPECT_EQ(ParseOf("").kind, 0);
  EXPECT_EQ(ParseOf("").errors, 1);

  // Doubled quotes, values run together, references decoded.
  EXPECT_EQ(ParseOf("a t=\"say \"\"hi\"\" \"\"x\"\"\"").attributes, (std::vector<std::string>{"t=say \"hi\" \"x\""}));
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
  // The whole name has to match; a leading part of it is not enough.
  EXPECT_FALSE(item.IsElement("aud"));
  EXPECT_EQ(item.GetAttribute("timestamp", status, FALSE), "x");
  EXPECT_EQ(item.GetAttribute("timestamp", status, FALSE), "");  // taken
  EXPECT_EQ(item.GetAttribute("title", status, FALSE), "");
  // The one warning comes from the empty title. The second request for timestamp found nothing,
  // but was not required and so added none.
  EXPECT_EQ(status.GetWarnings(), 1);
  EXPECT_EQ(item.GetAttribute("missing", status, TRUE), "");
  EXPECT_EQ(status.GetErrors(), 1);

  EXPECT_TRUE(XmlIsTagNamed(FItem("/Audit"), "audit"));
  EXPECT_TRUE(XmlIsTagNamed(FItem("audit a=\"1\" /"), "audit"));
  // A comment is no start, end or empty-element tag, whatever its text.
  EXPECT_FALSE(XmlIsTagNamed(FItem("!--audit--"), "audit"));
}

TEST(XmlText, WritersEscape) {
  EXPECT_EQ(StrXmlAttribute("title", ""), "");
  EXPECT_EQ(StrXmlAttribute("title", "a\"b&c<d>"), "title=\"a&quot;b&amp;c&lt;d>\"");
  EXPECT_EQ(StrXmlEscape("a<b>&\"", 0), "a&lt;b&gt;&amp;\"");
  FStringList attributes;
  EXPECT_EQ(StrXmlEmptyTag("table", attributes), "<table/>");
  // The empty text must leave no trace, not even a second blank.
  attributes.AddTail("");
  attributes.AddTail("a=\"1\"");
  EXPECT_EQ(StrXmlEmptyTag("table", attributes), "<table a=\"1\" />");
  // Decoding is a single pass: the '&' won from "&amp;" is not read again with the "amp;" behind
  // it.
  EXPECT_EQ(StrXmlDecode("&amp;amp; &#0; & &;"), "&amp; &#0; & &;");
}

}  // namespace
