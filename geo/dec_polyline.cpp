/*
 * Builds, reads, edits and joins a run of points, and puts it into words for the trace. The
 * methods here append only through AddPoint, which drops undefined points and, when asked, repeats
 * of the last one. Segments, chords and corners are read through GetAt, which answers a bad index
 * with an undefined point. Assign copies the identity along with the points, so reversing, which
 * fills a fresh polyline and assigns it back, wipes the identifier and name.
 */
#include "geo/dec_polyline.h"

#include "foundation/string_list.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "messages/trace_format.h"

FDecPolyline::FDecPolyline(const FDecPoint& a, const FDecPoint& b, const FDecPoint& c) {
  AddPoint(a, FALSE);
  AddPoint(b, FALSE);
  AddPoint(c, FALSE);
}

// Copies the array as it stands, undefined points set by SetAt included; the pointer form below
// goes through Assign, which drops them.
FDecPolyline::FDecPolyline(const FDecPolyline& other, const CString& name) : FDecPolyline(other) {
  if (!name.IsEmpty()) Name = name;
}

FDecPolyline::FDecPolyline(const FDecPolyline* other, const CString& name) {
  if (other) Assign(*other);
  if (!name.IsEmpty()) Name = name;
}

FDecPolyline::FDecPolyline(const FDecPoint& point, const CString& name) {
  AssignPoint(point);
  if (!name.IsEmpty()) Name = name;
}

FDecPolyline::FDecPolyline(const FDecLine& line, const CString& name) {
  AssignLine(line);
  if (!name.IsEmpty()) Name = name;
}

FDecPoint FDecPolyline::GetAt(int index) const {
  const FDecPoint* point = GetPointerAt(index);
  return point ? *point : FDecPoint();
}

// The pointer leads into the vector's own storage, so adding or removing points can invalidate it.
const FDecPoint* FDecPolyline::GetPointerAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return &points_[static_cast<std::size_t>(index)];
}

int FDecPolyline::NormaliseIndex(int index) const {
  const int count = GetCount();
  if (index == kUndefinedIndex || count == 0) return kUndefinedIndex;
  // The remainder takes the sign of the index: with 3 points, -7 gives -1, and adding 3 makes it
  // 2.
  const int rest = index % count;
  return rest < 0 ? rest + count : rest;
}

FDecPoint FDecPolyline::RemoveTail() {
  if (points_.empty()) return FDecPoint();
  FDecPoint last = points_.back();
  points_.pop_back();
  return last;
}

FDecLine FDecPolyline::GetSegment(int index) const {
  if (GetCount() < 2) return FDecLine();
  return FDecLine(GetAt(index), GetAt(index + 1));
}

FDecLine FDecPolyline::GetSegmentWrapped(int index) const {
  if (GetCount() < 2) return FDecLine();
  return FDecLine(GetAtWrapped(index), GetAtWrapped(index + 1));
}

// Refusing index 0 and below first also keeps index - 1 from overflowing for kUndefinedIndex. With
// 4 points only 1 and 2 pass.
FDecLine FDecPolyline::GetChordAround(int index) const {
  if (index <= 0 || index >= GetCount() - 1) return FDecLine();
  return FDecLine(GetAt(index - 1), GetAt(index + 1));
}

FDecPolyline FDecPolyline::GetCorner(int index) const {
  if (index <= 0 || index >= GetCount() - 1) return FDecPolyline();
  return FDecPolyline(GetAt(index - 1), GetAt(index), GetAt(index + 1));
}

void FDecPolyline::AddPoint(const FDecPoint& point, BOOL skipRepeat) {
  if (point.IsUndefined()) return;
  if (skipRepeat && !points_.empty() && points_.back() == point) return;
  points_.push_back(point);
}

// All or nothing: a line lacking one end adds neither. With skipRepeat, adding (1,0)-(2,0) to a
// run ending at (1,0) adds just (2,0).
void FDecPolyline::AddLine(const FDecLine& line, BOOL skipRepeat) {
  if (!line.HasBothEnds()) return;
  AddPoint(line.GetStart(), skipRepeat);
  AddPoint(line.GetEnd(), skipRepeat);
}

void FDecPolyline::AddPoints(const FDecPolyline& other, BOOL skipRepeat) {
  // Appending to the array being walked could reallocate it under the loop, so a copy is read
  // instead.
  if (&other == this) {
    const FDecPolyline copy(other);
    AddPoints(copy, skipRepeat);
    return;
  }
  for (const FDecPoint& point : other.points_) AddPoint(point, skipRepeat);
}

