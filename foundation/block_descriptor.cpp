/*
 * Builds a descriptor whose name fits the stored limit, cutting an overlong one and reporting it
 * in full.
 */
#include "foundation/block_descriptor.h"

#include "foundation/block_buffer.h"
#include "messages/run_log.h"
#include "platform/core/cstring.h"

FBlockDescriptor::FBlockDescriptor(LONG kind, const CString& name) : FItem(kind, name) {
  // A name taking 70 stored bytes gives 4 + 70 - 64 = 10 to cut.
  const int excess = 4 + FBuffer::GetStringLength(name) - kMaxStoredLength;
  if (excess <= 0) return;
  // Cut whole characters only (text is UTF-8).
  const int keep = platform::Utf8CharStart(name.view(), name.GetLength() - excess);
  Name = name.Left(keep);
  if (FRunLog* runLog = GetRunLog()) runLog->ReportLogicError("BlkDsctr:Cstr:E001", name);
}
