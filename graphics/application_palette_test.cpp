// "control.bin" and the application palette made from its block 2: a good file
// gives its palette, anything missing, absent or malformed gives one black
// entry and start-up goes on.
#include "foundation/control_vector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/application_palette.h"
#include "foundation/block_buffer.h"
#include "foundation/test_files.h"
#include "graphics/application.h"
#include "messages/test_fuzz.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"

namespace {

using platform::testing::ShownMessageBoxes;

// Low byte first: 0x300 becomes the bytes 00 03. The braces build the string from two characters,
// so a zero byte is kept.
std::string Le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// The cast to unsigned makes the shift well defined for negative values; the offset -1 becomes
// four FF bytes.
std::string Le32(LONG v) { return Le16(v & 0xFFFF) + Le16((static_cast<DWORD>(v) >> 16) & 0xFFFF); }

// One table entry takes 8 bytes in the file: two for the identifier, two for the size, four for
// the offset.
struct Entry {
  int id;
  int size;
  LONG offset;
};

// A control file: header "CL", the version, level 2.3.0, the table, then the
// blocks; block offsets count from the start of the file.
std::string ControlFile(const std::vector<Entry> &table, const std::string &blocks, int version = 0, int count = -1) {
  // The length is given because the literal holds a zero byte, at which a plain conversion would
  // stop. Signature, version, level and count make 10 bytes, so the table starts at offset 10.
  std::string bytes = "CL" + Le16(version) + Le16(2) + std::string("\x03\x00", 2);
  // A negative count stands for the table's real size; any other value is written as it is, so a
  // file can claim entries it lacks.
  bytes += Le16(count < 0 ? static_cast<int>(table.size()) : count);
  for (const Entry &e : table) bytes += Le16(e.id) + Le16(e.size) + Le32(e.offset);
  return bytes + blocks;
}

// A LOGPALETTE block of the colours (flags 0); the count may claim more than
// there are.
std::string PaletteBlock(const std::vector<COLORREF> &colours, int claimed = -1) {
  // The head takes 4 bytes and each colour 4 more, so three colours give a block of 16.
  std::string bytes = Le16(0x300) + Le16(claimed < 0 ? static_cast<int>(colours.size()) : claimed);
  for (COLORREF c : colours)
    bytes += std::string{static_cast<char>(GetRValue(c)), static_cast<char>(GetGValue(c)),
                         static_cast<char>(GetBValue(c)), '\0'};
  return bytes;
}

// The application started in a fresh program folder, the boxes of the start-up
// forgotten.
class ControlFileTest : public ::testing::Test {
 protected:
  ControlFileTest() {
    app = std::make_unique<FApplication>();
    app->OnInit("");
    // Boxes shown by the start-up would otherwise count as the test's own.
    platform::testing::ResetModalScript();
  }

  void Write(const std::string &bytes) { WriteBytes(folder.File("control.bin"), bytes); }

  // Runs the start-up step and gives the palette's colours.
  std::vector<COLORREF> LoadedColours() {
    // The step gives 1 for missing and damaged files too, as only a failed allocation makes it 0.
    EXPECT_EQ(LoadControlVectorAndPalette(*app), 1);
    CApplPalette *palette = app->GetPalette();
    if (!palette || !palette->GetSafeHandle()) return {};
    std::vector<PALETTEENTRY> entries(static_cast<std::size_t>(palette->GetEntryCount()));
    palette->GetPaletteEntries(0, static_cast<UINT>(entries.size()), entries.data());
    std::vector<COLORREF> colours;
    for (const PALETTEENTRY &e : entries) colours.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
    return colours;
  }

  // A box's text begins with its five-character code, such as "E0507"; an empty result means no
  // box was shown.
  std::string FirstBoxCode() const {
    return ShownMessageBoxes().empty() ? std::string() : ShownMessageBoxes()[0].text.substr(0, 5);
  }

