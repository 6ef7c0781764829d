// FGridPolyline in a record field of kind 769: L (unsigned 32-bit), then L bytes of packed
// point runs. Reading keeps to the L bytes, so a field whose runs are shorter or longer than
// its L cannot shift the fields after it.
#include <cstring>

#include "foundation/block_buffer.h"
#include "foundation/file.h"
#include "foundation/reporting.h"
#include "foundation/value_kinds.h"
#include "geo/grid_polyline.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

int FGridPolyline::GetBufferLength(int kind) const {
  if (kind != kKindGridPolyline) {
    ReportLogic("GridPoly:GetBufLen:E001", StrJoin(Describe(), StrTraceHex(static_cast<DWORD>(kind))));
    return 0;
  }
  return GetPackedLength() + 4;
}

int FGridPolyline::AssignTo(FBuffer* buffer, int kind) const {
  if (kind != kKindGridPolyline) {
    ReportLogic("GridPoly:AssgnTo:E001", StrJoin(Describe(), buffer->Describe(), StrTraceHex(static_cast<DWORD>(kind))));
    return 0;
  }
  if (!buffer->WriteDword(static_cast<DWORD>(GetPackedLength()))) {
    ReportLogic("GridPoly:AssgnTo:E002", CString());
    return 0;
  }
  if (!WritePacked(buffer)) {
    ReportLogic("GridPoly:AssgnTo:E003", CString());
    return 0;
  }
  return 1;
}

int FGridPolyline::ExtractFrom(FBuffer* buffer, int kind) {
  if (kind != kKindGridPolyline) {
    ReportLogic("GridPoly:ExtrFrm:E001", StrJoin(Describe(), buffer->Describe(), StrTraceHex(static_cast<DWORD>(kind))));
    return 0;
  }
  DWORD stored = 0;
  if (!buffer->ReadDword(stored)) {
    ReportCorruptIn(buffer, "GridPoly:ExtrFrm:E001A", StrJoin(Describe(), buffer->Describe()));
    return 0;
  }
  const LONG length = static_cast<LONG>(stored);
  const CString detail = StrJoin(Describe(), buffer->Describe(), StrTraceInt(length));
  if (length < 0) {
    ReportCorruptIn(buffer, "GridPoly:ExtrFrm:E001B", detail);
    return 0;
  }
  if (length == 0) return 1;
  // The runs are read from a copy of the field's own bytes; L is checked against what the
  // buffer holds before anything is allocated from it.
  if (length > buffer->GetRemaining()) {
    ReportCorruptIn(buffer, "GridPoly:ExtrFrm:E002", detail);
    return 0;
  }
  FBuffer runs(length);
  std::memcpy(runs.GetData(), buffer->GetCurrent(), static_cast<std::size_t>(length));
  buffer->Advance(length);
  if (ReadPackedRuns(&runs) != FPackedRead::kRead || runs.GetPosition() != length) {
    ReportCorruptIn(buffer, "GridPoly:ExtrFrm:E002", detail);
    return 0;
  }
  return 1;
}
