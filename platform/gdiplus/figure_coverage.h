#pragma once
// The anti-aliased area of closed figures, for keeping a coverage mask within them (for
// platform/gdiplus only): cheaper than a clip path, whose rasterising and clipped blending cost
// more than the band drawn through it.
#include <cstdint>
#include <vector>

class QPointF;
class QRect;

namespace platform::gdiplus {

class FigureCoverage {
 public:
  // Forgets the figures; the next ones are taken over the area's pixels, filled by the winding
  // rule or, without it, odd-even.
  void Reset(const QRect& area, bool winding);
  // A figure, closed whatever its ends, at world points moved by shift to device pixels (pixel
  // centres at integers).
  void AddFigure(const QPointF* points, int count, double shiftX, double shiftY);
  // Scales each row's coverage bytes (the area's pixels, row after row) by the share of each
  // pixel the figures cover, between the row's first and last cell touched (inclusive).
  void KeepWithin(std::uint8_t* coverage, const int* rowFirst, const int* rowLast);

 private:
  // The change a line makes to the covered share of the pixels from x on in its row.
  struct Cell {
    int row;
    int x;
    float delta;
  };
  void AddLine(double x0, double y0, double x1, double y1);
  void AddInside(double x0, double y0, double x1, double y1);
  float Covered(float winding) const;

  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool winding_ = false;
  std::vector<Cell> cells_;
  std::vector<Cell> byRow_;
  std::vector<int> rowStart_;
  std::vector<int> place_;
};

}  // namespace platform::gdiplus
