#include "logbook/logbook.h"

#include <cstring>
#include <set>
#include <string>

#include "foundation/string_list.h"

#include "logbook/string_ids.h"
#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "storage/blocked_file.h"
#include "storage/file_definitions.h"
#include "foundation/reporting.h"

namespace {

constexpr int kFlagsOffset = 12;
constexpr int kDateOffset = 28;
constexpr int kDateWidth = 8;
constexpr int kGliderTypeOffset = 36;
constexpr int kGliderTypeWidth = 24;
constexpr int kGliderNumberOffset = 60;
constexpr int kGliderNumberWidth = 6;
// Record flag of a type-summary record.
constexpr LONG kSummaryFlag = 2;

bool IsSummary(const BYTE* record) {
  LONG flags;
  std::memcpy(&flags, record + kFlagsOffset, sizeof flags);
  return (flags & kSummaryFlag) != 0;
}

CString Field(const BYTE* record, int offset, int width) {
  const char* text = reinterpret_cast<const char*>(record + offset);
  return CString(text, static_cast<int>(strnlen(text, static_cast<std::size_t>(width))));
}

FStringList Sorted(const std::set<std::string>& values) {
  FStringList list;
  for (const std::string& value : values) list.Append(CString(value));
  return list;
}

class FLogbookBlock : public FRecordBlock {
 public:
  using FRecordBlock::FRecordBlock;
  CString GetRecordKey(int i) const override { return GetRecordText(i, kDateOffset, kDateWidth); }
};

// The logbook's own file of its path and type.
class FLogbookFile : public FBlockedFile {
 public:
  explicit FLogbookFile(FLogbook* logbook) : FBlockedFile(logbook) {}
  ~FLogbookFile() override {
    if (IsOpen()) Close();
  }
};

void SendToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(message, wParam, lParam);
}

}  // namespace

FLogbook::FLogbook(const CString& path) : FRecordTable(kFileTypeLogbook, kRecordLength, path) { ResetBrowsePosition(); }

FRecordBlock* FLogbook::MakeBlock(const FRecordBlock* templateBlock, LONG position) {
  return new FLogbookBlock(this, templateBlock, position);
}

BOOL FLogbook::CreateFile() {
  if (GetBlockCount() == 0 && !AddEmptyBlock()) {
    ReportMemory("Lbk:CrtFile:E001", CString());
    return FALSE;
  }
  FLogbookFile file(this);
  if (!file.CreateWithHeader()) return FALSE;
  return WriteBlocks(&file);
}

int FLogbook::Load() {
  FLogbookFile file(this);
  if (!file.OpenWithHeader() || !TakeHeader(&file)) return 0;
  SendToMainWindow(WM_PROGRESS_BEGIN, kIdsLoadingLogbook, static_cast<LPARAM>(file.GetLength() / kRecordLength));
  const BOOL read = ReadBlocks(&file);
  SendToMainWindow(WM_PROGRESS_END, 0, 0);
  file.Close();
  return read;
}

void FLogbook::SetBrowsePosition(LONG topRecord, LONG selection, BOOL keep) {
  browseTop_ = topRecord;
  browseSelection_ = selection;
  keepBrowsePosition_ = keep;
}

void FLogbook::ResetBrowsePosition() {
  if (keepBrowsePosition_) {
    keepBrowsePosition_ = FALSE;
    return;
  }
  browseTop_ = 0;
  browseSelection_ = 0;
}

LONG FLogbook::GetFirstEntryNumber() {
  CTableCursor cursor(this, 0);
  while (cursor.Next())
    if (!IsSummary(cursor.GetRecord())) return cursor.GetRecordNumber();
  return 0;
}

FStringList FLogbook::GetGliderTypes() {
  std::set<std::string> types;
  CTableCursor cursor(this, 0);
  while (cursor.Next()) types.insert(Field(cursor.GetRecord(), kGliderTypeOffset, kGliderTypeWidth).str());
  return Sorted(types);
}

FStringList FLogbook::GetGliderNumbers() {
  std::set<std::string> numbers;
  const LONG first = GetFirstEntryNumber();
  if (first == 0) return FStringList();
  CTableCursor cursor(this, first - 1);
  while (cursor.Next()) numbers.insert(Field(cursor.GetRecord(), kGliderNumberOffset, kGliderNumberWidth).str());
  return Sorted(numbers);
}
