// The stored form of a string list in a block buffer.
#include "foundation/block_buffer.h"
#include "foundation/file.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "messages/run_log.h"
#include "messages/str_search.h"

namespace {

bool IsStringListMode(int mode) { return mode == kKindNone || mode == kKindStringList; }

}  // namespace

int FStringList::GetBufferLength() const {
  int length = 4;
  for (POSITION pos = GetHeadPosition(); pos;) length += StrGetBufLen(GetNext(pos));
  return length;
}

BOOL FStringList::AssignTo(FBuffer* buffer, int mode) const {
  if (!IsStringListMode(mode)) {
    ReportLogic("StrLst:Assgn:E001", CString());
    return FALSE;
  }
  if (!buffer || !buffer->WriteDword(static_cast<DWORD>(GetCount()))) {
    ReportLogic("StrLst:Assgn:E002", CString());
    return FALSE;
  }
  for (POSITION pos = GetHeadPosition(); pos;) {
    if (!buffer->WriteString(GetNext(pos))) {
      ReportLogic("StrLst:Assgn:E003", CString());
      return FALSE;
    }
  }
  return TRUE;
}

BOOL FStringList::ExtractFrom(FBuffer* buffer, int mode) {
  if (!IsStringListMode(mode)) {
    ReportLogic("StrLst:Extr:E001", CString());
    return FALSE;
  }
  DWORD count = 0;
  // Each stored string takes at least its 4-byte length word: a count beyond what the buffer
  // can hold is corrupt, and is refused before anything is read.
  if (!buffer || !buffer->ReadDword(count) || count > static_cast<DWORD>(buffer->GetRemaining()) / 4) {
    if (FRunLog* runLog = GetRunLog()) {
      runLog->ReportCorruptData("StrLst:Extr:E002", CString(), buffer ? buffer->GetFile() : nullptr);
    }
    return FALSE;
  }
  for (DWORD i = 0; i < count; ++i) {
    // Read straight into its entry: a copy of every text costs a chart's load dearly.
    CString& text = GetAt(AddTail(CString()));
    // A stored length that runs past the buffer is damage in the file, not a program fault.
    if (!buffer->ReadString(text)) {
      RemoveTail();
      if (FRunLog* runLog = GetRunLog()) runLog->ReportCorruptData("StrLst:Extr:E003", CString(), buffer->GetFile());
      return FALSE;
    }
  }
  return TRUE;
}

BOOL FStringList::SkipIn(FBuffer* buffer) { return buffer && buffer->Skip(kKindStringList); }
