#include "foundation/binary_file.h"

#include <gtest/gtest.h>

#include "foundation/dictionary.h"
#include "foundation/file_type_ids.h"
#include "foundation/record_format.h"
#include "foundation/string_list.h"
#include "foundation/test_block_files.h"
#include "messages/test_run.h"
#include "platform/testing/harness.h"

namespace {

using platform::testing::TemporaryFolder;

std::string Header(const char* signature, WORD version, WORD major, BYTE minor, BYTE revision) {
  std::string bytes(signature, 2);
  bytes += static_cast<char>(version & 0xFF);
  bytes += static_cast<char>(version >> 8);
  bytes += static_cast<char>(major & 0xFF);
  bytes += static_cast<char>(major >> 8);
  bytes += static_cast<char>(minor);
  bytes += static_cast<char>(revision);
  return bytes;
}

TEST(BinaryFile, ANewFileCarriesItsTypeAndTheWritersLevel) {
  StartedRun started;
  TemporaryFolder folder;
  const std::string path = folder.File("new.fli");
  FBinaryFile file(path.c_str(), kFileTypeFlight);
  EXPECT_EQ(file.GetDescription(), "Flight");
  ASSERT_TRUE(file.CreateWithHeader());
  file.Close();
  EXPECT_EQ(ReadAll(path), std::string("\x46\x49\x01\x00\x02\x00\x03\x00", 8));
  EXPECT_TRUE(messages_testing::RunBoxes().empty());
}

TEST(BinaryFile, WithoutAFileTypeTableTheHeaderIsZero) {
  TemporaryFolder folder;
  const std::string path = folder.File("bare.fli");
  FBinaryFile file(path.c_str(), kFileTypeFlight);
  ASSERT_TRUE(file.CreateWithHeader());
  file.Close();
  EXPECT_EQ(ReadAll(path), std::string(8, '\0'));
  ASSERT_TRUE(file.OpenForReading());
  EXPECT_FALSE(file.CheckHeader(kFileTypeFlight));
}

TEST(BinaryFile, AFileOfAnotherTypeIsRefusedAndClosed) {
  StartedRun started;
  TemporaryFolder folder;
  const std::string path = WriteBytes(folder, "flight.wpt", Header("FI", 1, 2, 3, 0));
  FBinaryFile file(path.c_str(), kFileTypeWaypoint);
  EXPECT_FALSE(file.OpenChecked());
  EXPECT_FALSE(file.IsOpen());
  ASSERT_EQ(BoxTexts(),
            std::vector<std::string>{"E0722  Reference data error - file '" + path + "'\nis not a 'Waypoint'"});
  EXPECT_EQ(messages_testing::RunBoxes()[0].helpId, 23722u);
}

TEST(BinaryFile, FormatVersionsAreCheckedAgainstTheType) {
  StartedRun started;
  TemporaryFolder folder;
  const struct {
    int type;
    const char* signature;
    WORD version;
    WORD major;
    BYTE minor;
    BYTE revision;
    WORD checked;     // the version that is checked
    const char* box;  // the code shown, or none
  } cases[] = {
      {kFileTypeWaypoint, "WP", 9, 0, 2, 0, 1, "W0100"},   // derived from the level: old
      {kFileTypeWaypoint, "WP", 2, 2, 3, 0, 2, nullptr},
      {kFileTypeFlight, "FI", 7, 0, 1, 0, 0, "W0100"},
      {kFileTypeFlight, "FI", 0, 0, 2, 0, 1, nullptr},
      {kFileTypeLogbook, "LB", 0, 0, 1, 0, 1, nullptr},    // a logbook of level 0.1.0 opens
      {kFileTypeLogbook, "LB", 0, 0, 0, 0, 0, "W0100"},
      {kFileTypeMapLayer, "LY", 5, 1, 2, 3, 5, "W0101"},
      {kFileTypeMapLayer, "LY", 3, 0, 2, 0, 3, nullptr},   // levels decide only for 7, 9 and 10
      {kFileTypeControl, "CL", 0, 0, 0, 0, 0, nullptr},
      {kFileTypeMapTile, "ZK", 1, 2, 3, 0, 1, "W0100"},
  };
  for (const auto& c : cases) {
    platform::testing::ResetHarness();
    messages_testing::CurrentTestRun().ForgetBoxes();
    const std::string path = WriteBytes(folder, "f.bin", Header(c.signature, c.version, c.major, c.minor, c.revision));
    FBinaryFile file(path.c_str(), c.type);
    const BOOL opened = file.OpenChecked();
    EXPECT_EQ(file.GetFormatVersion(), c.checked) << c.type << " " << c.version;
    EXPECT_EQ(opened, c.box == nullptr) << c.type << " " << c.version;
    EXPECT_EQ(file.IsOpen(), opened);
    if (c.box) {
      ASSERT_EQ(messages_testing::RunBoxes().size(), 1u);
      EXPECT_EQ(messages_testing::RunBoxes()[0].text.substr(0, 5), c.box);
    } else {
      EXPECT_TRUE(messages_testing::RunBoxes().empty());
    }
  }
}

TEST(BinaryFile, VersionWarningsNameTheWriterAndThisProgram) {
  StartedRun started;
  TemporaryFolder folder;
  const std::string path = WriteBytes(folder, "new.lyr", Header("LY", 5, 1, 2, 3));
  FBinaryFile file(path.c_str(), kFileTypeMapLayer);
  EXPECT_FALSE(file.OpenCheckedForUpdate());
  const std::string name = started.app.GetAppName().GetString();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"W0101  Warning - file 'format '5' created by '" + name +
                                                 " Version 1.2.3'' is new 'It is not supported by this '" + name +
                                                 " Version 2.3.0''"});
}

