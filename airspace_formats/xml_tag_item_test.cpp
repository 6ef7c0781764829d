/*
 * Exercises FXMLItem on raw tag texts. The tests feed a text through the fixture's Parse, which
 * plays the part of the stream, then compare the attribute map, the status counts and the messages
 * word for word, so a changed message text fails here too. The last test also reads files through
 * FStreamFile, because SkipElement needs a stream to move along. Within a test, messages and
 * counts add up from one Parse to the next, so expected lists cover the steps so far.
 */
#include "airspace_formats/xml_tag_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "airspace/clip_line_sides.h"
#include "airspace_formats/test_texts.h"
#include "airspace_formats/xml_vocabulary.h"
#include "foundation/import_status.h"
#include "foundation/integer_list.h"
#include "foundation/test_files.h"
#include "graphics/test_application.h"
#include "platform/testing/temporary_folder.h"
#include "storage/stream_file.h"
#include "ui/status_bar_progress.h"

namespace {

using airspace_formats_testing::Strings;

using messages_testing::LoggedApplication;

// name=value of every attribute but the tag name, in the order stored.
std::vector<std::string> Attributes(const FXMLItem& item) {
  std::vector<std::string> attributes;
  FStringMapCursor cursor(item.GetAttributes());
  while (cursor.Next()) {
    if (cursor.GetKey() != item.GetTagName())
      attributes.push_back((cursor.GetKey() + "=" + cursor.GetValue()).GetString());
  }
  return attributes;
}

// One item is reused for every Parse, so each parse also shows that nothing of the previous tag is
// left. gtest builds a fresh fixture for each test, so the status starts anew there.
class XmlTagItem : public ::testing::Test {
 protected:
  FXMLItem& Parse(const char* text) {
    item_.SetId(7);
    item_.SetName(text);
    item_.ParseTag(status_);
    return item_;
  }
  std::vector<std::string> Messages() const { return Strings(status_.GetMessages()); }

  LoggedApplication logged_;
  FXMLItem item_;
  FImportStatus status_{"", FImportStatus::kErrors | FImportStatus::kWarnings};
};

TEST_F(XmlTagItem, TagsAreTakenApartByTheirKind) {
  // The text column is what stands between the angle brackets. Content loses the marks of the kind
  // but keeps quotes, doubled quotes and entities as written; only the attribute values are
  // unquoted and decoded. A comment fills content and comment alike.
  const struct {
    const char* text;
    const char* tagName;
    const char* content;
    const char* comment;
    std::vector<std::string> attributes;
  } cases[] = {
      {"?xml version=\"1.0\"?", "xml", "xml version=\"1.0\"", "", {"version=1.0"}},
      {"!DOCTYPE airspace", "", "DOCTYPE airspace", "", {}},
      {"!--  keep my blanks  --", "", "  keep my blanks  ", "  keep my blanks  ", {}},
      {"ZONE TITLE=\"London CTR\" TYPE=\"CTR\"", "ZONE", "ZONE TITLE=\"London CTR\" TYPE=\"CTR\"", "",
       {"TITLE=London CTR", "TYPE=CTR"}},
      {"/ZONE", "ZONE", "ZONE", "", {}},
      {"LINE TO=\"DTY\" /", "LINE", "LINE TO=\"DTY\"", "", {"TO=DTY"}},
      {"ORIGIN\r\n PSN = \"510000N,0010000W\"/", "ORIGIN", "ORIGIN\r\n PSN = \"510000N,0010000W\"", "",
       {"PSN=510000N,0010000W"}},
      {"ZONE TITLE=\"a \"\"quoted\"\" >word\"", "ZONE", "ZONE TITLE=\"a \"\"quoted\"\" >word\"", "",
       {"TITLE=a \"quoted\" >word"}},
      {"ZONE TITLE=\"A &amp; B &lt;1&gt;\"", "ZONE", "ZONE TITLE=\"A &amp; B &lt;1&gt;\"", "", {"TITLE=A & B <1>"}},
      {"ZONE TITLE=\"x\"ID=\"y\"", "ZONE", "ZONE TITLE=\"x\"ID=\"y\"", "", {"TITLE=x", "ID=y"}},
      {"ZONE TITLE=\"first\" TITLE=\"second\"", "ZONE", "ZONE TITLE=\"first\" TITLE=\"second\"", "",
       {"TITLE=second"}},
      {"ZONE TITLE=\"\"", "ZONE", "ZONE TITLE=\"\"", "", {"TITLE="}},
      // Either quote opens a value; the other kind is text inside it, and so is '>'.
      {"ZONE NAME='A>B' ID = 'x\"y' TITLE=\"IT'S\"", "ZONE", "ZONE NAME='A>B' ID = 'x\"y' TITLE=\"IT'S\"", "",
       {"NAME=A>B", "ID=x\"y", "TITLE=IT'S"}},
      {"ZONE TITLE='a &apos;b&apos;'", "ZONE", "ZONE TITLE='a &apos;b&apos;'", "", {"TITLE=a 'b'"}},
  };
  for (const auto& c : cases) {
    Parse(c.text);
    EXPECT_EQ(item_.GetTagName(), c.tagName) << c.text;
    EXPECT_EQ(item_.GetContent(), c.content) << c.text;
    EXPECT_EQ(item_.GetCommentText(), c.comment) << c.text;
    EXPECT_EQ(Attributes(item_), c.attributes) << c.text;
  }
  EXPECT_EQ(status_.GetErrors(), 0);
  EXPECT_EQ(status_.GetWarnings(), 0);
}

TEST_F(XmlTagItem, MalformedTagsAreReportedAtTheirLine) {
  // A leading blank and an empty text both lack the letter or digit a start tag needs, so they end
  // in the default branch before any trimming.
  Parse(" ZONE");
  Parse("");
  // With no name before it, '=' becomes an error token. The x then starts a name and the two
  // quotes are stray text, so nothing is stored and the leftovers are only logged.
  Parse("ZONE = \"x\"");
  EXPECT_EQ(Attributes(item_), std::vector<std::string>{});
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Error (line 7) - tag format not recognized ",
                                                  "Error (line 7) - tag format not recognized ",
                                                  "Error (line 7) - unexpected '=' token "}));
  EXPECT_EQ(status_.GetErrors(), 3);
}

