#pragma once
// Describers of the record tables, their blocks and records, and the whole-file reader for
// error details and traces, in the shapes of messages/object_describers.h; "<null>" for none.
#include "platform/core/cstring.h"

class CTableCursor;
class FRecord;
class FRecordBlock;
class FRecordTable;
class FStreamFile;

// The record number in hexadecimal (what identifies its data in the table), the key text, the
// sequence message.
CString StrDescribeRecordFields(const FRecord& record);
CString StrDescribeRecord(const FRecord* record);
// The container (id, file name), the record length, the record count.
CString StrDescribeRecordTableFields(const FRecordTable& table);
CString StrDescribeRecordTable(const FRecordTable* table);
// The block's count word and its high key.
CString StrDescribeRecordBlockFields(const FRecordBlock& block);
CString StrDescribeRecordBlock(const FRecordBlock* block);
// The file name, the content buffer, its length, the read position in it.
CString StrDescribeStreamFileFields(const FStreamFile& file);
CString StrDescribeStreamFile(const FStreamFile* file);
// Block and record pointers, the record count, the record number.
CString StrDescribeTableCursorFields(const CTableCursor& cursor);
CString StrDescribeTableCursor(const CTableCursor* cursor);
