#include "platform/sys/stdio_file.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/temporary_folder.h"

using platform::CFile;
using platform::CStdioFile;

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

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
