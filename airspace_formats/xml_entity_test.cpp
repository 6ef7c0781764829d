/*
 * Reads small XML texts with the reader entities and checks what the reading leaves behind:
 * messages with line numbers, the "tags" and "skipped" counts, the comment lines a reader kept and
 * the place the stream has reached. A text goes into a file of a temporary folder, a stream loads
 * it, and a reader made for the tag id merges the element without a parent. Stream and status stay
 * in the fixture, so that a test can read on behind the element and see that the reader stopped at
 * the right tag.
 */
#include "airspace_formats/xml_entity.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "airspace_formats/test_texts.h"
#include "airspace_formats/xml_tag_item.h"
#include "airspace_formats/xml_vocabulary.h"
#include "foundation/import_status.h"
#include "foundation/test_files.h"
#include "messages/private_messages.h"
#include "graphics/test_application.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/temporary_folder.h"
#include "storage/stream_file.h"
#include "ui/status_bar_progress.h"

namespace {

using airspace_formats_testing::Strings;

// Reads an element of the text whose start tag is the first tag after the processing
// instruction, with a reader of the tag id.
class XmlEntityReading : public ::testing::Test {
 protected:
  // Merge is handed a start tag already taken from the stream and parsed, so the loop reads up to
  // that tag and leaves the stream just behind it. In a text without an instruction the first
  // named tag is the element itself.
  std::unique_ptr<FXMLEntity> ReadElement(const std::string& text, LONG tagId) {
    stream_ = std::make_unique<FStreamFile>(WriteBytes(folder_, "airspace.xml", text).c_str());
    EXPECT_TRUE(stream_->LoadFile());
    std::unique_ptr<FXMLEntity> reader = FXMLEntity::Create(tagId, &words_, StatusBarProgress());
    EXPECT_NE(reader, nullptr);
    FXMLItem tag;
    while (stream_->NextTag(tag, status_)) {
      tag.ParseTag(status_);
      if (!tag.GetName().IsEmpty() && tag.GetName()[0] != '?') break;
    }
    reader->Merge(nullptr, tag, *stream_, status_);
    return reader;
  }
  // The next tag after the element, "" at the end of the text.
  std::string NextTag() {
    FItem tag;
    return stream_->NextTag(tag, status_) ? std::to_string(tag.GetId()) + ":" + tag.GetNameRef().GetString() : "";
  }

  messages_testing::LoggedApplication logged_;
  platform::testing::TemporaryFolder folder_;
  const FXMLTagwords words_;
  // Declared after the folder and therefore destroyed before it, so the stream is gone when the
  // folder of its file goes.
  std::unique_ptr<FStreamFile> stream_;
  FImportStatus status_{"", FImportStatus::kErrors | FImportStatus::kWarnings};
};

TEST(XmlEntity, EachKindAllowsItsOwnNestedTags) {
  const FXMLTagwords words;
  const struct {
    LONG id;
    const char* name;
    std::vector<LONG> allowed;
  } kinds[] = {{3, "ZONE", {12, 13, 14, 15, 17, 6}}, {4, "PATH", {5, 3, 9}},        {5, "SEGMENT", {3, 12, 13, 10, 9, 17, 6}},
               {6, "NOTES", {16}},                   {7, "WAYPOINT", {}},           {9, "LEVELCHANGE", {12, 13}},
               {10, "CLIPLINE", {12, 13}}};
  for (const auto& kind : kinds) {
    const std::unique_ptr<FXMLEntity> reader = FXMLEntity::Create(kind.id, &words, StatusBarProgress());
    ASSERT_NE(reader, nullptr) << kind.id;
    EXPECT_EQ(reader->GetId(), kind.id);
    EXPECT_EQ(reader->GetTagName(), kind.name);
    // Copied into a vector and compared whole, so the order in which a kind allows its tags
    // counts, not just the set.
    std::vector<LONG> allowed;
    for (int i = 0; i < reader->GetAllowed().GetCount(); ++i) allowed.push_back(reader->GetAllowed().GetValueAt(i));
    EXPECT_EQ(allowed, kind.allowed) << kind.name;
    EXPECT_EQ(reader->GetAllowed().GetItem().GetNameRef(), "allowed");
  }
  // 12 and 17 are allowed inside other elements and still have no reader of their own; a null
  // result here is the normal answer for such ids.
  for (LONG id : {0, 8, 11, 12, 17, 99}) EXPECT_EQ(FXMLEntity::Create(id, &words, StatusBarProgress()), nullptr) << id;
  EXPECT_EQ(FXMLEntity::Create(3, nullptr, StatusBarProgress())->GetTagName(), "");
}

TEST_F(XmlEntityReading, NestedElementsAreReadToTheirEndTagsWithLineNumbers) {
  // Made before the reading, because it collects the progress messages that are counted at the
  // end.
  platform::testing::MainWindowStandIn main;
  const std::unique_ptr<FXMLEntity> path = ReadElement(
      "<?xml version=\"1.0\"?>\r\n"
      "<PATH TITLE=\"A1\">\r\n"
      "<!-- first -->\r\n"
      "<ZONE TITLE=\"Z\"><LINE TO=\"A\"/></ZONE>\r\n"
      "<SEGMENT BASE=\"SFC\" TOP=\"FL,65\">\r\n"
      "<CLIPLINE CLIP=\"LEFT\" ID=\"C1\"><ORIGIN PSN=\"A.B\"/><LINE TO=\"C.D\"/></CLIPLINE>\r\n"
      "<ARC CENTRE=\"x\" TO=\"y\"/>\r\n"
      "<FOO><ZONE/><BAR></BAR></FOO>\r\n"
      "</SEGMENT>\r\n"
      "<!-- trailing -->\r\n"
      "<?pi?>\r\n"
      "<!DOCTYPE x>\r\n"
      "< bad>\r\n"
      "</path>\r\n"
      "<AFTER/>\r\n",
      kXmlPath);
  EXPECT_EQ(Strings(status_.GetMessages()),
            (std::vector<std::string>{"Warning (line 7) - unexpected nested tag 'ARC'",
                                      "Error (line 8) - tag '<FOO>' not recognized ",
                                      "Warning (line 8) - unexpected nested tag 'FOO'",
                                      "Warning (line 11) - unexpected instruction tag",
                                      "Warning (line 12) - unexpected definition tag",
                                      "Error (line 13) - tag format not recognized ",
                                      "Error (line 13) - tag format not recognized ",
                                      "Error (line 14) - End tag '</path>' not expected "}));
  EXPECT_EQ(status_.GetCount("tags"), 6);  // ZONE LINE SEGMENT CLIPLINE ORIGIN LINE
  EXPECT_EQ(status_.GetCount("skipped"), 4);
  // The first comment went to the zone's reader; the trailing one stays with the path's.
  EXPECT_EQ(Strings(path->GetCommentLines()), (std::vector<std::string>{" trailing "}));
  EXPECT_EQ(NextTag(), "15:AFTER/");

  // One progress step per tag read, skipped ones included, each further into the text.
  const auto steps = main.Messages(WM_PROGRESS_SET, WM_PROGRESS_SET);
  EXPECT_EQ(steps.size(), 8u + 2u + 4u + 3u + 4u);  // path, zone, segment, clip line, skipped
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i].lParam, steps[i - 1].lParam);
}

