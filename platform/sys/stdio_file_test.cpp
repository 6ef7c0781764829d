#include "platform/sys/stdio_file.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/file_bytes.h"
#include "platform/testing/temporary_folder.h"

using platform::CFile;
using platform::CStdioFile;
using platform::testing::ReadBytes;
using platform::testing::WriteBytes;

namespace {

constexpr UINT kTextRead = CFile::modeRead | CFile::shareExclusive | CFile::typeText;

// Every ReadString(CString&) line of the file, with the bytes each took.
std::vector<std::pair<std::string, UINT>> Lines(const std::string& path) {
  CStdioFile file;
  std::vector<std::pair<std::string, UINT>> lines;
  if (!file.Open(path.c_str(), kTextRead)) return lines;
  CString line;
  while (file.ReadString(line)) lines.emplace_back(line.str(), file.GetLastReadByteCount());
  return lines;
}

}  // namespace

TEST(CStdioFile, TextModeWritesCrLfAndReadsEitherLineEnd) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("t.txt");
  {
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    ASSERT_TRUE(file.WriteString("a\nb"));
  }
  EXPECT_EQ(ReadBytes(path), "\x61\x0D\x0A\x62");
  using Got = std::vector<std::pair<std::string, UINT>>;
  EXPECT_EQ(Lines(path), (Got{{"a", 3}, {"b", 1}}));

  WriteBytes(path, "a\nb");
  EXPECT_EQ(Lines(path), (Got{{"a", 2}, {"b", 1}}));

  // A lone CR stays in the text; an embedded "\r\n" written as text becomes CR CR LF.
  WriteBytes(path, "x\ry\r\n\n");
  EXPECT_EQ(Lines(path), (Got{{"x\ry", 5}, {"", 1}}));
  {
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    file.WriteString("p\r\n");
  }
  EXPECT_EQ(ReadBytes(path), "p\r\r\n");

  WriteBytes(path, "");
  EXPECT_TRUE(Lines(path).empty());
}

TEST(CStdioFile, FixedBufferReadsFollowFgets) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("long.txt");
  WriteBytes(path, std::string(8191, 'x') + "\r\n" + "ab\r\n" + "tail");
  CStdioFile file;
  ASSERT_TRUE(file.Open(path.c_str(), kTextRead));
  std::vector<char> buffer(8192);
  struct {
    std::string text;
    UINT bytes;
  } expected[] = {{std::string(8191, 'x'), 8191}, {"\n", 2}, {"ab\n", 4}, {"tail", 4}};
  for (const auto& e : expected) {
    ASSERT_NE(file.ReadString(buffer.data(), 8192), nullptr);
    EXPECT_EQ(std::string(buffer.data()), e.text);
    EXPECT_EQ(file.GetLastReadByteCount(), e.bytes);
  }
  EXPECT_EQ(file.ReadString(buffer.data(), 8192), nullptr);
  EXPECT_EQ(file.GetLastError().m_cause, platform::CFileException::none);
}

TEST(CStdioFile, CrLfAcrossTheReadAheadStaysOneLineEnd) {
  // The CR is the last byte of the first read-ahead block, its LF the first of the next.
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("edge.txt");
  WriteBytes(path, std::string(16383, 'y') + "\r\nz\r");
  auto lines = Lines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first.size(), 16383u);
  EXPECT_EQ(lines[0].second, 16385u);
  EXPECT_EQ(lines[1].first, "z\r");  // a CR at the very end is a lone CR
}

TEST(CStdioFile, ReadingFromTheStartEndsAtTheLengthAtTheOpen) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("grown.txt");
  // Longer than one read-ahead, so the end is found on the second.
  const std::string first = std::string(20000, 'a') + "\n";
  WriteBytes(path, first);
  CStdioFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone | CFile::typeText));
  EXPECT_EQ(file.GetLengthAtOpen(), static_cast<LONGLONG>(first.size()));
  {
    CFile writer;
    ASSERT_TRUE(writer.Open(path.c_str(), CFile::modeWrite | CFile::shareDenyNone));
    writer.SeekToEnd();
    ASSERT_TRUE(writer.Write("more\n", 5));
  }
  CString line;
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line.GetLength(), 20000);
  EXPECT_FALSE(file.ReadString(line));
  // Once the handle is moved the end is found by reading again.
  EXPECT_EQ(file.Seek(20001, CFile::begin), 20001);
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, "more");
}

TEST(CStdioFile, AFileWithoutALengthIsReadToItsEnd) {
  // The system makes the file as it is read and gives it no length.
  CStdioFile file;
  ASSERT_TRUE(file.Open("/proc/self/status", CFile::modeRead | CFile::shareDenyNone | CFile::typeText));
  EXPECT_EQ(file.GetLengthAtOpen(), 0);
  CString line;
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_TRUE(line.Find("Name:") == 0) << line.str();
}

