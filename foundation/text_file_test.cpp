/*
 * Exercises FTextFile on real files in temporary folders, comparing what it reads and writes with
 * exact bytes, line numbers and offsets. The reading tests lay the file down with WriteBytes, so
 * the line ends on disk are those of the literal, then follow the line count and the two line
 * offsets through reads, put-backs and seeks. The tests of the writers go the other way, writing
 * through FTextFile and looking at the result with ReadAll. BoxTexts, or Boxes of a test run,
 * gives the messages shown, which is how a test proves that a failure was reported or that none
 * was.
 */
#include "foundation/text_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "messages/test_run.h"
#include "foundation/item.h"
#include "foundation/string_list.h"
#include "foundation/string_map.h"
#include "foundation/test_files.h"
#include "platform/sys/file_operations.h"
#include "platform/testing/temporary_folder.h"

using platform::testing::TemporaryFolder;

namespace {

// Reads on from the current position, not from the start, until ReadLine returns false; a caller
// that has already read lines gets only what is left. An overlong line gives several entries, one
// for each piece.
std::vector<std::string> ReadAllLines(FTextFile& file) {
  std::vector<std::string> lines;
  CString line;
  while (file.ReadLine(line)) lines.push_back(line.str());
  return lines;
}

}  // namespace

TEST(TextFile, LongLinesArriveInPiecesOfTheBufferSize) {
  TemporaryFolder dir;
  std::string path = dir.File("long.txt");
  // A piece holds at most 8191 characters. The 8190 a's fit together with their line end. The 8191
  // b's fill a piece, so their line end comes next as an empty line. The 20000 c's split into 8191
  // + 8191 + 3618, and the last piece takes the line end with it.
  WriteBytes(path, std::string(8190, 'a') + "\r\n" + std::string(8191, 'b') + "\r\n" + std::string(20000, 'c') + "\r\nend");
  FTextFile file(path.c_str(), FTextFile::kStandardBufferSize);
  ASSERT_TRUE(file.OpenForReading());
  std::vector<std::size_t> lengths;
  for (const auto& line : ReadAllLines(file)) lengths.push_back(line.size());
  EXPECT_EQ(lengths, (std::vector<std::size_t>{8190, 8191, 0, 8191, 8191, 3618, 3}));
  // Pieces count as lines: the file has four lines, the count is 7.
  EXPECT_EQ(file.GetLineCount(), 7);
  // Every byte of the file is counted, pieces included.
  EXPECT_EQ(file.GetNextLineOffset(), static_cast<LONG>(ReadAll(path).size()));
}

