// What record tables, records and table cursors show of themselves: the table report with every
// block's records, and trace lines.
#include "foundation/digit_picture.h"
#include "foundation/file_definitions.h"
#include "foundation/import_status.h"
#include "foundation/main_window_progress.h"
#include "foundation/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/system_info.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "storage/record_table.h"
#include "storage/string_ids.h"

namespace {

// Makes one label out of two string resources, so that words such as the one for a record serve
// several lines of the report.
CString Labelled(UINT first, UINT second, const CString& value) {
  return StrLabelled(StrJoinIds(first, second), value, true);
}

CString LabelledNumber(UINT first, UINT second, LONG value) {
  return Labelled(first, second, StrFromInt(static_cast<int>(value)));
}

}  // namespace

// The table's own fields come first, then each block adds its records to the same report object.
// The report goes out once, at the end, and the result of that write is the method's result.
int FRecordTable::WriteTableReport() {
  const FFileDefinitions* types = GetFileDefinitions();
  // Without file definitions the type stays empty, and the title and closing line are still
  // written, just without a type name.
  const CString type = types ? types->GetDescription(static_cast<int>(GetId())) : CString();
  FImportStatus report;
  constexpr LONG kBlockLine = FImportStatus::kBlockLine;
  report.AddReportLine(FImportStatus::kBlockStart, StrFormatId1(kIdsTableReportTitle, type));
  report.AddReportLine(kBlockLine, "\n");
  report.AddReportLine(kBlockLine, StrLabelledFromId(kIdsPathLabel, GetPathName(), true));
  report.AddReportLine(kBlockLine, "\n");
  report.AddReportLine(kBlockLine, LabelledNumber(kIdsFileLabel, kIdsFormatLabel, formatLevel_));
  report.AddReportLine(kBlockLine, StrLabelledFromId(kIdsCreatedByLabel, FSoftLevel(softLevel_).GetName(), true));
  // Flags are shown in hexadecimal, unlike the numbers around them, so that single bits can be
  // read off: 4 appears as 00000004.
  report.AddReportLine(kBlockLine, Labelled(kIdsFileLabel, kIdsFlagsLabel, StrHex(flags_)));
  report.AddReportLine(kBlockLine, LabelledNumber(kIdsRecordLabel, kIdsFormatLabel, layoutVersion_));
  report.AddReportLine(kBlockLine, "\n");
  report.AddReportLine(kBlockLine, LabelledNumber(kIdsRecordLabel, kIdsSlotsLabel, slots_));
  report.AddReportLine(kBlockLine, LabelledNumber(kIdsRecordLabel, kIdsLengthLabel, recordLength_));
  report.AddReportLine(kBlockLine, "\n");
  report.AddReportLine(kBlockLine, StrLabelledNumber(StrPluralFromId(kIdsBlockWord), GetBlockCount(), true));
  report.AddReportLine(kBlockLine, StrLabelledNumber(StrPluralFromId(kIdsRecordLabel), CountRecords(), true));
  // One step is sent for each block. The end must be sent after the loop even when the table has
  // no blocks, to match this begin.
  SendProgressBegin(0, 0);
  for (const auto& block : blocks_) {
    SendProgressStep(1);
    block->Report(&report);
  }
  SendProgressEnd();
  report.AddReportLine(FImportStatus::kRule, "  ");
  report.AddReportLine(FImportStatus::kClosingHeading, StrFormatId1(kIdsTableReportEnd, type));
  return report.WriteReport(FRecordBlock::kReportWidth);
}

// One line to recognise a record by: its number, then key and code in quotes, which keep an empty
// one or one with blanks visible.
CString FRecord::Describe() const {
  CString text = FormatByPicture(recordNumber_, "9999000000");
  // The picture can leave blanks before a short number; without them the text starts with the
  // number itself.
  StrTrimLeftSpace(text);
  StrAppendWord(text, StrQuoted(GetKey(), false));
  StrAppendWord(text, StrQuoted(GetCode(), false));
  return text;
}

// Only the description goes to the trace. The detail is handed back unchanged and does not appear
// in the line.
CString FRecord::Dump(const CString& detail) {
  WriteTraceLine(Describe());
  return detail;
}

// A cursor may have no table or no block; those fields are then traced as 0 or empty text instead
// of being read through a null pointer.
CString CTableCursor::Dump(const CString& detail) {
  CString text = StrJoin(StrTraceInt(table_ ? table_->CountRecords() : 0),
                         StrTraceInt(block_ ? block_->GetSlots() : 0), StrTraceInt(block_ ? block_->GetCount() : 0),
                         StrTraceText(block_ ? block_->GetHighKey() : CString()),
                         StrTraceInt(table_ ? table_->GetBlockCount() : 0));
  // The first text is joined in front, so all fields share one trace line. count_ is the cursor's
  // own count and can be compared with the table's, the first field of the line.
  text =
      StrJoin(text, StrTracePointer(block_), StrTracePointer(record_), StrTraceInt(recordNumber_), StrTraceInt(count_));
  WriteTraceLine(text);
  return detail;
}
