#pragma once
// FAirspaceDistance: a distance in metres read from "number[,unit]" and written back in the
// unit that holds it exactly (NM, FT, KM, else M). FAirwayWidth: an airway's half-widths on
// each side of its centreline, from one bracketed width (split equally) or a left and a right.
#include "foundation/object.h"
#include "platform/core/cstring.h"

class FAirspaceDistance : public FObject {
 public:
  // The international nautical mile: every distance read or written in NM.
  static constexpr double kNauticalMile = 1852.0;
  static constexpr double kStatuteMile = 1609.3635698610094;

  explicit FAirspaceDistance(double metres) : value_(metres) {}
  // -1 and 9089 for no number; 9089 for one not above 0 (kept unconverted); 9090 for an unknown
  // unit (the number kept as it was).
  explicit FAirspaceDistance(const CString& text);

  double GetValue() const { return value_; }
  LONG GetMessageId() const { return messageId_; }
  CString Format() const;

 private:
  double value_ = -1;
  LONG messageId_ = 0;
};

class FAirwayWidth : public FObject {
 public:
  FAirwayWidth() = default;
  // The distances' messages are not looked at.
  explicit FAirwayWidth(const CString& text);

  double GetLeft() const { return left_; }
  double GetRight() const { return right_; }

 private:
  double left_ = 0;
  double right_ = 0;
};
