#pragma once
// FArctoCommand (103 clockwise, 104 anticlockwise): an arc from the pen point to an end point
// about a centre. FArcCommand (105, 106): a whole arc, its radius the distance from the centre
// to its start. Records: arc-to 24 bytes (end at 8, centre at 16), arc 32 bytes (start at 8,
// end at 16, centre at 24); the direction is in the type code.
#include "shapes/command.h"

class FArctoCommand : public FCommand {
 public:
  FArctoCommand(const FGridPoint& end, const FGridPoint& centre, BOOL clockwise, DWORD flags);
  // The arc's end point, centre and direction.
  FArctoCommand(const FGridArc& arc, DWORD flags);
  explicit FArctoCommand(FBuffer* buffer);
  FArctoCommand(const FArctoCommand&) = default;
  ~FArctoCommand() override = default;

  BOOL IsClockwise() const { return clockwise_ != 0; }

  FCommand* Clone() const override;
  // The whole arc traced back from the end; null (a logic error) without a defined start.
  FCommand* Reverse(const FGridPoint& start) const override;
  // A whole arc from the start unless the pen point is within the tolerance of it.
  FCommand* StartAt(const FGridPoint& pen, const FGridPoint& start, double tolerance) const override;
  // The chord.
  FGridLine GetLine(const FGridPoint& start) const override { return FGridLine(start, end_); }
  FGridArc GetArc(const FGridPoint& start) const override;
  FGridPoint GetEndPoint() const override { return end_; }
  FGridPoint GetCentre() const override { return centre_; }
  double GetRadius() const override { return centre_.DistanceTo(end_); }
  FGridRect GetBounds(const FGridPoint& start) const override;
  int GetPointCount() const override { return 1; }
  void SetDirectionFlags(const FGridPoint& start) override;
  int RecordLength() const override { return kRecordLength; }
  int WriteRecord(FBuffer* buffer) const override;
  CString Dump(const CString& detail) override;

  static constexpr int kRecordLength = 24;

 private:
  FGridPoint end_;
  FGridPoint centre_;
  LONG clockwise_ = 0;
};

class FArcCommand : public FCommand {
 public:
  FArcCommand(const FGridPoint& centre, const FGridPoint& start, const FGridPoint& end, BOOL clockwise, DWORD flags);
  FArcCommand(const FGridArc& arc, DWORD flags);
  explicit FArcCommand(FBuffer* buffer);
  FArcCommand(const FArcCommand&) = default;
  ~FArcCommand() override = default;

  FCommand* Clone() const override;
  FCommand* Reverse(const FGridPoint& start) const override;
  // An arc-to the end when the pen point is within the tolerance of the start.
  FCommand* StartAt(const FGridPoint& pen, const FGridPoint& start, double tolerance) const override;
  FGridLine GetLine(const FGridPoint& start) const override;
  FGridArc GetArc(const FGridPoint& start) const override;
  FGridPoint GetStartPoint() const override { return arc_.GetStart(); }
  FGridPoint GetEndPoint() const override { return arc_.GetEnd(); }
  FGridPoint GetCentre() const override { return arc_.GetCentre(); }
  double GetRadius() const override { return arc_.GetRadius(); }
  FGridRect GetBounds(const FGridPoint& start) const override;
  int GetPointCount() const override { return 2; }
  void SetDirectionFlags(const FGridPoint& start) override;
  int RecordLength() const override { return kRecordLength; }
  int WriteRecord(FBuffer* buffer) const override;
  CString Dump(const CString& detail) override;

  static constexpr int kRecordLength = 32;

 private:
  FGridArc arc_;
};
