// Each line adds the signed share of every pixel it passes that lies to the right of it, as a
// change to the running sum along its row; summed from the left, the rows give each pixel's
// covered share by the winding of the lines. Only the cells lines pass are kept, so a figure
// costs its perimeter, and the pixels between them take whole runs of one share.
#include "platform/gdiplus/figure_coverage.h"

#include <QPointF>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdiplus/whole_pixels.h"

namespace platform::gdiplus {

void FigureCoverage::Reset(const QRect& area, bool winding) {
  left_ = area.left();
  top_ = area.top();
  width_ = area.width();
  height_ = area.height();
  winding_ = winding;
  cells_.clear();
}

void FigureCoverage::AddFigure(const QPointF* points, int count, double shiftX, double shiftY) {
  if (count < 2) return;
  // Pixel x spans [x, x + 1) here: its centre lies at x + 0.5.
  const double dx = shiftX + 0.5 - left_, dy = shiftY + 0.5 - top_;
  for (int i = 0; i < count; ++i) {
    const QPointF& a = points[i];
    const QPointF& b = points[(i + 1) % count];
    AddLine(a.x() + dx, a.y() + dy, b.x() + dx, b.y() + dy);
  }
}

// Only the winding left of a pixel counts, so a line is cut where it leaves the columns: its
// pieces to the right are dropped, those to the left pressed onto the area's left side.
void FigureCoverage::AddLine(double x0, double y0, double x1, double y1) {
  if (y0 == y1 || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  const double right = width_;
  if (x0 >= right && x1 >= right) return;
  double cuts[4] = {0, 1, 1, 1};
  int n = 1;
  for (const double side : {0.0, right}) {
    if ((x0 < side) != (x1 < side)) cuts[n++] = (side - x0) / (x1 - x0);
  }
  if (n == 3 && cuts[2] < cuts[1]) std::swap(cuts[1], cuts[2]);
  cuts[n++] = 1;
  for (int k = 0; k + 1 < n; ++k) {
    const double t0 = cuts[k], t1 = cuts[k + 1];
    if (t1 <= t0) continue;
    const double xa = x0 + (x1 - x0) * t0, xb = x0 + (x1 - x0) * t1;
    if ((xa + xb) / 2 >= right) continue;
    AddInside(std::clamp(xa, 0.0, right), y0 + (y1 - y0) * t0, std::clamp(xb, 0.0, right), y0 + (y1 - y0) * t1);
  }
}

void FigureCoverage::AddInside(double x0, double y0, double x1, double y1) {
  if (y0 == y1) return;
  double direction = 1;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    direction = -1;
  }
  if (y1 <= 0 || y0 >= height_) return;
  const double dxdy = (x1 - x0) / (y1 - y0);
  double x = x0, start = y0;
  if (y0 < 0) {
    x -= y0 * dxdy;
    start = 0;
  }
  auto add = [&](int row, int column, double delta) {
    if (column >= width_ || delta == 0) return;
    // The lines of a figure follow on: the last cell is often the one again.
    if (!cells_.empty() && cells_.back().row == row && cells_.back().x == column) {
      cells_.back().delta += static_cast<float>(delta);
      return;
    }
    cells_.push_back(Cell{row, column, static_cast<float>(delta)});
  };
  // Limited in floating point first: far-off points must not overflow the conversion.
  const int lastRow = Ceiling(std::min<double>(height_, y1));
  for (int row = Floor(start); row < lastRow; ++row) {
    const double dy = std::min(row + 1.0, y1) - std::max<double>(row, start);
    const double next = x + dxdy * dy;
    const double d = dy * direction;
    const double low = std::min(x, next), high = std::max(x, next);
    const int first = Floor(low), last = Ceiling(high);
    const double lowFloor = first;
    if (last <= first + 1) {
      // Within one column: the part right of the line's mean position.
      const double mean = 0.5 * (x + next) - lowFloor;
      add(row, first, d - d * mean);
      add(row, first + 1, d * mean);
    } else {
      // Across columns the share grows linearly, with a quadratic start and end.
      const double perColumn = 1 / (high - low);
      const double lowPart = low - lowFloor;
      const double a0 = 0.5 * perColumn * (1 - lowPart) * (1 - lowPart);
      const double highPart = high - last + 1;
      const double aLast = 0.5 * perColumn * highPart * highPart;
      add(row, first, d * a0);
      if (last == first + 2) {
        add(row, first + 1, d * (1 - a0 - aLast));
      } else {
        const double a1 = perColumn * (1.5 - lowPart);
        add(row, first + 1, d * (a1 - a0));
        for (int column = first + 2; column < last - 1; ++column) add(row, column, d * perColumn);
        const double a2 = a1 + (last - first - 3) * perColumn;
        add(row, last - 1, d * (1 - a2 - aLast));
      }
      add(row, last, d * aLast);
    }
    x = next;
  }
}

float FigureCoverage::Covered(float winding) const {
  float share = std::abs(winding);
  if (winding_) return std::min(share, 1.0f);
  share -= static_cast<float>(2 * static_cast<int>(share / 2));
  return share > 1 ? 2 - share : share;
}

namespace {

void Scale(std::uint8_t* line, int from, int to, float share) {
  if (from > to) return;
  const int by = static_cast<int>(share * 255 + 0.5f);
  if (by >= 255) return;
  if (by <= 0) {
    std::memset(line + from, 0, static_cast<std::size_t>(to - from + 1));
    return;
  }
  for (int x = from; x <= to; ++x) line[x] = static_cast<std::uint8_t>((line[x] * by + 127) / 255);
}

}  // namespace

void FigureCoverage::KeepWithin(std::uint8_t* coverage, const int* rowFirst, const int* rowLast) {
  // The cells by row (counted, then placed), each row's then by column.
  rowStart_.assign(static_cast<std::size_t>(height_) + 1, 0);
  for (const Cell& cell : cells_) ++rowStart_[static_cast<std::size_t>(cell.row) + 1];
  for (int row = 0; row < height_; ++row) rowStart_[row + 1] += rowStart_[row];
  byRow_.resize(cells_.size());
  place_.assign(rowStart_.begin(), rowStart_.end() - 1);
  for (const Cell& cell : cells_) byRow_[static_cast<std::size_t>(place_[static_cast<std::size_t>(cell.row)]++)] = cell;
  auto byColumn = [](const Cell& a, const Cell& b) { return a.x < b.x; };
  for (int row = 0; row < height_; ++row) {
    const int first = rowFirst[row], last = rowLast[row];
    if (first > last) continue;
    Cell* begin = byRow_.data() + rowStart_[row];
    Cell* end = byRow_.data() + rowStart_[row + 1];
    std::sort(begin, end, byColumn);
    std::uint8_t* line = coverage + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
    float winding = 0;
    int from = 0;  // the first pixel whose share is not yet applied
    for (const Cell* cell = begin; cell != end; ++cell) {
      if (cell->x != from) {
        Scale(line, std::max(from, first), std::min(cell->x - 1, last), Covered(winding));
        from = cell->x;
      }
      winding += cell->delta;
    }
    Scale(line, std::max(from, first), last, Covered(winding));
  }
}

}  // namespace platform::gdiplus
