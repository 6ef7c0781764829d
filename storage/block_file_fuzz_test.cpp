// Damaged block files: truncated, with bits flipped and with words overwritten. Each must be
// read or refused with a shown report; none may crash or allocate without bound (run under the
// sanitizers in CI).
#include <gtest/gtest.h>

#include <random>

#include "foundation/file_type_ids.h"
#include "foundation/record_format.h"
#include "foundation/test_block_files.h"
#include "messages/test_fuzz.h"
#include "messages/test_run.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/harness.h"
#include "storage/stored_text.h"

namespace {

using platform::testing::TemporaryFolder;

const LONG kKinds[] = {101, 102};
const char* const kNames[] = {"track", "labels", "zones", "missing"};

// A file of three formats in the chain of anchor 1 and blocks in the chains of anchors 2 and 3.
std::string MakeSound(StartedRun&, TemporaryFolder& folder) {
  const std::string path = folder.File("sound.lyr");
  AnchoredFile file(path, kFileTypeMapLayer);
  EXPECT_TRUE(file.CreateWithAnchors());
  FFieldList point("point");
  point.Append(FFieldItem(3, "x", kKindDouble, 0));
  point.Append(FFieldItem(4, "y", kKindDouble, 0));
  FFieldList label("label");
  label.Append(FFieldItem::OfStructure(3, "at", "point"));
  label.Append(FFieldItem(4, "text", kKindString, 0));
  label.Append(FFieldItem(5, "words", kKindStringList, 0));
  FFieldList zone("zone");
  zone.Append(FFieldItem(3, "bytes", kKindFixedBytes, 0));
  zone.Append(FFieldItem(4, "extent", kKindLarge, 0));
  for (const FFieldList* format : {&point, &label, &zone}) EXPECT_TRUE(format->WriteToFile(&file, file.GetAnchor(1)));

  FBuffer record(64);
  record.WriteDouble(1.5);
  record.WriteDouble(-2.25);
  record.WriteString("Hill & Dale");
  record.WriteDword(2);
  record.WriteString("one");
  record.WriteString("two words");
  const std::string payload(reinterpret_cast<char*>(record.GetData()), static_cast<std::size_t>(record.GetPosition()));
  EXPECT_TRUE(PutBlock(file, 2, 101, "track", payload));
  EXPECT_TRUE(PutBlock(file, 2, 101, "labels", payload + payload));
  EXPECT_TRUE(PutBlock(file, 3, 102, "zones", std::string(40, 'z')));
  EXPECT_TRUE(PutBlock(file, 2, 101, "track", payload + payload + payload));  // moved to the end
  // A string block referred to from anchor 6, and a string reference kept in anchor 7.
  EXPECT_TRUE(CStringBlock(5).WriteReferenced(file, file.GetAnchor(6), "Dunstable Downs"));
  FStringRef reference;
  StringRefInit(reference, 0, -1);
  BYTE stored[kStringRefStoredSize];
  EXPECT_TRUE(StringRefWrite(reference, file, "Lasham") && StringRefCopy(reference, stored));
  EXPECT_TRUE(file.WriteAt(file.GetAnchor(7), stored, kStringRefStoredSize));
  file.Close();
  return ReadAll(path);
}

// Reads everything the file holds by its own formats; false when anything was refused.
bool ReadEverything(AnchoredFile& file) {
  bool sound = file.ReloadFormats() != 0;
  for (int k = 2; k <= 3 && file.IsOpen(); ++k) {
    for (LONG kind : kKinds) {
      for (const char* name : kNames) {
        if (!file.IsOpen()) return false;
        const FBlockHeader32 link = file.FindBlockAt(k, FBlockDescriptor(kind, name));
        if (link.PointsNowhere()) continue;
        FBuffer block(0, &file);
        if (!block.LoadBlock(link, TRUE)) {
          sound = false;
          continue;
        }
        // A record by the stored "label" format, when there is one.
        if (const FFieldList* format = file.FindFormat("label")) {
          block.GetEmptyRecordLength(format);
          for (int i = 0; i < format->GetFieldCount(); ++i) {
            const FFieldItem* field = format->GetField(i);
            const FFieldList* nested =
                field->GetKind() == kKindStructure ? file.FindFormat(field->GetDetail()) : nullptr;
            const int count = nested ? static_cast<int>(nested->GetFieldCount()) : 1;
            for (int j = 0; j < count; ++j) block.Skip(nested ? nested->GetField(j)->GetKind() : field->GetKind());
          }
        }
      }
    }
  }
  // The stored texts, read and rewritten through whatever references the file holds.
  CString text;
  if (file.IsOpen() && !CStringBlock(0).Read(file, file.ReadInt32At(file.GetAnchor(6)), text)) sound = false;
  BYTE stored[kStringRefStoredSize] = {};
  FStringRef reference;
  if (file.IsOpen() && file.ReadAt(file.GetAnchor(7), stored, kStringRefStoredSize)) {
    StringRefFromStored(reference, stored);
    StringRefRead(reference, file);
    StringRefStore(reference, file, "Lasham airfield, a longer name");
  }
  if (file.IsOpen()) CStringBlock(0).WriteReferenced(file, file.GetAnchor(6), "Dunstable Downs, Bedfordshire");
  // Writing through whatever links the file holds.
  if (file.IsOpen()) PutBlock(file, 3, 102, "zones", std::string(80, 'w'));
  return sound && file.IsOpen();
}

TEST(BlockFileFuzz, DamagedFilesAreReadOrRefusedWithAReport) {
  StartedRun started;
  TemporaryFolder folder;
  const std::string sound = MakeSound(started, folder);
  ASSERT_GT(sound.size(), 300u);
  ASSERT_TRUE(messages_testing::RunBoxes().empty());

  std::mt19937 random(20240611);
  const auto below = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const std::string path = folder.File("damaged.lyr");
  int refused = 0;
  int corrupt = 0;
  for (int round = 0; round < 360; ++round) {
    std::string bytes = sound;
    switch (round % 3) {
      case 0:  // truncated
        bytes.resize(below(bytes.size()));
        break;
      case 1:  // bits flipped
        for (int flips = 1 + static_cast<int>(below(8)); flips > 0; --flips)
          bytes[below(bytes.size())] ^= static_cast<char>(1 << below(8));
        break;
      default: {  // a word overwritten: lengths, counts and links are words
        const std::size_t at = below(bytes.size() / 4) * 4;
        const DWORD word = round % 2 ? static_cast<DWORD>(random()) : static_cast<DWORD>(below(512));
        for (int i = 0; i < 4 && at + i < bytes.size(); ++i) bytes[at + i] = static_cast<char>(word >> (8 * i));
      }
    }
    platform::testing::ResetHarness();
    messages_testing::CurrentTestRun().ForgetBoxes();
    started.app.ClearLastErrorSite();
    platform::testing::WriteBytes(path, bytes);
    AnchoredFile file(path, kFileTypeMapLayer);
    const bool read = file.OpenCheckedForUpdate() && ReadEverything(file);
    if (!read) {
      ++refused;
      EXPECT_FALSE(messages_testing::RunBoxes().empty()) << "round " << round << " refused without a report";
    }
    for (const std::string& text : BoxTexts()) corrupt += text.rfind("E0507", 0) == 0;
  }
  // The damage is real: most files are refused somewhere.
  EXPECT_GT(refused, 120);
  // Damaged lengths, counts and links are found as corrupt data, not only as failed reads.
  EXPECT_GT(corrupt, 100) << refused;
}

TEST(BlockFileFuzz, TheDriversInputsAreReadOrRefusedWithACodedReport) {
  StartedRun started;
  TemporaryFolder folder;
  const std::string sound = MakeSound(started, folder);
  const std::string path = folder.File("fuzzed.lyr");
  const auto result = messages_testing::FuzzReader(
      {sound},
      [&](const std::string& input) {
        platform::testing::WriteBytes(path, input);
        AnchoredFile file(path, kFileTypeMapLayer);
        return messages_testing::Verdict(file.OpenCheckedForUpdate() && ReadEverything(file));
      },
      1500);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  EXPECT_GT(result.refused, 300);
}

TEST(BlockFileFuzz, AFileOfOnlyItsHeaderIsRefusedOnceAndNotWritten) {
  StartedRun started;
  TemporaryFolder folder;
  const std::string header = MakeSound(started, folder).substr(0, 8);
  platform::testing::ResetHarness();
  messages_testing::CurrentTestRun().ForgetBoxes();
  const std::string path = WriteBytes(folder, "header.lyr", header);
  AnchoredFile file(path, kFileTypeMapLayer);
  ASSERT_TRUE(file.OpenCheckedForUpdate());
  EXPECT_FALSE(ReadEverything(file));
  const auto texts = BoxTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rfind("E0507", 0), 0u) << texts[0];
  EXPECT_EQ(ReadAll(path), header);
}

