/*
 * Writes lists into a real file in a temporary folder and reads them back through the block chain
 * that starts at one anchor. The fixture creates the file and stores the record format, which
 * WriteBlock and Reload look up by name before touching the chain. Results are compared as element
 * labels in list order. The failure cases damage a link or a stored length and expect Reload to
 * return 0 with one message box, keeping the elements added before the damage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/file_type_ids.h"
#include "foundation/pointer_list.h"
#include "foundation/record_format.h"
#include "foundation/test_block_files.h"
#include "messages/test_run.h"

namespace {

// A record that stores its id and name.
struct Record : FItem {
  using FItem::FItem;
  int GetBufferLength(FBuffer*, const FFieldList*) override { return GetItemBufferLength(); }
  int AssignTo(FBuffer* buffer, const FFieldList*) override { return AssignItemTo(buffer); }
  int ExtractFrom(FBuffer* buffer, const FFieldList*) override { return ExtractItemFrom(buffer); }
};

// CreateElement supplies the empty Record that Reload fills from the buffer, so the type made here
// must match the one written. The list owns its records, so AddRecord can pass them straight from
// new.
struct RecordList : FObjectList {
  FObject* CreateElement(const FFieldList*) override { return new Record(); }
  void AddRecord(LONG id, const CString& name) { Add(new Record(id, name)); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (POSITION pos = GetHeadPosition(); pos;) texts.push_back(ElementAt(GetNext(pos))->GetLabel(0).str());
    return texts;
  }
};

constexpr int kChain = 3;

class ListBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder.File("lists.lyr");
    file = std::make_unique<AnchoredFile>(path, kFileTypeMapLayer);
    ASSERT_TRUE(file->CreateWithAnchors());
    FFieldList format("record");
    // The format has to be in the file and reloaded from it, because WriteBlock and Reload return
    // 0 when FindFormat does not know the name.
    format.Append(FFieldItem(1, "record", kKindItem, 0));
    ASSERT_TRUE(format.WriteToFile(file.get(), file->GetAnchor(1)));
    ASSERT_TRUE(file->ReloadFormats());
  }
  // Assigning the new object destroys the old one before the file is opened again, so what follows
  // is read from disk.
  void Reopen() {
    file = std::make_unique<AnchoredFile>(path, kFileTypeMapLayer);
    ASSERT_TRUE(file->OpenCheckedForUpdate());
    ASSERT_TRUE(file->ReloadFormats());
  }
  int Write(const RecordList& list, const FItem& descriptor) {
    // WriteBlock is not a const method although it only walks the list, hence the cast.
    return const_cast<RecordList&>(list).WriteBlock(file.get(), file->GetAnchor(kChain), 0, descriptor, "record");
  }
  int Reload(RecordList& list, const FItem& item) {
    return list.Reload(file.get(), file->GetAnchor(kChain), 0, item, "record");
  }
  FBlockHeader32 Anchor() {
    FBlockHeader32 link;
    link.ReadAt(file.get(), file->GetAnchor(kChain));
    return link;
  }

  StartedRun started;
  platform::testing::TemporaryFolder folder;
  std::string path;
  std::unique_ptr<AnchoredFile> file;
  const FItem waypoints{5, "waypoints"}, others{6, "others"};
};

}  // namespace

TEST_F(ListBlocks, AListWrittenAndReloadedIsEqual) {
  RecordList written;
  written.AddRecord(1, "Start");
  written.AddRecord(-2, "");
  written.AddRecord(3, "Turn point with a longer name");
  RecordList other;
  other.AddRecord(9, "other");
  ASSERT_EQ(Write(written, waypoints), 1);
  ASSERT_EQ(Write(other, others), 1);

  Reopen();
  RecordList read;
  ASSERT_EQ(Reload(read, waypoints), 1);  // blocks of another descriptor are stepped over
  EXPECT_EQ(read.Texts(), written.Texts());
  RecordList none;
  // The same id with the name in other letter case counts as a different descriptor. No block
  // matches, yet reaching the end of the chain is still success.
  EXPECT_EQ(Reload(none, FItem(5, "WAYPOINTS")), 1);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_TRUE(messages_testing::RunBoxes().empty());

  // The chain runs from the newest block to the oldest.
  ASSERT_EQ(Write(written, waypoints), 1);
  RecordList twice;
  ASSERT_EQ(Reload(twice, waypoints), 1);
  // The chain now holds waypoints, others, waypoints, so two matching blocks add three records
  // each.
  EXPECT_EQ(twice.GetCount(), 6);

  EXPECT_EQ(written.WriteBlock(file.get(), file->GetAnchor(kChain), 0, waypoints, "no such format"), 0);
  EXPECT_EQ(written.WriteBlock(nullptr, 0, 0, waypoints, "record"), 0);
}

TEST_F(ListBlocks, AChainThatLoopsBackStopsAndKeepsWhatWasRead) {
  RecordList older, newer;
  older.AddRecord(1, "old");
  newer.AddRecord(2, "new");
  ASSERT_EQ(Write(older, waypoints), 1);
  ASSERT_EQ(Write(newer, waypoints), 1);
  const FBlockHeader32 newest = Anchor();
  // The block the anchor points at begins with its own link, which leads to the older block.
  const FBlockHeader32 oldest = newest.ReadTarget(file.get());
  // The oldest block now links back to the newest.
  ASSERT_TRUE(FBlockHeader32(newest.GetTarget(), newest.GetLength()).WriteAt(file.get(), oldest.GetTarget()));

  RecordList read;
  EXPECT_EQ(Reload(read, waypoints), 0);
  // Reload remembers the newest target, then the oldest. The oldest block's link leads to a
  // remembered target, and that is checked before its records are read, so "old" is never added.
  EXPECT_EQ(read.Texts(), (std::vector<std::string>{"new (2)"}));
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("'PtrLst:Rload:E001B "), std::string::npos) << BoxTexts()[0];
}

TEST_F(ListBlocks, AnElementThatCannotBeReadIsCorruptData) {
  RecordList written;
  written.AddRecord(1, "first");
  written.AddRecord(2, "second");
  ASSERT_EQ(Write(written, waypoints), 1);
  // The second record's name claims far more bytes than the block holds.
  const LONG second = Anchor().GetTarget() + 8 + waypoints.GetItemBufferLength() +
                      static_cast<const FItem*>(written.GetHeadOrNull())->GetItemBufferLength();
  file->Close();
  // The record starts after the 8-byte link, the descriptor and the first record; 4 bytes further
  // on is the length of its name. The file is closed while its bytes are changed.
  PatchFile(path, second + 4, Le32({0x7FFFFFF0}));
  Reopen();

  RecordList read;
  EXPECT_EQ(Reload(read, waypoints), 0);
  // The first record was added before the second failed, and the failed one is deleted without
  // being added.
  EXPECT_EQ(read.Texts(), (std::vector<std::string>{"first (1)"}));
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("'PtrLst:Rload:E004 "), std::string::npos) << BoxTexts()[0];
}

TEST_F(ListBlocks, ALinkBeyondTheFileIsRefusedBeforeAnythingIsRead) {
  ASSERT_TRUE(FBlockHeader32(1 << 30, 1 << 30).WriteAt(file.get(), file->GetAnchor(kChain)));
  RecordList read;
  EXPECT_EQ(Reload(read, waypoints), 0);
  EXPECT_TRUE(read.IsEmpty());
  EXPECT_EQ(BoxTexts().size(), 1u);
}