// An unquoted value stores nothing: its name and its text are only logged, or, when white
// space ends the text, an error. The scan then goes on with the text it is in.
TEST_F(XmlTagItem, AttributesWithoutQuotesAreLoggedWarnings) {
  // London meets no opening quote and goes to the stray text; the tag ends before white space
  // could turn it into an error.
  Parse("ZONE TITLE=London");
  EXPECT_EQ(Attributes(item_), std::vector<std::string>{});
  EXPECT_EQ(status_.GetErrors() + status_.GetWarnings(), 0);
  // After TITLE is stored, stray starts a new name. No '=' follows, so the quoted q, quotes
  // included, is collected as one stray text.
  Parse("ZONE TITLE=\"x\" stray \"q\"");
  EXPECT_EQ(Attributes(item_), std::vector<std::string>{"TITLE=x"});
  EXPECT_EQ(status_.GetErrors() + status_.GetWarnings(), 0);
  const std::string log = logged_.LogBytes();
  for (const char* token : {"'TITLE'", "'London'", "'stray'", "'\"q\"'"})
    EXPECT_NE(log.find(std::string("Warning (line 7) - unexpected ") + token + " token"), std::string::npos) << token;
  EXPECT_EQ(item_.TakeAttribute("ID", status_, TRUE), "");
  EXPECT_EQ(Messages().back(), "Error (line 7) - attribute 'ID' missing in tag 'ZONE' ");

  // The name TITLE stays open while the scan looks for a quote: London is reported at the blank,
  // BASE= when a second '=' arrives, and SFC is then stored under TITLE.
  Parse("ZONE TITLE=London BASE=\"SFC\"");
  EXPECT_EQ(Attributes(item_), std::vector<std::string>{"TITLE=SFC"});
  // Index 0 still holds the missing ID reported above.
  EXPECT_EQ(Messages()[1], "Error (line 7) - unexpected 'London' token ");
  EXPECT_EQ(Messages()[2], "Error (line 7) - unexpected 'BASE=' token ");
}

TEST_F(XmlTagItem, AttributesAreTakenOutAndCounted) {
  Parse("ZONE TITLE=\"ZONE\" ID=\"\" EXTRA=\"1\" MORE=\"2\"");
  EXPECT_EQ(item_.TakeAttribute("TITLE", status_, TRUE), "ZONE");
  EXPECT_EQ(item_.GetTagName(), "ZONE");  // a value equal to the tag name leaves it
  EXPECT_EQ(item_.TakeAttribute("TITLE", status_, FALSE), "");
  EXPECT_EQ(item_.TakeAttribute("ID", status_, TRUE), "");
  EXPECT_EQ(item_.TakeAttribute("LABEL", status_, TRUE), "");
  item_.ReportUnexpectedAttributes(status_);
  // TITLE and the empty ID count once each; the second try for TITLE and the missing LABEL add
  // nothing.
  EXPECT_EQ(status_.GetCount("attributes"), 2);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Warning (line 7) - empty attribute 'ID' in tag 'ZONE'",
                                                  "Error (line 7) - attribute 'LABEL' missing in tag 'ZONE' ",
                                                  "Warning (line 7) - unexpected attribute 'EXTRA' in tag '<ZONE>'",
                                                  "Warning (line 7) - unexpected attribute 'MORE' in tag '<ZONE>'"}));
}