TEST(TextFile, EmptyFileAndMissingLastLineEnd) {
  TemporaryFolder dir;
  WriteBytes(dir.File("empty.txt"), "");
  FTextFile empty(dir.File("empty.txt").c_str(), FTextFile::kStandardBufferSize);
  ASSERT_TRUE(empty.OpenForReading());
  // The old text shows that a read failing at the end empties the line rather than leaving it
  // alone.
  CString line = "old";
  EXPECT_FALSE(empty.ReadLine(line));
  EXPECT_TRUE(line.IsEmpty());

  // The last line has no line end and is still returned whole; only the read after it fails.
  WriteBytes(dir.File("last.txt"), "one\r\ntwo");
  FTextFile last(dir.File("last.txt").c_str(), FTextFile::kStandardBufferSize);
  ASSERT_TRUE(last.OpenForReading());
  EXPECT_EQ(ReadAllLines(last), (std::vector<std::string>{"one", "two"}));
  EXPECT_FALSE(last.ReadLine(line));
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(TextFile, ANulInALineIsText) {
  TemporaryFolder dir;
  const std::string path = dir.File("nul.txt");
  // The length is given because a string built from the bare literal would stop at the first NUL,
  // here at once.
  WriteBytes(path, std::string("\0<audit />\r\na\0b\nlast\0", 21));
  FTextFile file(path.c_str(), FTextFile::kStandardBufferSize);
  ASSERT_TRUE(file.OpenForReading());
  EXPECT_EQ(ReadAllLines(file),
            (std::vector<std::string>{std::string("\0<audit />", 10), std::string("a\0b", 3), std::string("last\0", 5)}));
  // 12 bytes for the first line with CR LF, 4 for the second with LF, 5 for the last without a
  // line end.
  EXPECT_EQ(file.GetNextLineOffset(), 21);
}

// The same text with CR LF and with LF line ends: the lines, their numbers, going back one
// line and returning to a remembered offset all behave the same.
TEST(TextFile, LfAndCrLfFilesReadAndUnreadAlike) {
  // An empty line, blanks at both ends and a lone CR: the CR is text and must not end the line in
  // either form.
  const std::vector<std::string> lines = {"first", "", "  third\tline ", "a\rb", "fifth", "last"};
  for (const char* end : {"\r\n", "\n"}) {
    SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
    TemporaryFolder dir;
    std::string path = dir.File("lines.txt");
    std::string text;
    for (const auto& line : lines) text += line + end;
    WriteBytes(path, text);

    FTextFile file(path.c_str(), FTextFile::kStandardBufferSize);
    ASSERT_TRUE(file.OpenForReading());
    std::vector<LONG> starts;
    CString line;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Taken before the read, this is where the coming line starts, so GetLastLineOffset must
      // give the same value after it. For "fifth" that is 29 with CR LF and 25 with LF.
      starts.push_back(file.GetNextLineOffset());
      ASSERT_TRUE(file.ReadLine(line));
      EXPECT_EQ(line.str(), lines[i]);
      EXPECT_EQ(file.GetLastLineOffset(), starts[i]);
      // Going back one line gives the same line again, with the same count.
      ASSERT_TRUE(file.UnreadLine());
      EXPECT_EQ(file.GetLineCount(), static_cast<int>(i));
      // This read also moves the file on again; without it the next pass would get the same line.
      ASSERT_TRUE(file.ReadLine(line));
      EXPECT_EQ(line.str(), lines[i]);
      EXPECT_EQ(file.GetLineCount(), static_cast<int>(i + 1));
    }
    EXPECT_FALSE(file.ReadLine(line));

    // Each remembered offset is the first byte of its line.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The end has been reached by now, so the first seek must also bring the file back from
      // there.
      ASSERT_EQ(file.SeekToOffset(starts[i]), starts[i]);
      ASSERT_TRUE(file.ReadLine(line));
      EXPECT_EQ(line.str(), lines[i]);
    }
    // Rewind resets the line count along with the position, and SkipToOffset then goes forward
    // from the start.
    ASSERT_EQ(file.Rewind(), 0);
    EXPECT_EQ(file.GetLineCount(), 0);
    EXPECT_TRUE(file.SkipToOffset(starts[4]));
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line.str(), "fifth");
  }
  EXPECT_TRUE(BoxTexts().empty());
}

// Lines seen where they were read, some across the read-ahead's refills, with the file's size
// asked between (which gives the read-ahead back): each next line, and each line put back and
// read again, is whole, and told plain ASCII or not (some end in a byte above 0x7F).
TEST(TextFile, LinesReadInPlaceAndPutBackAcrossTheReadAhead) {
  std::vector<std::string> lines;
  std::string text;
  for (int i = 0; text.size() < 50000; ++i) {
    lines.push_back(std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'a' + i % 26));
    if (i % 5 == 0) lines.back() += '\xE9';
    text += lines.back() + (i % 2 ? "\r\n" : "\n");
  }
  const auto plainOf = [](const std::string& line) { return line.find('\xE9') == std::string::npos; };
  TemporaryFolder dir;
  const std::string path = dir.File("many.txt");
  WriteBytes(path, text);
  FTextFile file(path.c_str(), FTextFile::kStandardBufferSize);
  ASSERT_TRUE(file.OpenForReading());
  std::string_view line;
  bool plain = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_TRUE(file.ReadNonBlankLineInPlace(line, FALSE, plain));
    ASSERT_EQ(line, lines[i]);
    ASSERT_EQ(plain, plainOf(lines[i]));
    // Both interruptions meet at i = 3, 9, 15 and so on, where the line is put back after the
    // length was asked. At i = 1 there is only the put-back, at i = 0 only the length.
    if (i % 3 == 0) {
      ASSERT_EQ(file.GetLength(), static_cast<LONGLONG>(text.size()));
    }
    if (i % 2 == 0) continue;
    ASSERT_TRUE(file.UnreadLine());
    ASSERT_TRUE(file.ReadNonBlankLineInPlace(line, FALSE, plain));
    ASSERT_EQ(line, lines[i]);
    ASSERT_EQ(plain, plainOf(lines[i]));
  }
  EXPECT_FALSE(file.ReadNonBlankLineInPlace(line, FALSE, plain));
  // The failed read at the end does not use up the put-back: the last line comes again.
  ASSERT_TRUE(file.UnreadLine());
  ASSERT_TRUE(file.ReadNonBlankLineInPlace(line, FALSE, plain));
  EXPECT_EQ(line, lines.back());
  EXPECT_EQ(plain, plainOf(lines.back()));
  EXPECT_TRUE(BoxTexts().empty());
}

