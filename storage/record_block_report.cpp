// What a record block shows of itself: its lines in the table report, with every record dumped
// as hexadecimal and characters, and its trace lines.
#include <algorithm>

#include "foundation/import_status.h"
#include "foundation/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "storage/record_block.h"
#include "storage/record_table.h"
#include "storage/string_ids.h"

namespace {

// A dump line holds the index (4 digits and 2 blanks), 2 columns of hexadecimal and 1 character
// per byte and 2 blanks between them; within the report width, in whole 4-byte words.
constexpr int kDumpBytesPerLine = (FRecordBlock::kReportWidth - 6 - 2) / 3 / 4 * 4;

CString HexPairs(const BYTE* bytes, int n) {
  CString text;
  for (int i = 0; i < n; ++i) text += StrHexByte(bytes[i]);
  return text;
}

CString Characters(const BYTE* bytes, int n) {
  CString text;
  for (int i = 0; i < n; ++i) text += bytes[i] >= 32 && bytes[i] <= 126 ? static_cast<char>(bytes[i]) : '.';
  return text;
}

CString Labelled(UINT first, UINT second, const CString& value) {
  return StrLabelled(StrJoinIds(first, second), value, true);
}

}  // namespace

void FRecordBlock::Report(FImportStatus* report) {
  if (!report) return;
  report->AddReportLine(FImportStatus::kRule, "  ");
  report->AddReportLine(FImportStatus::kTextStart, StrLabelledNumberFromId(kIdsMaxLabel, slots_, true));
  report->AddReportLine(FImportStatus::kTextLine, StrLabelledNumberFromId(kIdsFilledLabel, count_, true));
  report->AddReportLine(FImportStatus::kTextLine,
                        Labelled(kIdsFileLabel, kIdsOffsetLabel, StrHex(static_cast<DWORD>(position_))));
  report->AddReportLine(FImportStatus::kTextLine, "\n");
  report->AddReportLine(FImportStatus::kTextLine, Labelled(kIdsHighLabel, kIdsKeyLabel, GetHighKey()));
  const int length = static_cast<int>(GetRecordLength());
  const int perLine = std::min(kDumpBytesPerLine, length);
  for (int i = 0; i < count_ && HasBuffer(); ++i) {
    const BYTE* record = AddressRecord(i);
    for (int done = 0; done < length; done += perLine) {
      const int n = std::min(perLine, length - done);
      CString line = StrRepeatChar(' ', 4);
      if (done == 0) line.Format("%04d", i);
      CString hex = HexPairs(record + done, n);
      hex += StrRepeatChar(' ', 2 * (perLine - n));
      report->AddReportLine(FImportStatus::kPlainLine, line + "  " + hex + "  " + Characters(record + done, n));
    }
  }
  report->AddReportLine(FImportStatus::kRule, "////");
}

CString FRecordBlock::Dump(const CString& detail) {
  WriteTraceLine(StrLabelledFromId(kIdsSummaryLabel, Describe(), true));
  WriteTraceLine(StrLabelledFromId(kIdsMembersLabel,
                                   StrJoin(StrTraceInt(written_), StrTraceHex(static_cast<DWORD>(position_)),
                                           StrTraceInt(pendingStore_), StrTracePointer(firstRecord_),
                                           StrTracePointer(lastRecord_)),
                                   true));
  WriteTraceLine(StrLabelledFromId(kIdsTableLabel, table_ ? table_->Describe() : StrDescribeNull(), true));
  // As a buffer of the block's bytes describes itself, wherever the bytes are.
  const LONG size = HasBuffer() ? GetByteLength() : 0;
  WriteTraceLine(StrLabelledFromId(
      kIdsBufferLabel, "<" + StrJoin(StrTraceInt(size), StrTraceInt(0), StrTraceHex(0xFFFFFFFFu)) + ">", true));
  return detail;
}
