#pragma once
// FCircleCommand (107): a whole circle, record 24 bytes (centre at 8, the radius in metres as
// a double at 16, not rounded). FLabelCommand (301): an anchor for a label, record 16 bytes
// (anchor at 8); the text is not stored, the reader is given it.
#include "shapes/command.h"

class FCircleCommand : public FCommand {
 public:
  FCircleCommand(const FGridPoint& centre, double radius);
  explicit FCircleCommand(FBuffer* buffer);
  FCircleCommand(const FCircleCommand&) = default;
  ~FCircleCommand() override = default;

  FCommand* Clone() const override;
  FGridCircle GetCircle() const override { return circle_; }
  FGridPoint GetCentre() const override { return circle_.GetCentre(); }
  double GetRadius() const override { return circle_.GetRadius(); }
  FGridRect GetBounds(const FGridPoint& start) const override;
  int RecordLength() const override { return kRecordLength; }
  int WriteRecord(FBuffer* buffer) const override;
  CString Dump(const CString& detail) override;

  static constexpr int kRecordLength = 24;

 private:
  FGridCircle circle_;
};

class FLabelCommand : public FCommand {
 public:
  FLabelCommand(const FGridPoint& anchor, const CString& text);
  FLabelCommand(FBuffer* buffer, const CString& text);
  FLabelCommand(const FLabelCommand&) = default;
  ~FLabelCommand() override = default;

  FCommand* Clone() const override;
  FLabel GetLabel() const override { return FLabel(anchor_, text_); }
  void SetAnchor(const FGridPoint& anchor) { anchor_ = anchor; }
  void SetText(const CString& text) { text_ = text; }
  FGridPoint GetCentre() const override { return anchor_; }
  FGridRect GetBounds(const FGridPoint& start) const override;
  int RecordLength() const override { return kRecordLength; }
  int WriteRecord(FBuffer* buffer) const override;
  CString Dump(const CString& detail) override;

  static constexpr int kRecordLength = 16;

 private:
  FGridPoint anchor_;
  CString text_;
};
