#pragma once
// The British national grid's corrections: an easting shift and a northing shift in metres,
// each a 3 x 5 grid of constants 350000 m apart (eastings 0 to 700000, northings 0 to
// 1400000), interpolated bilinearly in the cell that holds a point. Outside the grid the edge
// cells go on: linearly for negative coordinates, repeating every 350000 m beyond the far
// edges.
#include "geo/dec_point.h"

class FShiftMatrix : public FObject {
 public:
  FShiftMatrix() = default;
  ~FShiftMatrix() override = default;

  // The correction at (x, y), grid metres.
  double Interpolate(double x, double y) const;
  double Interpolate(const FDecPoint& point) const { return Interpolate(point.GetX(), point.GetY()); }
  // Node (i, j) stands at easting i x 350000 and northing j x 350000.
  double GetNode(int i, int j) const { return values_[i * kRows + j]; }

  static constexpr int kColumns = 3;
  static constexpr int kRows = 5;
  static constexpr double kSpacing = 350000.0;

 protected:
  // Column by column: the five northings of easting 0, then of 350000, then of 700000.
  double values_[kColumns * kRows] = {};
};

class FEastShift : public FShiftMatrix {
 public:
  FEastShift();
};

class FNorthShift : public FShiftMatrix {
 public:
  FNorthShift();
};
