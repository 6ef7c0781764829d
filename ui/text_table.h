#pragma once
// FTextTable: a text file's lines as the records of an in-memory record table, one line per
// record, for the text browser. A record is 4 bytes: the index of its line in the table's own
// line store, so the layout never holds an address (a 64-bit one would not fit).
#include <memory>
#include <vector>

#include "platform/core/cstring.h"
#include "storage/record_table.h"

class FTextTable;

class FTextBlock : public FRecordBlock {
 public:
  FTextBlock(FTextTable* table, const FRecordBlock* templateBlock, LONG position);
};

class FTextRecord : public FRecord {
 public:
  // A record made from a line, with no slot yet.
  FTextRecord(const CString& line, FTextTable* table);
  // The record the cursor stands on; its slot is the cursor's record.
  static FTextRecord* FTextRecordAt(const CTableCursor* cursor, FTextTable* table);

  // The record's detail text: for the line field, the text, or two blanks for an empty line;
  // else the entity's empty text.
  CString GetString(int fieldId) const override;
  // Keeps a copy of the text in the table's line store and writes its index into the slot;
  // the position after the slot, or null without a slot.
  BYTE* WriteRecord(BYTE* slot);
  BOOL StoreFixed(BYTE* address) override { return WriteRecord(address) != nullptr; }

  const CString& GetText() const { return text_; }
  BYTE* GetSlot() const { return slot_; }

  static constexpr int kLineField = 1110;

 private:
  CString text_;
  BYTE* slot_ = nullptr;
  FTextTable* table_;
};

class FTextTable : public FRecordTable {
 public:
  explicit FTextTable(const CString& path);

  // Reads the file a line at a time (Windows-1252 lines become UTF-8); FALSE when it does not
  // open (the file reports that itself). A line that cannot be appended ends the reading.
  BOOL Load();
  WORD GetKeyCode() const override { return 0; }
  CString GetDefaultHighKey() const override { return CString(); }
  FRecordBlock* MakeBlock(const FRecordBlock* templateBlock, LONG position) override;
  // Null when the cursor stands on no record.
  FRecord* MakeRecord(const CTableCursor* cursor, int flag) override;

  // The line record number (1-based) shows; empty outside the table.
  CString GetLine(LONG recordNumber);
  // The store's index of a new copy of the text.
  int KeepLine(const CString& text);
  const CString* LineAt(int index) const;

  static constexpr LONG kRecordLength = 4;

 private:
  std::vector<CString> lines_;
};
