/*
 * Turns records, tables, blocks, stream files and cursors into one-line texts for messages. Each
 * type has a function taking a reference, which joins the traced fields and puts them in angle
 * brackets, and one taking a pointer, which gives the null text for a null pointer and otherwise
 * calls the first. The functions read through const access and keep no state between calls.
 */
#include "storage/storage_describers.h"

#include "foundation/paths.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "storage/record_block.h"
#include "storage/record_table.h"
#include "storage/stream_file.h"
#include "storage/table_cursor.h"

CString StrDescribeRecordFields(const FRecord& record) {
  // Record number 300 with key "LAKE" and sequence message 10367 gives "<[x0000012C] 'LAKE'
  // [10367]>".
  return StrAngleBracket(StrJoin(StrTraceHex(static_cast<DWORD>(record.GetRecordNumber())), StrTraceText(record.GetKey()),
                                 StrTraceLong(record.GetSequenceMessage())),
                         CString());
}

CString StrDescribeRecord(const FRecord* record) { return record ? StrDescribeRecordFields(*record) : StrDescribeNull(); }

CString StrDescribeRecordTableFields(const FRecordTable& table) {
  // The container's description comes with its own brackets; they are stripped so that its fields
  // and the table's stand in one pair, as in "<[10] 'turnpoints.wpt' [110] [2]>".
  CString container = StrDescribeContainerFields(table);
  return StrAngleBracket(StrJoin(StrStripAngleBrackets(container), StrTraceInt(table.GetRecordLength()),
                                 StrTraceInt(table.CountRecords())),
                         CString());
}

CString StrDescribeRecordTable(const FRecordTable* table) {
  return table ? StrDescribeRecordTableFields(*table) : StrDescribeNull();
}

CString StrDescribeRecordBlockFields(const FRecordBlock& block) {
  return StrAngleBracket(StrJoin(StrTraceInt(block.GetCount()), StrTraceText(block.GetHighKey())), CString());
}

CString StrDescribeRecordBlock(const FRecordBlock* block) {
  return block ? StrDescribeRecordBlockFields(*block) : StrDescribeNull();
}

CString StrDescribeStreamFileFields(const FStreamFile& file) {
  const char* start = file.GetContentStart();
  const char* cursor = file.GetCursor();
  // The read position is the cursor's distance from the content start, 3 after "abc" has been
  // taken. Without a buffer there is no distance to take, and 0 is shown.
  const int read = start && cursor ? static_cast<int>(cursor - start) : 0;
  return StrAngleBracket(StrJoin(StrTraceText(PathGetFileName(file.GetPath())), StrTracePointer(start),
                                 StrTraceInt(file.GetUsedLength()), StrTraceInt(read)),
                         CString());
}

CString StrDescribeStreamFile(const FStreamFile* file) {
  return file ? StrDescribeStreamFileFields(*file) : StrDescribeNull();
}

CString StrDescribeTableCursorFields(const CTableCursor& cursor) {
  // Block and record appear as addresses; their content is not described here.
  return StrAngleBracket(StrJoin(StrTracePointer(cursor.GetBlock()), StrTracePointer(cursor.GetRecord()),
                                 StrTraceInt(cursor.GetCount()), StrTraceInt(cursor.GetRecordNumber())),
                         CString());
}

CString StrDescribeTableCursor(const CTableCursor* cursor) {
  return cursor ? StrDescribeTableCursorFields(*cursor) : StrDescribeNull();
}
