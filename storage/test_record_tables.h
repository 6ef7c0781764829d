#pragma once
// Record tables of the tests, shaped as the system's three stored tables: 24-byte fixes without
// key (flight files), 110-byte records keyed by a 24-character name with unique keys (waypoint
// files) and 142-byte entries keyed by an 8-character date with duplicates (logbook files).
// Every record carries a 32-bit tag in its first bytes, so records with equal keys differ.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dictionary.h"
#include "foundation/file_type_ids.h"
#include "foundation/string_list.h"
#include "foundation/test_block_files.h"
#include "foundation/value_kinds.h"
#include "storage/blocked_file.h"
#include "storage/record_table.h"

struct TableShape {
  int typeCode;
  LONG recordLength;
  WORD keyCode;
  const char* highKey;
  DWORD flags;
  int keyOffset;  // -1: no key
  int keyWidth;
  const char* extension;
};

inline const TableShape kFixes{kFileTypeFlight, 24, 5, "", 0, -1, 0, "fli"};
inline const TableShape kNames{kFileTypeWaypoint, 110, 7, "ZZZZZZZZZZZZZZZZZZZZZZZZ",
                               FRecordTable::kUniqueKeys, 10, 24, "wpt"};
inline const TableShape kDates{kFileTypeLogbook, 142, 1, "99991231", 0, 6, 8, "lbk"};

class TestRecord : public FRecord {
 public:
  TestRecord(const TableShape& shape, LONG tag, std::string key = std::string())
      : shape_(shape), tag_(tag), key_(std::move(key)) {}
  BOOL StoreFixed(BYTE* address) override {
    if (failStore) return 0;
    std::memset(address, 0, static_cast<size_t>(shape_.recordLength));
    std::memcpy(address, &tag_, 4);
    if (shape_.keyOffset >= 0)
      std::memcpy(address + shape_.keyOffset, key_.data(), std::min<size_t>(key_.size(), shape_.keyWidth));
    return 1;
  }
  CString GetKey() const override { return key_.c_str(); }
  LONG GetTag() const { return tag_; }
  bool failStore = false;

 private:
  const TableShape& shape_;
  LONG tag_;
  std::string key_;
};

class TestBlock : public FRecordBlock {
 public:
  TestBlock(FRecordTable* table, const TableShape& shape, const FRecordBlock* templateBlock, LONG position)
      : FRecordBlock(table, templateBlock, position), shape_(shape) {}
  CString GetRecordKey(int i) const override {
    return shape_.keyOffset < 0 ? CString() : GetRecordText(i, shape_.keyOffset, shape_.keyWidth);
  }

 private:
  const TableShape& shape_;
};

class TestTable : public FRecordTable {
 public:
  TestTable(const TableShape& shape, const std::string& folder, const std::string& title = "table")
      : FRecordTable(shape.typeCode, shape.recordLength, (folder + "/" + title + "." + shape.extension).c_str()),
        shape_(shape) {
    SetFlags(shape.flags);
  }
  WORD GetKeyCode() const override { return shape_.keyCode; }
  CString GetDefaultHighKey() const override { return shape_.highKey; }
  FRecordBlock* MakeBlock(const FRecordBlock* templateBlock, LONG position) override {
    return new TestBlock(this, shape_, templateBlock, position);
  }
  FRecord* MakeRecord(const CTableCursor* cursor, int) override {
    if (!cursor || cursor->IsUnpositioned()) return nullptr;
    LONG tag = 0;
    std::memcpy(&tag, cursor->GetRecord(), 4);
    std::string key;
    if (shape_.keyOffset >= 0) {
      const char* at = reinterpret_cast<const char*>(cursor->GetRecord() + shape_.keyOffset);
      key.assign(at, strnlen(at, static_cast<size_t>(shape_.keyWidth)));
    }
    return new TestRecord(shape_, tag, key);
  }
  // A new file with its header.
  bool CreateNewFile() {
    FBlockedFile file(this);
    const bool created = file.CreateWithHeader();
    file.Close();
    return created;
  }
  // The records tagged 1 to n appended in order, in memory, as an import fills a flight.
  bool LoadTagged(LONG n) {
    for (LONG tag = 1; tag <= n; ++tag) {
      TestRecord record(shape_, tag);
      if (!LoadRecord(&record)) return false;
    }
    return true;
  }
  // A new file of the records tagged 1 to n, appended in order and written.
  bool CreateFilled(LONG n) {
    if (!CreateNewFile() || !LoadTagged(n)) return false;
    FBlockedFile file(this);
    const bool written = file.OpenWithHeader() && WriteBlocks(&file);
    if (file.IsOpen()) file.Close();
    return written;
  }
  // Opens the file, takes its header and reads its blocks, as the owners load a table.
  bool LoadFromFile() {
    FBlockedFile file(this);
    const bool loaded = file.OpenWithHeader() && TakeHeader(&file) && ReadBlocks(&file);
    if (file.IsOpen()) file.Close();
    return loaded;
  }
  // The tags of all records, walking forward with a fresh cursor.
  std::vector<LONG> Tags() {
    std::vector<LONG> tags;
    CTableCursor cursor(this, 0);
    while (cursor.Next()) {
      LONG tag = 0;
      std::memcpy(&tag, cursor.GetRecord(), 4);
      tags.push_back(tag);
    }
    return tags;
  }
  std::vector<int> BlockCounts() const {
    std::vector<int> counts;
    for (int i = 0; i < GetBlockCount(); ++i) counts.push_back(GetBlockAt(i)->GetCount());
    return counts;
  }

 private:
  const TableShape& shape_;
};

// A fix table whose records follow the stored format "fix".
class FormattedFixes : public TestTable {
 public:
  explicit FormattedFixes(const std::string& folder) : TestTable(kFixes, folder) {}
  FStringList* GetBlockNames() const override {
    auto* names = new FStringList();
    names->Append("fix");
    return names;
  }
  // A new file with its anchor table and the stored format.
  bool CreateWithAnchors() {
    if (!CreateNewFile()) return false;
    FBlockedFile file(this);
    const bool written = file.OpenWithHeader() && file.ReadAnchors();
    if (file.IsOpen()) file.Close();
    return written;
  }
  // A dictionary that knows the format.
  static std::unique_ptr<FDictionary> MakeDictionary() {
    auto dictionary = std::make_unique<FDictionary>();
    auto* fix = new FFieldList("fix");
    fix->Append(FFieldItem(3, "time", kKindDword, 0));
    dictionary->AddFormat(fix);
    return dictionary;
  }
};

inline std::string Key(const char* prefix, int n) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%05d", prefix, n);
  return text;
}
