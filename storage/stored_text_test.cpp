/*
 * Checks stored texts byte by byte, on a file that starts with 16 known bytes, so the first
 * appended data lies at position 16. Tests write through string references, string blocks and
 * chain headers, then compare the reference in memory, the owner's copy and the file as read back
 * by a second stream. Growth, reuse of a place, damaged references and the length limits are
 * covered. The expected positions build on one another within a test, so an added write shifts
 * those after it.
 */
#include "storage/stored_text.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/binary_file.h"
#include "messages/test_run.h"
#include "platform/testing/temporary_folder.h"

namespace {

// A block file of 16 bytes: the 8-byte header "FI" 1 0 2 0 3 0, then 8 bytes of 0xEE.
class StoredText : public ::testing::Test {
 protected:
  void SetUp() override {
    // The header contains zero bytes, so its length is given; without it the string would end at
    // the first of them.
    std::ofstream(Path(), std::ios::binary) << std::string("FI\x01\x00\x02\x00\x03\x00", 8) << std::string(8, '\xEE');
    file_ = std::make_unique<FBinaryFile>(Path().c_str(), 7);
    ASSERT_TRUE(file_->OpenForUpdate());
  }
  void TearDown() override { file_.reset(); }

  std::string Path() const { return dir_.File("stored.bin"); }
  // Opens the file anew at each call, so the checks see what has reached it and not what the
  // tested objects believe.
  std::string Bytes() {
    std::ifstream in(Path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  LONG Size() { return static_cast<LONG>(Bytes().size()); }
  static std::string Padded(const std::string& text, std::size_t size) { return text + std::string(size - text.size(), '\0'); }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : messages_testing::RunBoxes()) texts.push_back(box.text);
    return texts;
  }

  FTestRun app_;
  platform::testing::TemporaryFolder dir_;
  std::unique_ptr<FBinaryFile> file_;
};

}  // namespace

TEST_F(StoredText, StringReferenceGrowsInStepsOf32) {
  // Zero bytes give capacity 0 and position 0; a position below 8 counts as no place, so the first
  // text goes to the end.
  BYTE owner[kStringRefStoredSize] = {};
  FStringRef reference;
  StringRefFromStored(reference, owner);
  const std::string t31(31, 'a'), u31(31, 'b'), t32(32, 'c');

  ASSERT_TRUE(StringRefStore(reference, *file_, t31.c_str()));
  EXPECT_EQ(reference.capacity, 32);
  EXPECT_EQ(reference.position, 16);
  EXPECT_EQ(Bytes().substr(16), Padded(t31, 32));
  // 20 00 is the capacity 32, 10 00 00 00 the position 16.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(owner), 6), std::string("\x20\x00\x10\x00\x00\x00", 6));

  ASSERT_TRUE(StringRefStore(reference, *file_, u31.c_str()));  // still fits: same place
  EXPECT_EQ(reference.position, 16);
  // 16 bytes of setup and one place of 32.
  EXPECT_EQ(Size(), 48);

  ASSERT_TRUE(StringRefStore(reference, *file_, t32.c_str()));  // 32 and its NUL: 64, at the end
  EXPECT_EQ(reference.capacity, 64);
  EXPECT_EQ(reference.position, 48);
  // The new place starts at 48 and takes 64 bytes; the old 32 stay in the file unused.
  EXPECT_EQ(Size(), 112);
  EXPECT_EQ(StringRefRead(reference, *file_).str(), t32);

  ASSERT_TRUE(StringRefStore(reference, *file_, ""));
  EXPECT_EQ(reference.capacity, 0);
  EXPECT_EQ(reference.position, -1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(owner), 6), std::string("\x00\x00\xFF\xFF\xFF\xFF", 6));
  EXPECT_EQ(StringRefRead(reference, *file_).str(), "");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(StoredText, StringBlocksKeepTheirPlaceWhileTheTextFits) {
  CStringBlock block(7);
  LONG position = -1;
  ASSERT_TRUE(block.Write(*file_, position, "first"));
  EXPECT_EQ(position, 16);
  // Id 7, capacity 32 and -1 make up the 8-byte head; 32 bytes of text and zeros follow, so the
  // block ends at 56.
  EXPECT_EQ(Bytes().substr(16), std::string("\x07\x00\x20\x00\xFF\xFF\xFF\xFF", 8) + Padded("first", 32));
  // A different object with another id finds the capacity of 32 in the stored head, so "second" is
  // written in place.
  ASSERT_TRUE(CStringBlock(9).Write(*file_, position, "second"));
  EXPECT_EQ(position, 16);
  CString text = "unchanged";
  ASSERT_TRUE(CStringBlock(0).Read(*file_, position, text));
  EXPECT_EQ(text.str(), "second");
  // 32 characters need a capacity of 64; the block moves to the end of the first one, 16 + 8 + 32
  // = 56.
  ASSERT_TRUE(CStringBlock(0).Write(*file_, position, std::string(32, 'x').c_str()));
  EXPECT_EQ(position, 56);

  text = "unchanged";
  ASSERT_TRUE(CStringBlock(0).Read(*file_, -1, text));
  EXPECT_EQ(text.str(), "unchanged");
}

