/*
 * Loads a text file into a record table and gives its lines back as text. Load turns each line
 * into UTF-8 and passes it on as an FTextRecord; WriteRecord puts the text into the table's lines_
 * and only its index into the slot. Reading goes the other way: a record made at a cursor takes
 * the index from the slot and fetches the text through LineAt.
 */
#include "ui/text_table.h"

#include <cstring>
#include <string_view>

#include "foundation/file_type_ids.h"
#include "foundation/text_file.h"
#include "platform/core/windows_1252.h"
#include "storage/table_cursor.h"

namespace {

constexpr int kTextReadBuffer = 8190;

// Steps from lead byte to lead byte and checks the bytes that follow. 0xC3 0xA9 passes as one
// character, while 0xE9 followed by a space fails and so marks the line as Windows-1252.
bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = platform::Utf8SequenceLength(lead);
    if (length == 1) {
      if (lead >= 0x80) return false;
      ++i;
      continue;
    }
    // Tested before the loop below, so a sequence cut off by the end of the line is refused
    // without reading past it.
    if (i + static_cast<std::size_t>(length) > text.size()) return false;
    for (int k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

// Text from outside is UTF-8 when it is valid UTF-8, else Windows-1252.
CString TextAsUtf8(const CString& line) {
  return IsValidUtf8(line.str()) ? line : CString(platform::Windows1252ToUtf8(line.str()));
}

}  // namespace

FTextBlock::FTextBlock(FTextTable* table, const FRecordBlock* templateBlock, LONG position)
    : FRecordBlock(table, templateBlock, position) {}

FTextRecord::FTextRecord(const CString& line, FTextTable* table) : text_(line), table_(table) {}

// Returns a new record that the caller owns. Without a slot, or with an index LineAt does not
// know, its text stays empty.
FTextRecord* FTextRecord::FTextRecordAt(const CTableCursor* cursor, FTextTable* table) {
  auto* record = new FTextRecord(CString(), table);
  record->slot_ = cursor ? cursor->GetRecord() : nullptr;
  if (record->slot_ && table) {
    std::int32_t index = -1;
    std::memcpy(&index, record->slot_, sizeof index);
    if (const CString* text = table->LineAt(index)) record->text_ = *text;
  }
  return record;
}

CString FTextRecord::GetString(int fieldId) const {
  if (fieldId != kLineField) return FRecord::GetString(fieldId);
  return text_.IsEmpty() ? CString("  ") : text_;
}

BYTE* FTextRecord::WriteRecord(BYTE* slot) {
  if (!slot || !table_) return nullptr;
  // Each call stores another copy, so writing the same record twice uses two entries.
  const std::int32_t index = table_->KeepLine(text_);
  std::memcpy(slot, &index, sizeof index);
  return slot + sizeof index;
}

FTextTable::FTextTable(const CString& path) : FRecordTable(kFileTypeText, kRecordLength, path) {}

BOOL FTextTable::Load() {
  FTextFile file(GetPathName(), kTextReadBuffer);
  if (!file.OpenForReading()) return FALSE;
  CString line;
  while (file.ReadLine(line)) {
    FTextRecord record(TextAsUtf8(line), this);
    // A refused record only ends the loop: Load still returns TRUE, with the lines taken so far.
    if (!LoadRecord(&record)) break;
  }
  file.Close();
  RefreshBlocks();
  return TRUE;
}

FRecordBlock* FTextTable::MakeBlock(const FRecordBlock* templateBlock, LONG position) {
  return new FTextBlock(this, templateBlock, position);
}

FRecord* FTextTable::MakeRecord(const CTableCursor* cursor, int) {
  if (!cursor || cursor->IsUnpositioned()) return nullptr;
  return FTextRecord::FTextRecordAt(cursor, this);
}

// An empty line comes back as two blanks, a record number outside the table as an empty string, so
// the two can be told apart.
CString FTextTable::GetLine(LONG recordNumber) {
  if (!GoToRecord(recordNumber)) return CString();
  std::unique_ptr<FRecord> record(MakeCurrentRecord(0));
  auto* text = dynamic_cast<FTextRecord*>(record.get());
  return text ? text->GetString(FTextRecord::kLineField) : CString();
}

int FTextTable::KeepLine(const CString& text) {
  lines_.push_back(text);
  return static_cast<int>(lines_.size()) - 1;
}

// The pointer leads into lines_, and a later KeepLine may move the elements, so copy the text
// before storing more.
const CString* FTextTable::LineAt(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < lines_.size() ? &lines_[static_cast<std::size_t>(index)] : nullptr;
}