TEST(CStdioFile, HandleOperationsSeeTheReadersPosition) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("pos.txt");
  WriteBytes(path, "one\r\ntwo\r\nthree\r\n");
  CStdioFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeReadWrite | CFile::typeText));
  CString line;
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(file.GetPosition(), 5);
  char raw[3];
  ASSERT_EQ(file.Read(raw, 3), 3u);  // handle-level reads are untranslated
  EXPECT_EQ(std::string(raw, 3), "two");
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, "");
  EXPECT_EQ(file.Seek(10, CFile::begin), 10);  // the read-ahead is dropped
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, "three");
  EXPECT_EQ(file.SeekToBegin(), 0);
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(file.Write("ONE", 3));  // written where the next line starts
  file.Close();
  EXPECT_EQ(ReadBytes(path), "one\r\nONE\r\nthree\r\n");
}

TEST(CStdioFile, BinaryModeTranslatesNothing) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("b.txt");
  CStdioFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
  ASSERT_TRUE(file.WriteString("a\r\nb\n"));
  file.SeekToBegin();
  CString line;
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, "a\r");
  file.Close();
  EXPECT_EQ(ReadBytes(path), "a\r\nb\n");
}

namespace {

// fgets on the bytes with CR LF as one "\n" (a CR is judged by the byte after it): each piece
// with the bytes it took.
std::vector<std::pair<std::string, UINT>> ModelPieces(const std::string& bytes, std::size_t max) {
  std::vector<std::pair<std::string, UINT>> pieces;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::string piece;
    const std::size_t from = at;
    while (piece.size() + 1 < max && at < bytes.size()) {
      char c = bytes[at++];
      if (c == '\r' && at < bytes.size() && bytes[at] == '\n') c = bytes[at++];
      piece += c;
      if (c == '\n') break;
    }
    pieces.emplace_back(piece, static_cast<UINT>(at - from));
  }
  return pieces;
}

}  // namespace

TEST(CStdioFile, FixedBufferReadsMatchCharacterByCharacterReading) {
  // Lone CRs, CR LF and LF around the read-ahead's edge and at every buffer limit.
  std::string bytes;
  for (int i = 0; bytes.size() < 40000; ++i) {
    bytes += std::string(static_cast<std::size_t>(i % 23), static_cast<char>('a' + i % 26));
    bytes += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r";
  }
  bytes.insert(16383, "\r\n");
  bytes += "\r";
  platform::testing::TemporaryFolder dir;
  const std::string path = dir.File("mixed.txt");
  WriteBytes(path, bytes);
  for (const std::size_t max : {2u, 3u, 7u, 64u, 8192u}) {
    // Each piece copied out, then seen in place: where it lies does not change what it holds.
    for (const bool inPlace : {false, true}) {
      SCOPED_TRACE(::testing::Message() << max << (inPlace ? " in place" : " copied"));
      CStdioFile file;
      ASSERT_TRUE(file.Open(path.c_str(), kTextRead));
      std::vector<char> buffer(max);
      const auto read = [&]() -> std::optional<std::string> {
        if (inPlace) {
          const std::string_view piece = file.ReadStringView(buffer.data(), static_cast<UINT>(max));
          return piece.empty() ? std::nullopt : std::optional<std::string>(piece);
        }
        const char* piece = file.ReadString(buffer.data(), static_cast<UINT>(max));
        return piece ? std::optional<std::string>(piece) : std::nullopt;
      };
      for (const auto& [text, taken] : ModelPieces(bytes, max)) {
        ASSERT_EQ(read(), text);
        ASSERT_EQ(file.GetLastReadByteCount(), taken);
      }
      EXPECT_EQ(read(), std::nullopt);
      EXPECT_EQ(file.GetLastError().m_cause, platform::CFileException::none);
    }
  }
}

TEST(CStdioFile, AViewHoldsUntilTheNextReadRefillsTheReadAhead) {
  // What a reader that puts its last line back relies on: a line that crosses the read-ahead's
  // end is copied whole, and a line seen in place keeps its bytes through a use of the handle
  // and through a read that finds the end.
  platform::testing::TemporaryFolder dir;
  const std::string path = dir.File("views.txt");
  const std::string first(16360, 'a');
  WriteBytes(path, first + "\r\nbcdefghijk\r\ncrossing the end\r\nlast\r\n");
  CStdioFile file;
  ASSERT_TRUE(file.Open(path.c_str(), kTextRead));
  std::vector<char> buffer(8192);
  std::vector<char> big(20000);
  EXPECT_EQ(file.ReadStringView(big.data(), 20000), first + "\n");
  const std::string_view second = file.ReadStringView(buffer.data(), 8192);
  EXPECT_EQ(second, "bcdefghijk\n");
  EXPECT_NE(second.data(), buffer.data());  // in the read-ahead
  const std::string_view crossing = file.ReadStringView(buffer.data(), 8192);
  EXPECT_EQ(crossing, "crossing the end\n");
  EXPECT_EQ(crossing.data(), buffer.data());
  EXPECT_EQ(file.GetLastReadByteCount(), 18u);
  const std::string_view last = file.ReadStringView(buffer.data(), 8192);
  EXPECT_NE(last.data(), buffer.data());
  EXPECT_EQ(file.GetLength(), static_cast<LONGLONG>(first.size() + 38));  // the read-ahead given back
  EXPECT_EQ(last, "last\n");
  EXPECT_TRUE(file.ReadStringView(buffer.data(), 8192).empty());
  EXPECT_EQ(file.GetLastError().m_cause, platform::CFileException::none);
  EXPECT_EQ(last, "last\n");
}