TEST(BinaryFile, OtherTypesOpenWithoutAHeaderCheck) {
  StartedRun started;
  TemporaryFolder folder;
  for (int type : {12, 23, 999}) {
    const std::string path = WriteBytes(folder, "any.bin", "whatever, at least eight bytes");
    FBinaryFile file(path.c_str(), type);
    EXPECT_TRUE(file.OpenChecked()) << type;
    EXPECT_EQ(file.GetStoredSignature(), "wh");
  }
  EXPECT_TRUE(messages_testing::RunBoxes().empty());
  // Too short to hold a header at all.
  const std::string path = WriteBytes(folder, "short.bin", "abc");
  FBinaryFile file(path.c_str(), 23);
  EXPECT_FALSE(file.OpenChecked());
  EXPECT_EQ(BoxTexts().at(0).substr(0, 5), "E0322");
}

TEST(BinaryFile, DescriptorsLongerThanSixtyFourBytesAreCut) {
  StartedRun started;
  EXPECT_EQ(FBlockDescriptor(1, CString('n', 55)).GetName().GetLength(), 55);
  EXPECT_TRUE(messages_testing::RunBoxes().empty());
  const FBlockDescriptor cut(1, CString('n', 56));
  EXPECT_EQ(cut.GetName().GetLength(), 52);
  EXPECT_EQ(cut.GetItemBufferLength(), 64);
  ASSERT_EQ(messages_testing::RunBoxes().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("'BlkDsctr:Cstr:E001'"), std::string::npos);
  // A cut never splits a character (text is UTF-8): "é" is two bytes.
  const FBlockDescriptor accented(1, CString('n', 52) + "één");
  EXPECT_EQ(accented.GetName(), CString('n', 52));
}

class ChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder.File("chains.lyr");
    file = std::make_unique<AnchoredFile>(path, kFileTypeMapLayer);
    ASSERT_TRUE(file->CreateWithAnchors());
  }
  // Reopens the file after its bytes were changed behind its back.
  void Reopen() {
    file = std::make_unique<AnchoredFile>(path, kFileTypeMapLayer);
    ASSERT_TRUE(file->OpenCheckedForUpdate());
  }

  StartedRun started;
  TemporaryFolder folder;
  std::string path;
  std::unique_ptr<AnchoredFile> file;
};