  // Declared before the application, so the folder is still there while the application is
  // destroyed.
  platform::testing::TemporaryProgramFolder folder;
  std::unique_ptr<FApplication> app;
};

const std::vector<COLORREF> kBlack{RGB(0, 0, 0)};
const std::vector<COLORREF> kThree{RGB(255, 0, 0), RGB(0, 128, 0), RGB(1, 2, 3)};
// The offset just behind a table of four entries: 10 bytes of header and 4 times 8 of table, 42.
constexpr LONG kBlocksAfterFour = 10 + 4 * 8;

TEST_F(ControlFileTest, AGoodFileGivesItsPalette) {
  Write(ControlFile({{0, 0, -1}, {1, 0, -1}, {2, 16, kBlocksAfterFour}, {3, 0, -1}}, PaletteBlock(kThree)));
  EXPECT_EQ(LoadedColours(), kThree);
  const FControlVector *vector = app->GetControlVector();
  ASSERT_NE(vector, nullptr);
  EXPECT_EQ(vector->GetCount(), 4);
  EXPECT_EQ(vector->GetTablePosition(), 10);
  EXPECT_EQ(vector->GetPath(), CString(folder.File("control.bin").c_str()));
  EXPECT_TRUE(ShownMessageBoxes().empty());
  std::unique_ptr<FBuffer> block(vector->ReadBlock(2));
  ASSERT_TRUE(block);
  EXPECT_EQ(block->GetSize(), 16);
  // Blocks 0, 1 and 3 have size 0 and offset -1; -1 and 4 lie outside the table of four.
  for (int absent : {0, 1, 3, -1, 4}) EXPECT_EQ(vector->ReadBlock(absent), nullptr) << absent;
}

TEST_F(ControlFileTest, BlocksAreFoundByTheirPlaceInTheTable) {
  // Three entries: the third is block 2 whatever its identifier says; the
  // fourth keeps its default.
  Write(ControlFile({{7, 0, -1}, {8, 0, -1}, {9, 16, 10 + 3 * 8}}, PaletteBlock(kThree)));
  // The block sits at 10 + 3 * 8 = 34, right behind the three entries.
  EXPECT_EQ(LoadedColours(), kThree);
  const FControlVector *vector = app->GetControlVector();
  EXPECT_EQ(vector->GetCount(), 3);
  EXPECT_EQ(vector->GetEntry(2).id, 9);
  const FControlVector::Entry last = vector->GetEntry(3);
  // The entry the file does not supply has its own index as identifier, size 0 and offset -1.
  EXPECT_EQ(last.id, 3);
  EXPECT_EQ(last.size, 0);
  EXPECT_EQ(last.offset, -1);
}

TEST_F(ControlFileTest, WithoutAUsablePaletteBlockOneBlackEntry) {
  const std::string block = PaletteBlock(kThree);
  // "loads" is what loading the control file alone returns. A file can load and still have a bad
  // palette block, which is only noticed when the block is read. In the short block, 12 bytes hold
  // two entries while the head claims three, which need 4 + 3 * 4 = 16.
  const struct {
    const char *what;
    std::string bytes;
    bool loads;
    const char *box;  // the code of the one box shown, or none
  } cases[] = {
      {"no palette entry size", ControlFile({{0, 0, -1}, {1, 0, -1}, {2, 0, kBlocksAfterFour}}, block), true, ""},
      {"no palette entry offset", ControlFile({{0, 0, -1}, {1, 0, -1}, {2, 16, -1}}, block), true, ""},
      {"a newer version", ControlFile({{2, 16, 34}, {0, 0, -1}, {2, 16, 34}}, block, 1), false, "W0101"},
      {"another signature", "XY" + ControlFile({}, "").substr(2), false, "E0722"},
      {"a short table", ControlFile({{0, 0, -1}}, "", 0, 2), false, "E0322"},
      // More entries than the table has room for: refused, nothing read into
      // the table.
      {"five entries", ControlFile({{0, 0, -1}, {1, 0, -1}, {2, 16, 50}, {3, 0, -1}, {4, 0, -1}}, block), false,
       "E0507"},
      // A block that claims more entries than it holds is not read past its
      // end.
      {"a short palette block",
       ControlFile({{0, 0, -1}, {1, 0, -1}, {2, 12, 34}}, PaletteBlock(kThree, 3).substr(0, 12)), true, "E0507"},
      {"no entries", ControlFile({{0, 0, -1}, {1, 0, -1}, {2, 4, 34}}, PaletteBlock({})), true, "E0507"},
      {"another palette version", ControlFile({{0, 0, -1}, {1, 0, -1}, {2, 16, 34}}, Le16(0x200) + block.substr(2)),
       true, "E0507"},
      {"a block past the end", ControlFile({{0, 0, -1}, {1, 0, -1}, {2, 16, 400}}, block), true, "E0331"},
      {"a block cut short", ControlFile({{0, 0, -1}, {1, 0, -1}, {2, 16, 34}}, block.substr(0, 10)), true, "E0322"},
  };
  for (const auto &c : cases) {
    platform::testing::ResetModalScript();
    app->ClearLastErrorSite();
    Write(c.bytes);
    // A separate vector checks the result of the load itself, which the start-up step does not
    // pass on.
    FControlVector probe;
    EXPECT_EQ(probe.Load(folder.File("control.bin").c_str()), c.loads ? 1 : 0) << c.what;
    // The probe has reported the same fault already; its box is forgotten so that the code checked
    // below comes from the start-up step.
    platform::testing::ResetModalScript();
    app->ClearLastErrorSite();
    EXPECT_EQ(LoadedColours(), kBlack) << c.what;
    EXPECT_EQ(FirstBoxCode(), c.box) << c.what;
    // A refused table leaves the vector as it was before loading: four default entries and no
    // table position.
    if (std::string(c.what) == "five entries") {
      const FControlVector *vector = app->GetControlVector();
      EXPECT_EQ(vector->GetCount(), 4);
      EXPECT_EQ(vector->GetEntry(2).size, 0);
      EXPECT_EQ(vector->GetTablePosition(), -1);
    }
  }
}

TEST_F(ControlFileTest, NoFileStillGivesAPalette) {
  // The step replaces the vector even when the file is missing, so the application holds one with
  // its four default entries.
  EXPECT_EQ(LoadedColours(), kBlack);
  EXPECT_EQ(FirstBoxCode(), "E0301");
  EXPECT_EQ(app->GetControlVector()->GetCount(), 4);
  // Without any control vector at all, the palette is the same.
  app->SetControlVector(nullptr);
  // With no vector there is no block to read, and the constructor goes straight to the black entry
  // without a report.
  CApplPalette palette;
  EXPECT_EQ(palette.GetEntryCount(), 1);
  FControlVector empty;
  EXPECT_EQ(empty.Load(""), 0);
}

TEST_F(ControlFileTest, TheShippedFileLoadsWithoutAWord) {
  Write(ReadAll(SKORVELAN_SOURCE_DIR "/data/control.bin"));
  const std::vector<COLORREF> colours = LoadedColours();
  ASSERT_EQ(colours.size(), 16u);
  EXPECT_EQ(colours.front(), RGB(0, 0, 0));
  EXPECT_EQ(colours.back(), RGB(255, 255, 255));
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(ControlFileTest, TheApplicationReleasesThePaletteAtTheEnd) {
  Write(ControlFile({{0, 0, -1}, {1, 0, -1}, {2, 16, kBlocksAfterFour}, {3, 0, -1}}, PaletteBlock(kThree)));
  // Called for its effect only: it loads the palette whose handle is watched.
  LoadedColours();
  const HGDIOBJ handle = app->GetPalette()->GetSafeHandle();
  ASSERT_EQ(GetObjectType(handle), OBJ_PAL);
  // The application owns the palette, so destroying it must delete the GDI object too; the handle
  // then has no type.
  app.reset();
  EXPECT_EQ(GetObjectType(handle), 0u);
}

TEST_F(ControlFileTest, DamagedFilesGiveThePaletteOrAReport) {
  const std::vector<std::string> seeds = {
      ControlFile({{0, 0, -1}, {1, 0, -1}, {2, 16, kBlocksAfterFour}, {3, 0, -1}}, PaletteBlock(kThree)),
      ReadAll(SKORVELAN_SOURCE_DIR "/data/control.bin")};
  // The verdict rests on whether a box was shown, since the step's return value is 1 for a damaged
  // file as well.
  const auto read = [this](const std::string &bytes) {
    platform::testing::WriteBytes(folder.File("control.bin"), bytes);
    LoadControlVectorAndPalette(*app);
    return messages_testing::Verdict(ShownMessageBoxes().empty());
  };
  const platform::testing::FuzzResult result = messages_testing::FuzzReader(seeds, read, 1500);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  // At least one damaged input must be refused, or the run would have proved nothing about the
  // refusals.
  EXPECT_GT(result.refused, 0);
}

}  // namespace
