#pragma once
// FPolyCommand: a run of vertices with its bounds, a first word carried unchanged and an
// end-values word (low 16 bits the value at the first vertex, high 16 bits at the last).
// FPolygonCommand (201) is closed, FPolylineCommand (203) open. Record: 32 bytes (first word
// at 8, end-values word at 12, bounds' north-west corner at 16 and south-east corner at 24),
// then the packed vertices. A read record keeps its bounds as stored.
#include <utility>

#include "shapes/command.h"
#include "geo/grid_polyline.h"

class FPolyCommand : public FCommand {
 public:
  // Flag word and first word 0, the bounds computed from the points.
  FPolyCommand(LONG type, const FDecPolyline& points, DWORD endValues);
  // The same, the points taken over rather than copied.
  FPolyCommand(LONG type, FDecPolyline&& points, DWORD endValues);
  explicit FPolyCommand(FBuffer* buffer);
  FPolyCommand(const FPolyCommand&) = default;
  ~FPolyCommand() override = default;

  const FGridPolyline& GetPoints() const { return points_; }
  LONG GetFirstWord() const { return firstWord_; }
  DWORD GetEndValues() const { return endValues_; }

  FGridPoint GetStartPoint() const override { return points_.GetFirst(); }
  FGridRect GetBounds(const FGridPoint& start) const override;
  int GetPointCount() const override { return points_.GetCount(); }
  // The first vertex's value for index 0, the last's for the last index, else 0.
  int GetVertexValue(int index) const;
  // Copies of the other's points, the bounds recomputed; 1.
  int SetPoints(const FDecPolyline& points);
  // Bounds of the points that matter at the tolerance, those outside a defined filter
  // rectangle kept.
  void SetThinnedBounds(double tolerance, const FDecRect& filter);
  int RecordLength() const override;
  int WriteRecord(FBuffer* buffer) const override;
  CString Dump(const CString& detail) override;

  static constexpr int kHeadLength = 32;

 protected:
  void RecomputeBounds() { bounds_ = points_.GetBounds(); }

  FGridPolyline points_;
  LONG firstWord_ = 0;
  DWORD endValues_ = 0;
  FGridRect bounds_;
};

class FPolygonCommand : public FPolyCommand {
 public:
  FPolygonCommand(const FDecPolyline& points, DWORD endValues) : FPolyCommand(kType, points, endValues) {}
  FPolygonCommand(FDecPolyline&& points, DWORD endValues) : FPolyCommand(kType, std::move(points), endValues) {}
  explicit FPolygonCommand(FBuffer* buffer) : FPolyCommand(buffer) {}
  FPolygonCommand(const FPolygonCommand&) = default;
  ~FPolygonCommand() override = default;

  FCommand* Clone() const override;
  // From the same first vertex round the other way.
  FCommand* Reverse(const FGridPoint& start) const override;

  static constexpr LONG kType = 201;
};

class FPolylineCommand : public FPolyCommand {
 public:
  FPolylineCommand(const FDecPolyline& points, DWORD endValues) : FPolyCommand(kType, points, endValues) {}
  FPolylineCommand(FDecPolyline&& points, DWORD endValues) : FPolyCommand(kType, std::move(points), endValues) {}
  explicit FPolylineCommand(FBuffer* buffer) : FPolyCommand(buffer) {}
  FPolylineCommand(const FPolylineCommand&) = default;
  ~FPolylineCommand() override = default;

  FCommand* Clone() const override;
  FCommand* Reverse(const FGridPoint& start) const override;
  FGridPoint GetEndPoint() const override { return points_.GetLast(); }
  // Joins the other where an end of it meets an end of this one, the shared point once; 1, or
  // 0 (nothing changed) when either is empty or no end is shared.
  int Join(const FDecPolyline& other);
  // The other's points after the last point or before the first, reversed when asked;
  // nothing for none.
  void AddPoints(const FPolyCommand* other, BOOL atEnd, BOOL reversed);

  static constexpr LONG kType = 203;
};