TEST_F(ChainTest, FindBlockWalksToTheBlockOfTheDescriptor) {
  const FBlockHeader32 empty = file->FindBlockAt(3, FBlockDescriptor(101, "a"));
  EXPECT_TRUE(empty.PointsNowhere());
  EXPECT_EQ(empty.GetStoragePosition(), file->GetAnchor(3));

  ASSERT_TRUE(PutBlock(*file, 3, 101, "a", "first"));
  ASSERT_TRUE(PutBlock(*file, 3, 101, "b", "second"));
  ASSERT_TRUE(PutBlock(*file, 3, 102, "a", "third"));
  const FBlockHeader32 b = file->FindBlockAt(3, FBlockDescriptor(101, "b"));
  ASSERT_FALSE(b.PointsNowhere());
  EXPECT_EQ(b.GetLength(), 8 + 12 + 6);
  FBuffer block(0, file.get());
  ASSERT_TRUE(block.LoadBlock(b, TRUE));
  EXPECT_EQ(block.TextFrom(block.GetPosition()), "second");

  // Not found (the name compares with case): the last block's own link, to append through.
  const FBlockHeader32 missing = file->FindBlockAt(3, FBlockDescriptor(101, "B"));
  EXPECT_TRUE(missing.PointsNowhere());
  const FBlockHeader32 last = file->FindBlockAt(3, FBlockDescriptor(102, "a"));
  EXPECT_EQ(missing.GetStoragePosition(), last.GetTarget());
  EXPECT_TRUE(messages_testing::RunBoxes().empty());

  // A block that grows moves to the end; the chain still finds every block.
  ASSERT_TRUE(PutBlock(*file, 3, 101, "a", std::string(100, 'x')));
  for (const char* name : {"a", "b"}) EXPECT_FALSE(file->FindBlockAt(3, FBlockDescriptor(101, name)).PointsNowhere());
  EXPECT_EQ(file->FindBlockAt(3, FBlockDescriptor(101, "a")).GetLength(), 8 + 12 + 100);
}

TEST_F(ChainTest, AChainThatLoopsBackIsReportedWithItsSite) {
  ASSERT_TRUE(PutBlock(*file, 3, 101, "a", "1"));
  ASSERT_TRUE(PutBlock(*file, 3, 101, "b", "2"));
  const FBlockHeader32 first = file->FindBlockAt(3, FBlockDescriptor(101, "a"));
  const FBlockHeader32 second = file->FindBlockAt(3, FBlockDescriptor(101, "b"));
  // The last block links back to the first.
  ASSERT_TRUE(FBlockHeader32(first.GetTarget(), first.GetLength()).WriteAt(file.get(), second.GetTarget()));
  const FBlockHeader32 result = file->FindBlockAt(3, FBlockDescriptor(101, "none"));
  ASSERT_EQ(messages_testing::RunBoxes().size(), 1u);
  EXPECT_EQ(BoxTexts()[0], "E0507  Corrupt data error detected at: 'BinFile:FndBlck1:E002C " + path + "'");
  EXPECT_FALSE(file->IsOpen());
  EXPECT_FALSE(result.PointsNowhere());
}

TEST_F(ChainTest, LinksOutsideTheFileAndUnreadableDescriptorsAreCorrupt) {
  const struct {
    std::string link;
    const char* site;
  } cases[] = {
      {Le32({0x7FFFFF00, 64}), "BinFile:FndBlck1:E003"},
      {Le32({72, 0x7FFFFFFF}), "BinFile:FndBlck1:E003"},
      {Le32({72, -5}), "BinFile:FndBlck1:E003"},
      {Le32({2, 8}), "BinFile:FndBlck1:E003"},  // inside the file header
      {Le32({72, 10}), "BinFile:FndBlck1:E001"},  // too short for a descriptor
  };
  for (const auto& c : cases) {
    platform::testing::ResetHarness();
    messages_testing::CurrentTestRun().ForgetBoxes();
    file->Close();
    PatchFile(path, 8 + 8 * 3, c.link);
    PatchFile(path, 72, Le32({-1, 0, 1, 400, 0}));  // a block whose name is longer than it
    Reopen();
    file->FindBlockAt(3, FBlockDescriptor(101, "a"));
    ASSERT_EQ(messages_testing::RunBoxes().size(), 1u) << c.site;
    EXPECT_NE(BoxTexts()[0].find(std::string("'") + c.site + " "), std::string::npos) << BoxTexts()[0];
  }
}