// A reference that reads 0 points into the file header: the text goes to the end instead.
TEST_F(StoredText, ReferencedBlocksNeverTouchTheFileHeader) {
  const LONG reference = 8;
  ASSERT_TRUE(file_->WriteInt32At(reference, 0));
  const std::string header = Bytes().substr(0, 8);
  CStringBlock block(1);
  ASSERT_TRUE(block.WriteReferenced(*file_, reference, "short"));
  EXPECT_EQ(Bytes().substr(0, 8), header);
  // The reference now reads 16, the end of the file before the write.
  EXPECT_EQ(Bytes().substr(8, 4), std::string("\x10\x00\x00\x00", 4));
  CString text;
  ASSERT_TRUE(CStringBlock(0).Read(*file_, 16, text));
  EXPECT_EQ(text.str(), "short");

  CString untouched = "kept";
  ASSERT_TRUE(CStringBlock(0).Read(*file_, 0, untouched));  // inside the header: nothing read
  EXPECT_EQ(untouched.str(), "kept");

  LONG size = Size();
  ASSERT_TRUE(block.WriteReferenced(*file_, reference, ""));
  EXPECT_EQ(Bytes().substr(8, 4), std::string("\xFF\xFF\xFF\xFF", 4));
  EXPECT_EQ(Size(), size);  // the old block stays in the file
  EXPECT_FALSE(block.WriteReferenced(*file_, -1, "x"));

  // A reference that cannot be read writes nothing.
  EXPECT_FALSE(block.WriteReferenced(*file_, size, "beyond"));
  EXPECT_EQ(Size(), size);

  // Nor is a string reference that points into the header a place for its text.
  FStringRef damaged;
  // Capacity 64 would be ample for "moved"; it is the position 2 alone that sends the text to the
  // end, with a capacity of 32 worked out anew.
  StringRefInit(damaged, 64, 2);
  EXPECT_EQ(StringRefRead(damaged, *file_).str(), "");
  ASSERT_TRUE(StringRefWrite(damaged, *file_, "moved"));
  EXPECT_EQ(damaged.position, size);
  EXPECT_EQ(damaged.capacity, 32);
  EXPECT_EQ(Bytes().substr(0, 8), header);
  EXPECT_EQ(StringRefRead(damaged, *file_).str(), "moved");
}

