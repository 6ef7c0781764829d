/*
 * Builds, edits, reads and writes the draw commands that carry a run of vertices. Building from
 * points, or replacing or joining them, computes the bounds afresh, while reading a record takes
 * the bounds stored in its head. GetBounds returns whatever was kept last, so code that alters
 * points_ must also refresh bounds_. Clone and Reverse work on a new copy and leave this command
 * unchanged.
 */
#include "shapes/poly_commands.h"

#include <new>

#include "foundation/block_buffer.h"
#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "shapes/command_record.h"
#include "shapes/draw_command_names.h"

// The header spells these type numbers as literals, so the build stops if they drift from the draw
// command names.
static_assert(FPolygonCommand::kType == kDrawPolygon && FPolylineCommand::kType == kDrawPolyline);

FPolyCommand::FPolyCommand(LONG type, const FDecPolyline& points, DWORD endValues)
    : FCommand(type, 0), points_(points, CString()), endValues_(endValues) {
  RecomputeBounds();
}

FPolyCommand::FPolyCommand(LONG type, FDecPolyline&& points, DWORD endValues)
    : FCommand(type, 0), points_(std::move(points)), endValues_(endValues) {
  // Works from points_, not the argument, whose contents have been moved out by now.
  RecomputeBounds();
}

FPolyCommand::FPolyCommand(FBuffer* buffer) : FCommand(buffer) {
  FCommandRecord record(kHeadLength);
  // A head that cannot be read leaves the points, words and bounds at their defaults.
  if (!record.Read(buffer, "PolylnCmd:Cstr3:E001", FALSE)) return;
  firstWord_ = record.GetInt(8);
  endValues_ = static_cast<DWORD>(record.GetInt(12));
  bounds_ = FGridRect(record.GetPoint(16), record.GetPoint(24));
  FBuffer body;
  record.TakeBody(buffer, body);
  if (!points_.ReadPacked(&body)) {
    ReportCorruptIn(buffer, "PolylnCmd:Cstr3:E002", CString());
  } else if (record.IsCut()) {
    // Reached only when the vertices did unpack, so a damaged record gives one report here, not
    // two.
    ReportCorruptIn(buffer, "PolylnCmd:Cstr3:E001", StrJoin(StrTraceInt(record.GetLength()), DescribeBuffer(buffer)));
  }
}

FGridRect FPolyCommand::GetBounds(const FGridPoint& start) const {
  (void)start;
  return bounds_;
}

// With end values 0x00050003 the first vertex gives 3 and the last 5. Index 0 is tested first, so
// a single vertex gives 3.
int FPolyCommand::GetVertexValue(int index) const {
  if (index == 0) return static_cast<int>(endValues_ & 0xFFFFu);
  if (index > 0 && index == points_.GetCount() - 1) return static_cast<int>(endValues_ >> 16);
  return 0;
}

int FPolyCommand::SetPoints(const FDecPolyline& points) {
  points_ = FGridPolyline(points, CString());
  RecomputeBounds();
  return 1;
}

void FPolyCommand::SetThinnedBounds(double tolerance, const FDecRect& filter) {
  FDecPolyline kept;
  // The thinned points are dropped and points_ stays whole. The next RecomputeBounds replaces
  // these bounds.
  bounds_ = points_.GetThinned(kept, tolerance, filter);
}

int FPolyCommand::RecordLength() const { return kHeadLength + points_.GetPackedLength(); }

int FPolyCommand::WriteRecord(FBuffer* buffer) const {
  const int length = RecordLength();
  // Room for head and vertices together is checked first, so a short buffer receives no part of
  // the record.
  if (!buffer || buffer->GetRemaining() < length) return 0;
  FCommandRecord record(kHeadLength, GetType(), length);
  record.SetInt(8, firstWord_);
  record.SetInt(12, static_cast<LONG>(endValues_));
  record.SetPoint(16, bounds_.GetFirst());
  record.SetPoint(24, bounds_.GetSecond());
  return record.Write(buffer) && points_.WritePacked(buffer) ? 1 : 0;
}

CString FPolyCommand::Dump(const CString& detail) {
  WriteTraceLine(StrAngleBracket(StrJoin(StrDescribeItemFields(FItem(GetType(), GetTypeName())), bounds_.Describe()),
                                 CString()));
  return detail;
}

FCommand* FPolygonCommand::Clone() const { return new (std::nothrow) FPolygonCommand(*this); }

FCommand* FPolygonCommand::Reverse(const FGridPoint& start) const {
  (void)start;
  auto* reversed = new (std::nothrow) FPolygonCommand(*this);
  // The copied bounds need no refresh, as the order of the vertices does not change their extent.
  if (reversed) reversed->points_.ReverseRing();
  return reversed;
}

FCommand* FPolylineCommand::Clone() const { return new (std::nothrow) FPolylineCommand(*this); }

FCommand* FPolylineCommand::Reverse(const FGridPoint& start) const {
  (void)start;
  auto* reversed = new (std::nothrow) FPolylineCommand(*this);
  if (reversed) reversed->points_.Reverse();
  return reversed;
}

int FPolylineCommand::Join(const FDecPolyline& other) {
  // A failed join returns before the bounds are touched, so stored or thinned bounds survive it.
  if (!points_.JoinAtCommonEnd(other)) return 0;
  RecomputeBounds();
  return 1;
}

void FPolylineCommand::AddPoints(const FPolyCommand* other, BOOL atEnd, BOOL reversed) {
  if (!other) return;
  points_.Join(other->GetPoints(), atEnd, reversed);
  RecomputeBounds();
}