// Writes a format of the name with the given fields into the chain of anchor 1.
void StoreFormat(AnchoredFile& file, const CString& name, std::initializer_list<FFieldItem> fields) {
  FFieldList format(name);
  for (const FFieldItem& field : fields) format.Append(field);
  ASSERT_TRUE(format.WriteToFile(&file, file.GetAnchor(1)));
}

TEST_F(ChainTest, AFormatBlockIsItsNameAndItsFieldsAsItems) {
  StoreFormat(*file, "geopoint", {FFieldItem(3, "latitude", 6, 0), FFieldItem(4, "longitude", 6, 0)});
  file->Close();
  const std::string bytes = ReadAll(path);
  EXPECT_EQ(bytes.substr(16, 8), Le32({72, 68}));  // anchor 1
  const std::string block = bytes.substr(72);
  EXPECT_EQ(block, Le32({-1, 0}) + Le32({1, 12}) + std::string("geopoint\0\0\0\0", 12) + Le32({3, 12}) +
                       std::string("latitude,6\0\0", 12) + Le32({4, 12}) + std::string("longitude,6\0", 12));
}

TEST_F(ChainTest, FormatsStoredLaterAreFoundFirst) {
  StoreFormat(*file, "point", {FFieldItem(3, "x", 6, 0)});
  StoreFormat(*file, "label", {FFieldItem(3, "text", 9, 0), FFieldItem(4, "bytes", 8, 0)});
  StoreFormat(*file, "point", {FFieldItem(3, "x", 6, 0), FFieldItem(4, "y", 6, 0)});
  ASSERT_TRUE(PutBlock(*file, 1, 7, "not a format", "ignored"));
  Reopen();
  ASSERT_TRUE(file->ReloadFormats());
  ASSERT_EQ(file->GetFormats().GetCount(), 3);
  const FFieldList* point = file->FindFormat("point");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->GetFieldCount(), 2);
  EXPECT_EQ(point->GetField(1)->GetDisplayName(), "y");
  EXPECT_EQ(file->FindFormat("label")->GetField(0)->GetKind(), kKindString);
  EXPECT_EQ(file->FindFormat("Point"), nullptr);

  // A buffer of the file measures empty records by the file's own formats.
  FBuffer buffer(0, file.get());
  EXPECT_EQ(buffer.GetEmptyRecordLength(point), 16);
  EXPECT_TRUE(messages_testing::RunBoxes().empty());
}

// A container whose records follow the named formats.
class Records : public FContainer {
 public:
  explicit Records(std::initializer_list<const char*> names) : FContainer(13, "records", nullptr), names_(names) {}
  FStringList* GetBlockNames() const override {
    auto* list = new FStringList();
    for (const char* name : names_) list->Append(name);
    return list;
  }

 private:
  std::vector<const char*> names_;
};

// A dictionary with formats of its own beside the base formats: "place" nests "spot".
std::unique_ptr<FDictionary> Dictionary(int spotFields) {
  auto dictionary = std::make_unique<FDictionary>();
  auto* spot = new FFieldList("spot");
  for (int n = 0; n < spotFields; ++n) spot->Append(FFieldItem(3 + n, "coordinate", kKindDouble, 0));
  auto* place = new FFieldList("place");
  place->Append(FFieldItem::OfStructure(3, "spot", "spot"));
  place->Append(FFieldItem(5, "label", kKindString, 0));
  auto* unused = new FFieldList("unused");
  for (FFieldList* format : {spot, place, unused}) dictionary->AddFormat(format);
  return dictionary;
}