TEST_F(StoredText, TextsTooLongForTheirLengthFieldsAreRefused) {
  BYTE owner[kStringRefStoredSize] = {};
  FStringRef reference;
  StringRefFromStored(reference, owner);
  ASSERT_TRUE(StringRefStore(reference, *file_, "old"));
  LONG size = Size();

  // 32735 characters and the NUL are exactly 32736, a multiple of 32 that fits a signed 16-bit
  // capacity. One character more rounds up to 32768, which does not.
  std::string longest(32735, 'r');
  std::string tooLong(32736, 'r');
  EXPECT_FALSE(StringRefStore(reference, *file_, tooLong.c_str()));
  EXPECT_EQ(reference.position, 16);
  EXPECT_EQ(StringRefRead(reference, *file_).str(), "old");
  EXPECT_EQ(Size(), size);

  LONG position = -1;
  // 65504 characters and the NUL round up to 65536, one more than 16 bits can hold.
  EXPECT_FALSE(CStringBlock(0).Write(*file_, position, std::string(65504, 's').c_str()));
  EXPECT_EQ(position, -1);
  FChainHeader entry(FBlockHeader(3, 0, -1), -1);
  // 65528 characters and the 8-byte head also come to 65536.
  EXPECT_FALSE(entry.WriteText(*file_, std::string(65528, 't').c_str()));
  EXPECT_EQ(entry.GetLength(), 0);
  EXPECT_EQ(Size(), size);

  std::vector<std::string> texts = BoxTexts();
  // One box for each refusal, in the order of the calls above.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_NE(texts[0].find("StrRef:Wrt:E001"), std::string::npos);
  EXPECT_NE(texts[1].find("StrBlk:Wrt:E001"), std::string::npos);
  EXPECT_NE(texts[2].find("ChnHdr:WrtTxt:E001"), std::string::npos);

  // The longest permitted text is stored after the refusals, which shows that they left the
  // reference usable.
  ASSERT_TRUE(StringRefStore(reference, *file_, longest.c_str()));
  EXPECT_EQ(reference.capacity, 32736);
  EXPECT_EQ(StringRefRead(reference, *file_).str(), longest);
}

TEST_F(StoredText, ChainHeaderWritesDataEntryAndOwnerCopy) {
  BYTE owner[FBlockHeader::kStoredSize];
  FBlockHeader(5, 0, -1).GetStored(owner);
  FChainHeader entry = FChainHeader::FromStored(owner);
  ASSERT_TRUE(entry.WriteText(*file_, "chart"));
  EXPECT_EQ(entry.GetPosition(), 16);
  // 8 bytes of head and 5 of text; no NUL is stored, as the length marks the end.
  EXPECT_EQ(entry.GetLength(), 13);
  EXPECT_EQ(Bytes().substr(16), std::string("\x00\x00\x00\x00\xFF\xFF\xFF\xFF", 8) + "chart");
  // Kind 5 is kept from the owner's bytes, while length 13 and position 16 are filled in by the
  // write.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(owner), 8), std::string("\x05\x00\x0D\x00\x10\x00\x00\x00", 8));
  EXPECT_EQ(entry.ReadText(*file_).str(), "chart");

  // A shorter text keeps the place and the length; the rest is zeros, not stale bytes.
  ASSERT_TRUE(entry.WriteText(*file_, "map"));
  EXPECT_EQ(entry.GetPosition(), 16);
  // The text starts behind the head, at 16 + 8 = 24; two zeros cover the "rt" of "chart".
  EXPECT_EQ(Bytes().substr(24), std::string("map\0\0", 5));
  EXPECT_EQ(entry.ReadText(*file_).str(), "map");
  FBuffer buffer;
  ASSERT_TRUE(entry.ReadInto(*file_, buffer));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.GetData()), buffer.GetSize()),
            std::string("\x00\x00\x00\x00\xFF\xFF\xFF\xFFmap\0\0", 13));

  // An entry stored at a known position is rewritten there.
  FChainHeader stored(FBlockHeader(2, 4, -1), 8);
  ASSERT_TRUE(stored.WriteContent(*file_, "ab", 2));
  EXPECT_EQ(stored.GetPosition(), 29);
  EXPECT_EQ(Bytes().substr(8, 8), std::string("\x02\x00\x04\x00\x1D\x00\x00\x00", 8));
  EXPECT_EQ(Bytes().substr(29), std::string("ab\0\0", 4));

  FBlockHeader reserved(1, 20, 100);
  // 10 bytes fit into the 20 already held, so neither value changes and the file is not consulted.
  ASSERT_TRUE(reserved.Reserve(*file_, 10));
  EXPECT_EQ(reserved.GetLength(), 20);
  EXPECT_EQ(reserved.GetPosition(), 100);
  // Asking for no room clears the entry, and FALSE tells the caller that there is no place to
  // write to.
  EXPECT_FALSE(reserved.Reserve(*file_, 0));
  EXPECT_EQ(reserved.GetPosition(), -1);
  char scratch[4];
  EXPECT_FALSE(FBlockHeader(1, 0, 16).ReadContent(*file_, scratch));
}
