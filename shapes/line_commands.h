#pragma once
// FLinetoCommand (101): a line from the pen point to an end point. FLineCommand (102): a
// free-standing line. Records: line-to 16 bytes (end at 8), line 24 bytes (start at 8, end at 16).
#include "shapes/command.h"

class FLinetoCommand : public FCommand {
 public:
  FLinetoCommand(const FGridPoint& end, DWORD flags);
  explicit FLinetoCommand(FBuffer* buffer);
  FLinetoCommand(const FLinetoCommand&) = default;
  ~FLinetoCommand() override = default;

  FCommand* Clone() const override;
  // A line from the end back to the start; null (a logic error) without a defined start.
  FCommand* Reverse(const FGridPoint& start) const override;
  // A line from the start unless the pen point is within the tolerance of it.
  FCommand* StartAt(const FGridPoint& pen, const FGridPoint& start, double tolerance) const override;
  FGridLine GetLine(const FGridPoint& start) const override { return FGridLine(start, end_); }
  FGridPoint GetEndPoint() const override { return end_; }
  FGridRect GetBounds(const FGridPoint& start) const override { return GetLine(start).GetBounds(); }
  int GetPointCount() const override { return 1; }
  void SetDirectionFlags(const FGridPoint& start) override;
  int RecordLength() const override { return kRecordLength; }
  int WriteRecord(FBuffer* buffer) const override;
  CString Dump(const CString& detail) override;

  static constexpr int kRecordLength = 16;

 private:
  FGridPoint end_;
};

class FLineCommand : public FCommand {
 public:
  FLineCommand(const FGridLine& line, DWORD flags);
  FLineCommand(const FGridPoint& start, const FGridPoint& end, DWORD flags);
  explicit FLineCommand(FBuffer* buffer);
  FLineCommand(const FLineCommand&) = default;
  ~FLineCommand() override = default;

  FCommand* Clone() const override;
  FCommand* Reverse(const FGridPoint& start) const override;
  // A line-to the end when the pen point is within the tolerance of the start.
  FCommand* StartAt(const FGridPoint& pen, const FGridPoint& start, double tolerance) const override;
  FGridLine GetLine(const FGridPoint& start) const override;
  FGridPoint GetStartPoint() const override { return line_.GetStartPoint(); }
  FGridPoint GetEndPoint() const override { return line_.GetEndPoint(); }
  FGridRect GetBounds(const FGridPoint& start) const override;
  int GetPointCount() const override { return 2; }
  void SetDirectionFlags(const FGridPoint& start) override;
  int RecordLength() const override { return kRecordLength; }
  int WriteRecord(FBuffer* buffer) const override;
  CString Dump(const CString& detail) override;

  static constexpr int kRecordLength = 24;

 private:
  FGridLine line_;
};