TEST_F(ChainTest, TheOwnersFormatsAreStoredFromTheDictionary) {
  Records owner({"place"});
  EXPECT_FALSE(file->StoreFormats());  // no owner
  file->owner = &owner;
  EXPECT_FALSE(file->StoreFormats());  // no dictionary

  started.app.SetDictionary(Dictionary(2));
  ASSERT_TRUE(file->StoreFormats());
  ASSERT_EQ(file->GetFormats().GetCount(), 2);
  EXPECT_EQ(file->GetFormats().GetAtOrNull(0)->GetDisplayName(), "place");
  EXPECT_EQ(file->GetFormats().GetAtOrNull(1)->GetDisplayName(), "spot");
  started.app.SetDictionary(Dictionary(3));
  ASSERT_TRUE(file->StoreFormats());
  started.app.SetDictionary(nullptr);  // the file shares the dictionary's formats: forget them first
  Reopen();
  ASSERT_TRUE(file->ReloadFormats());
  // Each format twice, the newest first.
  ASSERT_EQ(file->GetFormats().GetCount(), 4);
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) names.push_back(file->GetFormats().GetAtOrNull(i)->GetDisplayName().GetString());
  EXPECT_EQ(names, (std::vector<std::string>{"spot", "place", "spot", "place"}));
  EXPECT_EQ(file->FindFormat("spot")->GetFieldCount(), 3);
  EXPECT_TRUE(messages_testing::RunBoxes().empty());

  Records unknown({"place", "nothing"});
  file->owner = &unknown;
  started.app.SetDictionary(Dictionary(2));
  EXPECT_TRUE(file->StoreFormats());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"E0501  Logic error detected at: 'Dict:ListFmt:E001'"});
}

TEST_F(ChainTest, AStoredFormatThatNestsItselfIsCorrupt) {
  StoreFormat(*file, "loop", {FFieldItem::OfStructure(3, "inner", "loop"), FFieldItem(4, "n", 5, 0)});
  Reopen();
  ASSERT_TRUE(file->ReloadFormats());
  FBuffer buffer(0, file.get());
  EXPECT_EQ(buffer.GetEmptyRecordLength(file->FindFormat("loop")), 0);
  ASSERT_EQ(messages_testing::RunBoxes().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("'FBuf:GetEmtyLen2:E002 "), std::string::npos) << BoxTexts()[0];
}

TEST_F(ChainTest, ReloadStopsAtACorruptChain) {
  StoreFormat(*file, "point", {FFieldItem(3, "x", 6, 0)});
  StoreFormat(*file, "label", {FFieldItem(3, "text", 9, 0)});
  file->Close();
  const std::string anchor = ReadAll(path).substr(16, 8);  // the "label" block, which links to "point"
  const LONG first = 72;                                  // the "point" block
  const struct {
    long at;
    std::string bytes;
    const char* site;
  } cases[] = {
      {16, Le32({first, 19}), "BinFile:RLoadFmts2:E001"},              // shorter than any format block
      {first, anchor, "BinFile:RLoadFmts2:E004"},                      // "point" links back to "label"
      {16, Le32({first, 0x10000000}), "BinFile:RLoadFmts2:E005"},      // longer than the file
      {16, Le32({0x40000000, 40}), "BinFile:RLoadFmts2:E005"},         // beyond the file
      {first + 12, Le32({200}), "BinFile:RLoadFmts2:E003"},           // descriptor name past the block
      {first + 24, Le32({3, 300}), "FldLst:Extr:E001"},               // a field past the block
  };
  const std::string original = ReadAll(path);
  for (const auto& c : cases) {
    platform::testing::ResetHarness();
    messages_testing::CurrentTestRun().ForgetBoxes();
    WriteBytes(folder, "chains.lyr", original);
    PatchFile(path, c.at, c.bytes);
    Reopen();
    const BOOL reloaded = file->ReloadFormats();
    EXPECT_EQ(reloaded, std::string(c.site) == "FldLst:Extr:E001") << c.site;
    ASSERT_EQ(messages_testing::RunBoxes().size(), 1u) << c.site;
    EXPECT_NE(BoxTexts()[0].find(std::string("'") + c.site + " "), std::string::npos) << BoxTexts()[0];
    EXPECT_FALSE(file->IsOpen());
  }
}

}  // namespace
