/*
 * Turns storage objects into one-line texts for traces. Each field is formatted by a StrTrace
 * function, StrJoin puts single blanks between the fields, and StrAngleBracket closes the whole.
 * The pointer variants answer null with StrDescribeNull() and otherwise pass the object on.
 */
#include "messages/storage_describers.h"

#include "foundation/binary_file.h"
#include "foundation/block_buffer.h"
#include "foundation/block_header.h"
#include "foundation/file.h"
#include "foundation/import_status.h"
#include "foundation/paths.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_trace_uint64.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

// Takes its text by value, so the caller's string is left alone while the copy is stripped.
CString WithoutAngleBrackets(CString text) {
  StrStripAngleBrackets(text);
  return text;
}

}  // namespace

CString StrDescribeBuffer(const FBuffer& buffer) {
  // The file offset is cut to its low 32 bits for the hex field; an offset of -1 shows as
  // xFFFFFFFF.
  return StrAngleBracket(StrJoin(StrTracePointer(buffer.GetData()), StrTraceInt(buffer.GetSize()),
                                 StrTraceInt(buffer.GetPosition()), StrTraceHex(static_cast<DWORD>(buffer.GetFileOffset()))),
                         CString());
}

CString StrDescribeBufferOrNull(const FBuffer* buffer) { return buffer ? StrDescribeBuffer(*buffer) : StrDescribeNull(); }

CString StrDescribeBlockHeader32(const FBlockHeader32& header) {
  return StrAngleBracket(StrJoin(StrTraceHex(static_cast<DWORD>(header.GetTarget())), StrTraceInt(header.GetLength()),
                                 StrTraceHex(static_cast<DWORD>(header.GetStoragePosition()))),
                         CString());
}

CString StrDescribeFileFields(FFile& file) {
  // A closed file has no position: 0 rather than the -1 of a failed query.
  const LONGLONG position = file.IsOpen() ? file.GetPosition() : 0;
  // The size and position are traced as unsigned, so a negative position from an open file is
  // shown as 0 instead of a huge number.
  return StrAngleBracket(StrJoin(StrTraceText(PathGetFileName(file.GetPath())),
                                 StrTraceUInt64(static_cast<ULONGLONG>(file.GetStatusSize())),
                                 StrTraceUInt64(static_cast<ULONGLONG>(position < 0 ? 0 : position))),
                         CString());
}

CString StrDescribeFile(FFile* file) { return file ? StrDescribeFileFields(*file) : StrDescribeNull(); }

CString StrDescribeBinaryFileFields(FBinaryFile& file) {
  // The inner brackets are removed first so that the file's fields and the two added ones form a
  // single flat list, not a nested <...> inside another.
  return StrAngleBracket(StrJoin(WithoutAngleBrackets(StrDescribeFileFields(file)), StrTraceWord(file.GetStoredVersion()),
                                 StrTraceText(file.GetSoftLevelText())),
                         CString());
}

CString StrDescribeBinaryFile(FBinaryFile* file) { return file ? StrDescribeBinaryFileFields(*file) : StrDescribeNull(); }

CString StrDescribeImportStatus(const FImportStatus* status) {
  if (!status) return StrDescribeNull();
  // Only the last path component is shown, so "/a/TASK.IGC" is traced as 'task.igc'.
  return StrAngleBracket(StrJoin(StrTraceText(PathGetFileName(StrLower(status->GetSubject()))),
                                 StrDescribeItemList(&status->GetCounts())),
                         CString());
}