// One put-back goes back one line, but a second in a row goes to the start of the file. The count
// just drops by one each time, 5 to 4 to 3, so it no longer matches the position when "1" is read.
TEST(TextFile, UnreadTwiceRestartsAtTheFirstLine) {
  TemporaryFolder dir;
  std::string path = dir.File("five.txt");
  WriteBytes(path, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
  FTextFile file(path.c_str(), FTextFile::kStandardBufferSize);
  ASSERT_TRUE(file.OpenForReading());
  CString line;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(file.ReadLine(line));
  ASSERT_TRUE(file.UnreadLine());
  ASSERT_TRUE(file.UnreadLine());
  EXPECT_EQ(file.GetLineCount(), 3);
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line.str(), "1");
}

TEST(TextFile, ASourceReadSharesItsFileWithReadersButNotWithThisProcesssExclusiveOpens) {
  FTestRun run;
  TemporaryFolder dir;
  std::string path = dir.File("flight.txt");
  WriteBytes(path, "1\r\n2\r\n3\r\n");
  FTextFile first(path.c_str(), FTextFile::kStandardBufferSize);
  FTextFile second(path.c_str(), FTextFile::kStandardBufferSize);
  ASSERT_TRUE(first.OpenSourceForReading());
  ASSERT_TRUE(second.OpenSourceForReading());
  CString line;
  ASSERT_TRUE(first.ReadLine(line));
  ASSERT_TRUE(first.ReadLine(line));
  // The second put-back opens the file again, shared as before, while the other reader holds it.
  ASSERT_TRUE(first.UnreadLine());
  ASSERT_TRUE(first.UnreadLine());
  EXPECT_EQ(ReadAllLines(first), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(ReadAllLines(second), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(run.Boxes().empty());

  // Neither reader has been closed, so this exclusive open meets them in the same process: it
  // fails and shows one message.
  FTextFile exclusive(path.c_str(), FTextFile::kStandardBufferSize);
  EXPECT_FALSE(exclusive.OpenForReading());
  EXPECT_EQ(run.Boxes().size(), 1u);
}

TEST(TextFile, PutBackLineComesFromMemoryNotTheFile) {
  TemporaryFolder dir;
  std::string path = dir.File("goes.txt");
  // The lines start at 0, 5 and 9. The mixed line ends make "one" take 5 bytes and "two" only 4,
  // so a put-back must restore the offset of the line as it was really stored.
  WriteBytes(path, "one\r\ntwo\nthree\r\n");
  FTextFile file(path.c_str(), FTextFile::kStandardBufferSize);
  ASSERT_TRUE(file.OpenForReading());
  CString line;
  ASSERT_TRUE(file.ReadLine(line));
  ASSERT_TRUE(file.ReadLine(line));
  // Neither reopened nor sought: the file may be gone by now.
  std::filesystem::remove(path);
  ASSERT_TRUE(file.UnreadLine());
  EXPECT_EQ(file.GetLineCount(), 1);
  EXPECT_EQ(file.GetNextLineOffset(), 5);
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line.str(), "two");
  EXPECT_EQ(file.GetLineCount(), 2);
  EXPECT_EQ(file.GetLastLineOffset(), 5);
  EXPECT_EQ(file.GetNextLineOffset(), 9);
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line.str(), "three");
  EXPECT_FALSE(file.ReadLine(line));
  // At the end the last line can still be put back.
  ASSERT_TRUE(file.UnreadLine());
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line.str(), "three");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(TextFile, NumberedTagAndNonBlankReaders) {
  TemporaryFolder dir;
  std::string path = dir.File("readers.txt");
  // Seven lines: 2 is empty, 4 holds only a blank and a tab, and 7 is a tag with nothing in it.
  WriteBytes(path, "a\n\nc\n \t\n  x y\t\n  <Tag Name>  \n<>\n");
  FTextFile file(path.c_str(), FTextFile::kStandardBufferSize);
  ASSERT_TRUE(file.OpenForReading());
  FItem item;
  ASSERT_TRUE(file.ReadNumberedLine(item, FALSE));
  EXPECT_EQ(item.GetId(), 1);
  EXPECT_EQ(item.GetName().str(), "a");
  ASSERT_TRUE(file.ReadNumberedLine(item, FALSE));
  EXPECT_EQ(item.GetId(), 3);
  EXPECT_EQ(item.GetName().str(), "c");
  CString line;
  ASSERT_TRUE(file.ReadNonBlankLine(line, TRUE));
  EXPECT_EQ(line.str(), "x y");
  ASSERT_TRUE(file.ReadTagLine(item));
  EXPECT_EQ(item.GetId(), 6);
  EXPECT_EQ(item.GetName().str(), "Tag Name");
  // An empty tag name is a success; only the result tells it from the end of the file.
  ASSERT_TRUE(file.ReadTagLine(item));
  EXPECT_EQ(item.GetName().str(), "");
  EXPECT_FALSE(file.ReadNonBlankLine(line, TRUE));
  EXPECT_TRUE(line.IsEmpty());

  ASSERT_EQ(file.Rewind(), 0);
  ASSERT_TRUE(file.ReadNumberedRawLine(item));
  ASSERT_TRUE(file.ReadNumberedRawLine(item));
  EXPECT_EQ(item.GetId(), 2);
  EXPECT_EQ(item.GetName().str(), "");
  EXPECT_EQ(file.DescribePosition().str(), "readers.txt - line: 2");
}

