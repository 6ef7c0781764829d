// Packed point runs and the polyline's trace lines.
#include <algorithm>
#include <cstring>

#include "foundation/block_buffer.h"
#include "foundation/file.h"
#include "foundation/little_endian.h"
#include "foundation/rounded_division.h"
#include "geo/dec_polyline.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

bool FitsShort(LONGLONG value) { return value >= -32768 && value <= 32767; }

// The rounded points split into runs whose steps fit 16 bits; calls run(first, count). Each
// point is rounded once per walk: a polyline written is walked for its length, then packed.
template <class Run>
void ForEachRun(const std::vector<FDecPoint>& points, Run run) {
  if (points.empty()) return;
  LONGLONG lastX = RoundToNearestInt(points[0].GetX());
  LONGLONG lastY = RoundToNearestInt(points[0].GetY());
  std::size_t start = 0;
  for (std::size_t i = 1; i <= points.size(); ++i) {
    if (i < points.size()) {
      const LONGLONG x = RoundToNearestInt(points[i].GetX());
      const LONGLONG y = RoundToNearestInt(points[i].GetY());
      const bool fits = FitsShort(x - lastX) && FitsShort(y - lastY);
      lastX = x;
      lastY = y;
      if (fits) continue;
    }
    run(start, i - start);
    start = i;
  }
}

}  // namespace

int FDecPolyline::GetPackedLength() const {
  int length = 4;
  ForEachRun(points_, [&](std::size_t, std::size_t n) { length += 12 + 4 * static_cast<int>(n - 1); });
  return length;
}

int FDecPolyline::WritePacked(FBuffer* buffer) const {
  if (!buffer || !buffer->WriteDword(static_cast<DWORD>(points_.size()))) return 0;
  bool written = true;
  ForEachRun(points_, [&](std::size_t first, std::size_t n) {
    if (!written) return;
    BYTE* mark = buffer->WriteDwordMark(0);
    written = mark && buffer->WriteInt(RoundToNearestInt(points_[first].GetX())) &&
              buffer->WriteInt(RoundToNearestInt(points_[first].GetY()));
    for (std::size_t i = first + 1; written && i < first + n; ++i) {
      written = buffer->WriteShort(static_cast<SHORT>(RoundToNearestInt(points_[i].GetX()) -
                                                      RoundToNearestInt(points_[i - 1].GetX()))) &&
                buffer->WriteShort(static_cast<SHORT>(RoundToNearestInt(points_[i].GetY()) -
                                                      RoundToNearestInt(points_[i - 1].GetY())));
    }
    if (mark) {
      const DWORD count = static_cast<DWORD>(n);
      const BYTE bytes[4] = {static_cast<BYTE>(count), static_cast<BYTE>(count >> 8), static_cast<BYTE>(count >> 16),
                             static_cast<BYTE>(count >> 24)};
      std::memcpy(mark, bytes, sizeof bytes);
    }
  });
  return written ? 1 : 0;
}

int FDecPolyline::ReadPacked(FBuffer* buffer) {
  const FPackedRead read = ReadPackedRuns(buffer);
  if (read == FPackedRead::kUndefinedPoint) {
    if (FRunLog* runLog = GetRunLog())
      runLog->ReportCorruptData("DecPoly:RdPckd:E001", StrJoin(Describe(), buffer->Describe()), buffer->GetFile());
  }
  return read == FPackedRead::kRead ? 1 : 0;
}

FDecPolyline::FPackedRead FDecPolyline::ReadPackedRuns(FBuffer* buffer) {
  FItem::Clear();
  points_.clear();
  DWORD total = 0;
  if (!buffer || !buffer->ReadDword(total)) return FPackedRead::kShort;
  // Every point after a run's first takes four bytes of what is left, so a reserve bounded by
  // that trusts nothing the file claims.
  points_.reserve(std::min<std::size_t>(total, static_cast<std::size_t>(std::max(buffer->GetRemaining(), 0)) / 4 + 1));
  // Counts come from the file: nothing is reserved from them alone, and a run of no points (which
  // would never end the loop) or of more points than are still due is refused. The count is of
  // points consumed, not kept: a run's first point that repeats the last is dropped, yet it
  // was stored and counted. The writer never stores an undefined point, so one read here is
  // damage; it would leave a run without a point to step from.
  for (DWORD consumed = 0; consumed < total;) {
    DWORD n = 0;
    LONG x = 0;
    LONG y = 0;
    if (!buffer->ReadDword(n) || n == 0 || n > total - consumed || !buffer->ReadInt(x) || !buffer->ReadInt(y))
      return FPackedRead::kShort;
    if (static_cast<LONGLONG>(n - 1) * 4 > buffer->GetRemaining()) return FPackedRead::kShort;
    consumed += n;
    FDecPoint point(x, y);
    if (point.IsUndefined()) return FPackedRead::kUndefinedPoint;
    AddPoint(point, TRUE);
    // The steps are all there (checked above): read in place, a point at a time, the position
    // left after the last step read.
    const BYTE* step = buffer->GetCurrent();
    for (DWORD i = 1; i < n; ++i, step += 4) {
      point.Move(static_cast<SHORT>(GetLe16(step)), static_cast<SHORT>(GetLe16(step + 2)));
      if (point.IsUndefined()) {
        buffer->Advance(static_cast<int>(4 * i));
        return FPackedRead::kUndefinedPoint;
      }
      points_.push_back(point);
    }
    buffer->Advance(static_cast<int>(4 * (n - 1)));
  }
  return FPackedRead::kRead;
}

void FDecPolyline::DumpPoints() const {
  WriteTraceLine(StrAngleBracket(StrJoin(StrQuoted(Describe(), false), "V:" + StrTraceInt(GetCount()),
                                         "A:" + StrTraceDouble(GetMeanSegmentLength())),
                                 CString()));
  for (int i = 0; i < GetCount(); ++i) {
    if (i < 8 || i >= GetCount() - 8) {
      WriteTraceLine("V: " + StrJoin(StrFromInt(i), StrDescribeDecPoint(points_[static_cast<std::size_t>(i)])));
    }
  }
}

CString FDecPolyline::Dump(const CString& detail) {
  DumpPoints();
  return detail;
}

CString FDecPolygon::Dump(const CString& detail) {
  DumpPoints();
  WriteTraceLine(StrJoin(detail, StrTraceInt(IsClockwise())));
  return detail;
}