void FDecPolyline::AddPointsReversed(const FDecPolyline& other, BOOL skipRepeat) {
  if (&other == this) {
    const FDecPolyline copy(other);
    AddPointsReversed(copy, skipRepeat);
    return;
  }
  for (auto point = other.points_.rbegin(); point != other.points_.rend(); ++point) AddPoint(*point, skipRepeat);
}

void FDecPolyline::SetAt(int index, const FDecPoint& point) {
  if (index < 0 || index >= GetCount()) return;
  // Points are held by value, so the replacement cannot leave the index empty.
  points_[static_cast<std::size_t>(index)] = point;
}

void FDecPolyline::Assign(const FDecPolyline& other) {
  // Without this test, clearing would empty the source before the loop reads it.
  if (&other == this) return;
  FItem::operator=(other);
  points_.clear();
  for (const FDecPoint& point : other.points_) AddPoint(point, FALSE);
}

void FDecPolyline::AssignPoint(const FDecPoint& point) {
  FItem::operator=(point);
  points_.clear();
  AddPoint(point, TRUE);
}

void FDecPolyline::AssignLine(const FDecLine& line) {
  FItem::operator=(line);
  points_.clear();
  AddPoint(line.GetStart(), TRUE);
  // Added even if it equals the start, so a line of no length still gives two points.
  AddPoint(line.GetEnd(), FALSE);
}

// Neighbouring repeats are dropped, so the count can shrink: A, B, B becomes B, A.
void FDecPolyline::Reverse() {
  FDecPolyline reversed;
  reversed.AddPointsReversed(*this, TRUE);
  Assign(reversed);
}

// Points 0, 1, 2, 3 become 0, 3, 2, 1. A ring closed by repeating its first point loses that
// repeat: A, B, C, A becomes A, C, B.
void FDecPolyline::ReverseRing() {
  if (points_.empty()) return;
  FDecPolygon ring;
  ring.AddPoint(points_.front(), TRUE);
  for (int i = GetCount() - 1; i >= 1; --i) ring.AddPoint(points_[static_cast<std::size_t>(i)], TRUE);
  Assign(ring);
}

void FDecPolyline::Join(const FDecPolyline& other, BOOL atEnd, BOOL reversed) {
  const FDecPolyline source(other);  // the other may be this polyline
  if (atEnd) {
    if (reversed) {
      AddPointsReversed(source, TRUE);
    } else {
      AddPoints(source, TRUE);
    }
    return;
  }
  // Putting points in front means rebuilding the array: the source goes in first, then the kept
  // points. This pass also drops neighbouring repeats among the kept points, which joining at the
  // end leaves alone.
  const std::vector<FDecPoint> kept = points_;
  points_.clear();
  Id = 0;
  Name = GetDisplayName();
  if (reversed) {
    AddPointsReversed(source, TRUE);
  } else {
    AddPoints(source, TRUE);
  }
  for (const FDecPoint& point : kept) AddPoint(point, TRUE);
}

// The first match wins when several ends meet: A-B joined with B-A gives A, B, A. Each case picks
// the side and direction that bring the shared points together, where AddPoint's repeat test,
// using the same equality, stores the point once.
BOOL FDecPolyline::JoinAtCommonEnd(const FDecPolyline& other) {
  if (IsEmpty() || other.IsEmpty()) return FALSE;
  const FDecPoint first = GetFirstPoint();
  const FDecPoint last = GetLastPoint();
  const FDecPoint otherFirst = other.GetFirstPoint();
  const FDecPoint otherLast = other.GetLastPoint();
  if (otherFirst == last) {
    Join(other, TRUE, FALSE);
  } else if (otherLast == last) {
    Join(other, TRUE, TRUE);
  } else if (otherLast == first) {
    Join(other, FALSE, FALSE);
  } else if (otherFirst == first) {
    Join(other, FALSE, TRUE);
  } else {
    return FALSE;
  }
  return TRUE;
}

// Inner points are left out, so the text hardly grows with the run.
CString StrDescribeDecPolylineFields(const FDecPolyline& polyline) {
  const int count = polyline.GetCount();
  if (count <= 0) return StrAngleBracket(StrLoad(kIdsResetWord), CString());
  FStringList parts;
  parts.Append(StrTraceInt(count));
  parts.Append(StrDescribeDecPoint(polyline.GetFirstPoint()));
  if (count >= 2) {
    parts.Append("-");
    parts.Append(StrDescribeDecPoint(polyline.GetLastPoint()));
  }
  return StrDescribeStringListJoined(parts);
}

CString StrDescribeDecPolyline(const FDecPolyline* polyline) {
  return polyline ? StrDescribeDecPolylineFields(*polyline) : StrDescribeNull();
}