TEST(TextFile, CsvRecordsJoinQuotedLinesAndFieldsAreSplit) {
  TemporaryFolder dir;
  std::string path = dir.File("records.csv");
  WriteBytes(path, "\r\nname,\"two\r\n\r\nlines\",x\r\n a , \"b,c\",\"say \"\"hi\"\"\"\r\nopen,\"never closed\r\nrest\r\n");
  FTextFile file(path.c_str(), FTextFile::kStandardBufferSize);
  ASSERT_TRUE(file.OpenForReading());
  FItem record;
  ASSERT_TRUE(file.ReadCsvRecord(record));
  // The id is the number of the line where the record starts.
  EXPECT_EQ(record.GetId(), 2);
  EXPECT_EQ(record.GetName().str(), "name,\"two\r\n\r\nlines\",x");

  FStringList fields;
  // A leftover entry, to show that the list is emptied before the fields are put in. The fields
  // lose their outer blanks and quotes, and a doubled quote becomes one.
  fields.AddTail("stale");
  ASSERT_TRUE(file.ReadCsvFields(fields));
  std::vector<std::string> got;
  for (POSITION pos = fields.GetHeadPosition(); pos;) got.push_back(fields.GetNext(pos).str());
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b,c", "say \"hi\""}));

  // The file ends inside the quotes: what was read comes back, and the result is FALSE.
  EXPECT_FALSE(file.ReadCsvRecord(record));
  EXPECT_EQ(record.GetId(), 6);
  EXPECT_EQ(record.GetName().str(), "open,\"never closed\r\nrest");
}