TEST_F(XmlEntityReading, CommentsTravelToTheNextNestedElement) {
  struct Keeper : FXMLEntity {
    using FXMLEntity::FXMLEntity;
  };
  FStringList comments;
  comments.AddTail("one");
  const std::unique_ptr<FXMLEntity> zone = FXMLEntity::Create(kXmlZone, &words_, StatusBarProgress());
  zone->GetCommentLines().AddTail("own");
  zone->TakeComments(comments);
  EXPECT_TRUE(comments.IsEmpty());
  EXPECT_EQ(Strings(zone->GetCommentLines()), (std::vector<std::string>{"own", "one"}));

  const std::unique_ptr<FXMLEntity> notes =
      ReadElement("<NOTES><!--a--><!--b--><PARA TEXT=\"x\"/><!--c--></NOTES><NEXT/>", kXmlNotes);
  // A PARA takes no comments over, so "a" and "b" stay with the notes, and "c" joins them behind.
  EXPECT_EQ(Strings(notes->GetCommentLines()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(status_.GetCount("tags"), 1);
  EXPECT_EQ(status_.GetErrors() + status_.GetWarnings(), 0);
  EXPECT_EQ(NextTag(), "1:NEXT/");
}

TEST_F(XmlEntityReading, AnElementWithoutEndTagEndsWithTheText) {
  // The quoted ">" must not end the LINE tag; if it did, the rest of the tag would upset the count
  // of 2 or leave a message.
  ReadElement("<?xml?>\n<ZONE TITLE=\"x\">\n<LINE TO=\"A>B\" />\n<LABEL PSN=\"B\"/>\n", kXmlZone);
  EXPECT_EQ(status_.GetCount("tags"), 2);
  EXPECT_EQ(status_.GetErrors() + status_.GetWarnings(), 0);
  EXPECT_EQ(NextTag(), "");
}

TEST_F(XmlEntityReading, AnArcInALevelChangeIsRefused) {
  ReadElement("<LEVELCHANGE><ARC CENTRE=\"A\" TO=\"B\"/><LINE TO=\"C\"/></LEVELCHANGE>", kXmlLevelChange);
  EXPECT_EQ(Strings(status_.GetMessages()), std::vector<std::string>{"Warning (line 1) - unexpected nested tag 'ARC'"});
  EXPECT_EQ(status_.GetCount("tags"), 1);
}

TEST_F(XmlEntityReading, AnEmptyElementReadsNothing) {
  ReadElement("<WAYPOINT NAME=\"DTY\" PSN=\"520000N,0010000W\"/>\n<ZONE/>\n", kXmlWaypoint);
  EXPECT_EQ(status_.GetCount("tags"), 0);
  EXPECT_EQ(NextTag(), "2:ZONE/");
}

// Binary bytes, unmatched quotes and very long tags end in messages, never in a crash.
TEST_F(XmlEntityReading, BinaryAndLongTextIsReadSafely) {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(2718);
  std::string bytes = "<ZONE>";
  for (int i = 0; i < 20000; ++i) {
    const char pick = static_cast<char>(random() % 256);
    // The first test that fits wins: i = 0 gives "<", 89 gives ">", 83 gives a quote, and the
    // other places keep the random byte.
    bytes += (i % 97 == 0) ? '<' : (i % 89 == 0) ? '>' : (i % 83 == 0) ? '"' : pick;
  }
  ReadElement(bytes, kXmlZone);
  EXPECT_GT(status_.GetErrors() + status_.GetWarnings(), 0);

  // A fresh status, or the tags counted in the random bytes would add to the count of 1 expected
  // below.
  status_ = FImportStatus("", FImportStatus::kErrors | FImportStatus::kWarnings);
  const std::string title(200000, 'T');
  ReadElement("<PATH>\n<ZONE TITLE=\"" + title + "\" " + std::string(5000, 'x') + "/>\n</PATH>\n<NEXT/>", kXmlPath);
  EXPECT_EQ(status_.GetCount("tags"), 1);
  EXPECT_NE(NextTag().find(":NEXT/"), std::string::npos);
}

}  // namespace
