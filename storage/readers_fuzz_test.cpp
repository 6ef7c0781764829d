// The readers of text files, the profile, stream and XML files and record tables, fed mutated
// files by the fuzz driver: each is read or refused with a coded report, within its budget.
#include <gtest/gtest.h>

#include "foundation/import_status.h"
#include "foundation/item.h"
#include "foundation/profile_map.h"
#include "foundation/string_list.h"
#include "foundation/text_file.h"
#include "foundation/xml_item.h"
#include "messages/test_fuzz.h"
#include "platform/testing/file_bytes.h"
#include "storage/stream_file.h"
#include "storage/test_record_tables.h"

namespace {

using messages_testing::FuzzReader;
using messages_testing::FuzzVerdict;
using messages_testing::Verdict;
using platform::testing::TemporaryFolder;

// Holds the started run and a folder for the mutated files. A test passes seeds and a reader
// function to FuzzReader, and the reader goes through the input to its end and answers whether it
// was read or refused.
class ReadersFuzz : public ::testing::Test {
 protected:
  StartedRun started;
  TemporaryFolder folder;
  // A test uses one name throughout, so each mutated input replaces the one before it.
  std::string Put(const std::string& name, const std::string& bytes) {
    platform::testing::WriteBytes(folder.File(name), bytes);
    return folder.File(name);
  }
};

TEST_F(ReadersFuzz, TextFilesLineByLineAndAsCsvRecords) {
  // The seeds cover a quoted field running over a line end, an empty line, a lone line feed and a
  // line of 9000 characters.
  const std::vector<std::string> seeds = {"first line\r\nsecond, \"quoted\r\nover lines\",x\r\n\r\n<tag a=\"1\"/>\n",
                                          std::string(9000, 'w') + "\r\nend"};
  const auto result = FuzzReader(seeds, [&](const std::string& input) {
    const std::string path = Put("lines.txt", input);
    FTextFile lines(path.c_str(), FTextFile::kStandardBufferSize);
    if (!lines.OpenForReading()) return FuzzVerdict::kRefused;
    CString line;
    FItem numbered;
    // The two line readers take turns on one file, so they must share its position correctly. The
    // loop ends when either finds no more.
    while (lines.ReadLine(line) && lines.ReadNumberedLine(numbered, TRUE)) {
    }
    lines.Close();
    // The same bytes are read again from the start as CSV records, where a quoted field may join
    // several lines.
    FTextFile records(path.c_str(), FTextFile::kStandardBufferSize);
    if (!records.OpenForReading()) return FuzzVerdict::kRefused;
    FItem record;
    while (records.ReadCsvRecord(record)) {
    }
    records.Close();
    return FuzzVerdict::kRead;
  }, 1000);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

TEST_F(ReadersFuzz, ProfileFiles) {
  // The seeds include an empty section name, a value with a second equals sign, an unclosed
  // bracket and a line with an empty key.
  const std::vector<std::string> seeds = {
      "[PATHS]\r\nReport=/tmp/report.txt\r\n\r\n[TRACE]\r\nSpool=(start)\r\n; note\r\n[]\r\nkey=value=more\r\n",
      "[SERIAL PORTS]\r\nCOM1=/dev/ttyUSB0\r\n[\r\n=empty key\r\n"};
  const auto result = FuzzReader(seeds, [&](const std::string& input) {
    FProfileMap profile;
    return Verdict(profile.Load(Put("profile.ini", input).c_str(), FALSE));
  }, 1000);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

TEST_F(ReadersFuzz, StreamFilesElementByElement) {
  const std::vector<std::string> seeds = {
      "<html><body class=\"x\">\r\n<p class=\"right\">Hill &amp; Dale &#233;</p>\r\n<td a=1 b='2'>text</td>\r\n",
      std::string("a\0<b>c</b>", 10)};
  const auto result = FuzzReader(seeds, [&](const std::string& input) {
    FStreamFile file(Put("page.htm", input).c_str());
    if (!file.LoadFile()) return FuzzVerdict::kRefused;
    PXMLItem item;
    FImportStatus status;
    while (file.ReadElement(item, status)) item.ParseTag(status);
    // The element loop has used up the file, so the attribute pass needs the cursor back at the
    // start.
    file.ResetCursor();
    CString name, value;
    while (file.NextAttribute(name, value)) {
    }
    return FuzzVerdict::kRead;
  }, 1000);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

TEST_F(ReadersFuzz, XmlTags) {
  const std::vector<std::string> seeds = {"table title=\"Hill &amp; Dale\" timestamp=\"14:03:22 29/05/2016\" /",
                                          "?xml version=\"1.0\" encoding=\"UTF-8\"?", "!-- a comment --",
                                          "Placemark id=\"&#x1F600;\" name=\"&lt;x&gt;\""};
  const auto result = FuzzReader(seeds, [](const std::string& input) {
    // The explicit length keeps zero bytes that a mutation may put into the tag.
    PXMLItem item(CString(input.data(), static_cast<int>(input.size())));
    FImportStatus status;
    item.ParseTag(status);
    item.GetAttributeValue("title");
    // A tag is never refused here, so only failures that FuzzReader itself notices count.
    return FuzzVerdict::kRead;
  });
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

TEST_F(ReadersFuzz, RecordTables) {
  std::string sound;
  {
    // A table filled with 40 records supplies the seed bytes. The inner scope destroys it before
    // mutated files are written to the folder.
    TestTable table(kFixes, folder.Path());
    ASSERT_TRUE(table.CreateFilled(40));
    sound = ReadAll(table.GetPathName().GetString());
  }
  const auto result = FuzzReader({sound}, [&](const std::string& input) {
    platform::testing::WriteBytes(folder.File("table.fli"), input);
    TestTable table(kFixes, folder.Path());
    const bool read = table.LoadFromFile();
    // Whether the load succeeds or not, the records that can be walked must agree with the table's
    // own count.
    EXPECT_EQ(static_cast<LONG>(table.Tags().size()), table.CountRecords());
    return Verdict(read);
  }, 1000);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  // Guards the test itself: if few mutations were refused, the table's checks would hardly have
  // been exercised.
  EXPECT_GT(result.refused, 100);
}

}  // namespace