// A format whose field the buffer cannot measure, or whose structure names a format the file
// lacks, is refused once when the formats are reloaded, never once for every record.
TEST(BlockFileFuzz, StoredFormatsTheBufferCannotUseAreRefusedOnReload) {
  StartedRun started;
  TemporaryFolder folder;
  FFieldList unknownKind("track");
  unknownKind.Append(FFieldItem(3, "x", kKindDouble, 0));
  unknownKind.Append(FFieldItem(4, "odd", 77, 0));
  FFieldList missingNested("label");
  missingNested.Append(FFieldItem::OfStructure(3, "at", "nowhere"));
  for (const FFieldList* format : {&unknownKind, &missingNested}) {
    const std::string path = folder.File("formats.lyr");
    {
      AnchoredFile file(path, kFileTypeMapLayer);
      ASSERT_TRUE(file.CreateWithAnchors());
      ASSERT_TRUE(format->WriteToFile(&file, file.GetAnchor(1)));
      file.Close();
    }
    platform::testing::ResetHarness();
    messages_testing::CurrentTestRun().ForgetBoxes();
    started.app.ClearLastErrorSite();
    AnchoredFile file(path, kFileTypeMapLayer);
    ASSERT_TRUE(file.OpenCheckedForUpdate());
    EXPECT_EQ(file.ReloadFormats(), 0) << format->GetName();
    const auto texts = BoxTexts();
    ASSERT_EQ(texts.size(), 1u) << format->GetName();
    EXPECT_NE(texts[0].find("E0507"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("BinFile:RLoadFmts2:E006"), std::string::npos) << texts[0];
    EXPECT_FALSE(file.IsOpen());
  }
}

}  // namespace
