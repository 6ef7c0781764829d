// Bytes read ahead from a real block file: every read gives the file's own bytes, wherever the
// stretch held before lies, and a closed file refuses as a direct read does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/read_ahead.h"
#include "foundation/binary_file.h"
#include "foundation/file_type_ids.h"
#include "foundation/test_block_files.h"
#include "messages/test_log.h"
#include "platform/testing/modal_script.h"

namespace {

using platform::testing::TemporaryFolder;

// The header, then 200,000 bytes each telling its own position: more than three stretches.
constexpr int kPayload = 200000;

BYTE At(LONG position) { return static_cast<BYTE>((position * 7 + position / 251) & 0xFF); }

std::string NewFile(TemporaryFolder& folder) {
  const std::string path = folder.File("ahead.lyr");
  FBinaryFile file(path.c_str(), kFileTypeMapLayer);
  EXPECT_TRUE(file.CreateWithHeader());
  std::vector<BYTE> bytes(kPayload);
  for (int i = 0; i < kPayload; ++i) bytes[static_cast<std::size_t>(i)] = At(FBinaryFile::kHeaderLength + i);
  EXPECT_TRUE(file.Write(bytes.data(), kPayload));
  file.Close();
  return path;
}

TEST(ReadAhead, EveryReadGivesTheFilesBytesWhereverTheStretchLay) {
  StartedApplication started;
  TemporaryFolder folder;
  FBinaryFile file(NewFile(folder).c_str(), kFileTypeMapLayer);
  ASSERT_TRUE(file.OpenChecked());
  FReadAhead bytes(&file);
  const LONG end = FBinaryFile::kHeaderLength + kPayload;
  ASSERT_EQ(bytes.GetLength(), end);
  struct Case {
    const char* what;
    LONG position;
    int count;
  } cases[] = {
      {"a record at the start", 8, 52},
      {"a block behind it, within the stretch", 60, 400},
      {"one before the stretch", 4, 8},
      {"one across the stretch's end", 8 + 4096 - 10, 52},
      {"one further on, the stretch grown", 30000, 52},
      {"one across the longest stretch's end", 30000 + 65536 - 10, 52},
      {"one longer than a stretch", 1000, 150000},
      {"one back inside the long one", 2000, 100},
      {"the very last bytes", end - 12, 12},
      {"the whole file", 0, end},
  };
  for (const Case& c : cases) {
    const BYTE* read = bytes.Read(c.position, c.count);
    ASSERT_NE(read, nullptr) << c.what;
    int wrong = 0;
    // The header's bytes are the file's own, not the pattern.
    const int first = std::max<LONG>(FBinaryFile::kHeaderLength - c.position, 0);
    for (int i = first; i < c.count; ++i) wrong += read[i] != At(c.position + i);
    EXPECT_EQ(wrong, 0) << c.what;
  }
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  // Past the end the file itself refuses, as it would a direct read.
  EXPECT_EQ(bytes.Read(end - 4, 8), nullptr);
  EXPECT_EQ(platform::testing::ShownMessageBoxes().size(), 1u);

  // Closed (as a corrupt-data report closes it): nothing is served from what was held.
  ASSERT_NE(bytes.Read(100, 10), nullptr);
  file.Close();
  EXPECT_EQ(bytes.GetLength(), -1);
  EXPECT_EQ(bytes.Read(100, 10), nullptr);
  EXPECT_EQ(FReadAhead(nullptr).Read(0, 4), nullptr);
}

}  // namespace