TEST(TextFile, WritesCrLfLinesWithBlankLinesBefore) {
  TemporaryFolder dir;
  std::string path = dir.File("out.txt");
  FTextFile file(path.c_str(), FTextFile::kStandardBufferSize);
  ASSERT_TRUE(file.Create(""));
  // The two blank lines before the text are counted too, which makes 3.
  ASSERT_TRUE(file.WriteLine("x", 2));
  EXPECT_EQ(file.GetLineCount(), 3);
  // A final LF is not doubled by the line end that WriteLine adds. An LF inside the text becomes
  // CR LF even when a CR is already there, so the next line is stored with CR CR LF.
  ASSERT_TRUE(file.WriteLine("ends\n", 0));
  ASSERT_TRUE(file.WriteLine("a\r\nb", 0));
  ASSERT_TRUE(file.WriteBlankLine(TRUE));
  ASSERT_TRUE(file.WriteBlankLine(TRUE));  // after a blank line: nothing
  ASSERT_TRUE(file.WriteIndentedLine("in", 3));
  FStringList lines;
  lines.AddTail("l1");
  lines.AddTail("l2");
  ASSERT_TRUE(file.WriteLines(lines, TRUE));
  FStringMap map;
  // The higher key is set first, and v2 is written first: the values follow the order of setting,
  // not the order of the keys.
  map.Set("k2", "v2", FALSE);
  map.Set("k1", "v1", FALSE);
  ASSERT_TRUE(file.WriteMapValues(map));
  file.Close();
  EXPECT_EQ(ReadAll(path), "\r\n\r\nx\r\nends\r\na\r\r\nb\r\n\r\n   in\r\nl1\r\nl2\r\nv2\r\nv1\r\n");

  FTextFile first(dir.File("first.txt").c_str(), FTextFile::kStandardBufferSize);
  // A text given to Create becomes the first line; the empty one above wrote nothing.
  ASSERT_TRUE(first.Create("head"));
  first.Close();
  EXPECT_EQ(ReadAll(dir.File("first.txt")), "head\r\n");
}

TEST(TextFile, BufferedAppendWritesWholeLinesInPieces) {
  TemporaryFolder dir;
  std::string path = dir.File("report.txt");
  WriteBytes(path, "old\r\n");
  {
    FTextFile file(path.c_str(), FTextFile::kStandardBufferSize);
    // The 16 bytes include line ends. Two lines take 14, and "next" with 6 more would make 20, so
    // the waiting lines are written before it is stored.
    ASSERT_TRUE(file.OpenForAppend(16));
    ASSERT_TRUE(file.WriteLine("12345", 0));  // 7 bytes
    ASSERT_TRUE(file.WriteLine("abcde", 0));  // 14 bytes: still in memory
    EXPECT_EQ(ReadAll(path), "old\r\n");
    ASSERT_TRUE(file.WriteLine("next", 0));  // does not fit: the first two go out
    EXPECT_EQ(ReadAll(path), "old\r\n12345\r\nabcde\r\n");
    std::string longLine(40, 'L');
    // With its line end this takes 42 bytes. "next" goes out first, and the long line then waits
    // in memory, as the following check shows.
    ASSERT_TRUE(file.WriteLine(longLine.c_str(), 0));  // the buffer grows to hold it
    EXPECT_EQ(ReadAll(path), "old\r\n12345\r\nabcde\r\nnext\r\n");
    ASSERT_TRUE(file.WriteLine("tail", 1));
    file.Close();
    EXPECT_EQ(ReadAll(path), "old\r\n12345\r\nabcde\r\nnext\r\n" + longLine + "\r\n\r\ntail\r\n");
  }
  // Without Close the buffered lines are discarded.
  {
    FTextFile file(path.c_str(), FTextFile::kStandardBufferSize);
    // Far larger than the line, so nothing forces it out before the object is destroyed.
    ASSERT_TRUE(file.OpenForAppend(524288));
    ASSERT_TRUE(file.WriteLine("lost", 0));
  }
  EXPECT_EQ(ReadAll(path).find("lost"), std::string::npos);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(TextFile, OpenAndCreateFailuresAreShown) {
  FTestRun run;
  TemporaryFolder dir;
  FTextFile missing(dir.File("missing.txt").c_str(), FTextFile::kStandardBufferSize);
  EXPECT_FALSE(missing.OpenForReading());
  // Appending does not create a missing file; it fails as reading does.
  EXPECT_FALSE(missing.OpenForAppend(0));
  FTextFile invalid(dir.File("bad?name.txt").c_str(), FTextFile::kStandardBufferSize);
  EXPECT_FALSE(invalid.Create("x"));
  EXPECT_FALSE(platform::PathIsPresent(dir.File("bad?name.txt").c_str()));
  std::vector<std::string> texts = BoxTexts();
  // One message for each failed call, in call order: index 0 is the read, 2 the create.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "E0301 Unable to open file.\nPath: '" + dir.File("missing.txt") + "'\nCause: 'The file was not found'");
  EXPECT_EQ(texts[2], "E0300 Unable to create file.\nPath: '" + dir.File("bad?name.txt") + "'\nCause: 'Invalid file path'");
}