TEST_F(XmlTagItem, KeywordsAndChoicesMatchWithCase) {
  const FAlignments sides;
  const FArcSenses senses;
  Parse("ARC CLIP=\"RIGHT\" SIDE=\"left\" SENSE=\"ANTICLOCKWISE\" OTHER=\"clockwise\" EMPTY=\"\"");
  EXPECT_EQ(item_.TakeKeywordAttribute("CLIP", sides, status_, TRUE), 4);
  EXPECT_EQ(item_.TakeKeywordAttribute("SIDE", sides, status_, TRUE), 0);
  EXPECT_EQ(item_.TakeKeywordAttribute("NONE", sides, status_, FALSE), 0);
  EXPECT_EQ(item_.TakeChoiceAttribute("SENSE", senses, status_, FALSE), 0);
  EXPECT_EQ(item_.TakeChoiceAttribute("OTHER", senses, status_, FALSE), 1);
  // An empty value gives a warning besides the default, which is why the error count below stays
  // at 2: SIDE and OTHER.
  EXPECT_EQ(item_.TakeChoiceAttribute("EMPTY", senses, status_, FALSE), 1);
  EXPECT_EQ(item_.TakeChoiceAttribute("ABSENT", senses, status_, FALSE), 1);
  // The last entry differs from the first, so here the default is 0, where the arc senses default
  // to 1.
  FStringList noFirst;
  for (const char* word : {"YES", "NO", "NO"}) noFirst.AddTail(word);
  Parse("X A=\"YES\"");
  EXPECT_EQ(item_.TakeChoiceAttribute("A", noFirst, status_, FALSE), 1);
  EXPECT_EQ(item_.TakeChoiceAttribute("B", noFirst, status_, FALSE), 0);
  EXPECT_EQ(status_.GetErrors(), 2);
  EXPECT_EQ(Messages()[0], "Error (line 7) - invalid keyword value in 'SIDE' attribute 'left' ");
  EXPECT_EQ(Messages()[1], "Error (line 7) - invalid keyword value in 'OTHER' attribute 'clockwise' ");
}

TEST_F(XmlTagItem, EndAndNestedTagsAreChecked) {
  const FXMLTagwords words;
  const FIntegerList allowed = FIntegerList::FromValues(kXmlOrigin, kXmlLine);
  Parse("/ZONE");
  EXPECT_TRUE(item_.CheckEndTag("ZONE", status_, 38007));
  Parse("/zone");
  EXPECT_FALSE(item_.CheckEndTag("ZONE", status_, 38007));
  Parse("LINE TO=\"A\"/");
  EXPECT_EQ(item_.FindNestedTag(words, allowed, status_), kXmlLine);
  // Case matters, so this is an unknown word and gives two messages, while ARC is known but not
  // allowed and gives one.
  Parse("line TO=\"A\"/");
  EXPECT_EQ(item_.FindNestedTag(words, allowed, status_), 0);
  Parse("ARC/");
  EXPECT_EQ(item_.FindNestedTag(words, allowed, status_), 0);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Error (line 7) - End tag '</zone>' not expected ",
                                                  "Error (line 7) - tag '<line>' not recognized ",
                                                  "Warning (line 7) - unexpected nested tag 'line'",
                                                  "Warning (line 7) - unexpected nested tag 'ARC'"}));
}

TEST_F(XmlTagItem, ASkippedElementEndsWithItsOwnEndTag) {
  platform::testing::TemporaryFolder folder;
  FStreamFile stream(WriteBytes(folder, "skip.xml",
                                "<FOREST a=\"1\">\r\n<TREE><LEAF/></TREE>\r\n<TREE/>\r\n</FOREST>\r\n<AFTER/>\r\n")
                         .c_str());
  ASSERT_TRUE(stream.LoadFile());
  ASSERT_TRUE(stream.NextTag(item_, status_));
  item_.ParseTag(status_);
  item_.SkipElement(stream, status_, StatusBarProgress());
  // The test read the FOREST start tag itself, so the five are TREE, LEAF/, /TREE, TREE/ and
  // /FOREST, with depth going 2, 2, 1, 1, 0.
  EXPECT_EQ(status_.GetCount("skipped"), 5);
  FItem next;
  ASSERT_TRUE(stream.NextTag(next, status_));
  EXPECT_EQ(next.GetNameRef(), "AFTER/");
  EXPECT_EQ(next.GetId(), 5);

  // An empty-element tag has nothing to skip; an unterminated element runs to the end.
  Parse("LEAF/");
  item_.SkipElement(stream, status_, StatusBarProgress());
  EXPECT_EQ(status_.GetCount("skipped"), 5);
  FStreamFile open(WriteBytes(folder, "open.xml", "<A>\r\n<B>\r\n<C/>").c_str());
  ASSERT_TRUE(open.LoadFile());
  ASSERT_TRUE(open.NextTag(item_, status_));
  item_.ParseTag(status_);
  item_.SkipElement(open, status_, StatusBarProgress());
  // B and C/ are counted; depth is still 2 when the stream has no more tags, which ends the loop.
  EXPECT_EQ(status_.GetCount("skipped"), 5 + 2);
  EXPECT_FALSE(open.NextTag(next, status_));
}

}  // namespace
