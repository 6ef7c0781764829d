/*
 * Flattens an entity's draw commands into plain segments and circles once, then answers nearness
 * questions from those copies. The constructor walks the commands and, from 64 pieces up, files
 * each piece by the cells its extent meets. PassesNear tries the circles first, then either walks
 * the pieces or looks only at the ones kept apart and those in the cells about the point. Both
 * ways end in PieceNear, so filing changes the cost of a question but not its answer.
 */
#include "airspace/flat_outline.h"

#include <algorithm>
#include <cmath>

#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "shapes/drawing_entity.h"
#include "geo/grid_arc.h"
#include "geo/grid_circle.h"
#include "geo/grid_line.h"
#include "geo/grid_polyline.h"

namespace {

// Fewer pieces than this are looked at one by one.
constexpr std::size_t kPiecesFiledFrom = 64;
// A piece or question across more cells than this goes without them.
constexpr double kMostPieceCells = 64;

// Both ends of a range are included, so a piece inside one cell counts 1. The product is taken in
// doubles because two wide ranges could overflow an integer.
struct PieceCells {
  std::int64_t left, bottom, right, top;
  double Count() const { return (static_cast<double>(right - left) + 1) * (static_cast<double>(top - bottom) + 1); }
};

bool FiniteSpan(double low, double high) { return std::isfinite(low) && std::isfinite(high); }

// Floor rather than truncation puts -1 in cell -1, not in cell 0 along with +1. The clamp bounds
// huge and infinite coordinates before the conversion to an integer.
std::int64_t PieceCellOf(double coordinate) {
  constexpr double kLimit = 1e15;
  return static_cast<std::int64_t>(std::floor(std::clamp(coordinate, -kLimit, kLimit) / FFlatOutline::kCellSize));
}

PieceCells PieceSpanOf(double lowX, double lowY, double highX, double highY) {
  return PieceCells{PieceCellOf(lowX), PieceCellOf(lowY), PieceCellOf(highX), PieceCellOf(highY)};
}

// The row is masked so that a negative row's sign bits do not disturb the column half. Cells 2^32
// apart share a key, which only adds pieces to look at.
std::uint64_t PieceCellKey(std::int64_t column, std::int64_t row) {
  return (static_cast<std::uint64_t>(column) << 32) ^ (static_cast<std::uint64_t>(row) & 0xffffffffu);
}

}  // namespace

FFlatOutline::FFlatOutline(const FDrawingEntity& entity) {
  FCommandCursor cursor(&entity.GetCommands());
  FGridPolyline chords;
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    if (IsLineCommandType(type)) {
      const FGridLine line = cursor.GetCurrentLine();
      Add(line.GetStartPoint(), line.GetEndPoint());
    } else if (IsArcCommandType(type)) {
      cursor.GetCurrentArc().GetPolyline(chords, kDeviation, TRUE);
      for (int i = 1; i < chords.GetCount(); ++i) Add(chords.GetAt(i - 1), chords.GetAt(i));
    } else if (type == kDrawCircle) {
      const FGridCircle circle = cursor.GetCurrentCircle();
      circles_.push_back(Circle{circle.GetCentre(), circle.GetRadius()});
    }
  }
  // A short outline leaves filed_ false, which sends PassesNear down the plain walk.
  if (pieces_.size() < kPiecesFiledFrom) return;
  filed_ = true;
  for (std::size_t i = 0; i < pieces_.size(); ++i) File(i);
}

void FFlatOutline::Add(const FDecPoint& start, const FDecPoint& end) {
  if (start.IsUndefined() || end.IsUndefined()) return;
  pieces_.push_back(Piece{start.GetX(), start.GetY(), end.GetX(), end.GetY()});
}

void FFlatOutline::File(std::size_t index) {
  const Piece& piece = pieces_[index];
  const auto at = static_cast<std::uint32_t>(index);
  const double lowX = std::min(piece.x1, piece.x2), highX = std::max(piece.x1, piece.x2);
  const double lowY = std::min(piece.y1, piece.y2), highY = std::max(piece.y1, piece.y2);
  const PieceCells span = PieceSpanOf(lowX, lowY, highX, highY);
  // A piece from (0,0) to (20000,20000) spans cells 0 to 10 each way, 121 in all, so it goes
  // apart.
  if (!FiniteSpan(lowX, highX) || !FiniteSpan(lowY, highY) || span.Count() > kMostPieceCells) {
    apart_.push_back(at);
    return;
  }
  for (std::int64_t column = span.left; column <= span.right; ++column)
    for (std::int64_t row = span.bottom; row <= span.top; ++row) cells_[PieceCellKey(column, row)].push_back(at);
}

bool FFlatOutline::PieceNear(const Piece& piece, const FGridPoint& point, double distance) {
  return FGridLine(FDecPoint(piece.x1, piece.y1), FDecPoint(piece.x2, piece.y2)).IsNearPoint(point, TRUE, distance) != FALSE;
}

bool FFlatOutline::PassesNear(const FGridPoint& point, double distance) const {
  // Nearness is to the rim: with radius 5000 and distance 100, a point 4950 from the centre is
  // near and the centre itself is not.
  for (const Circle& circle : circles_)
    if (std::fabs(std::sqrt(point.DistanceSquaredTo(circle.centre)) - circle.radius) <= distance) return true;
  // A metre beyond the distance for rounding in the nearness test.
  const double reach = distance + 1;
  const PieceCells span = PieceSpanOf(point.GetX() - reach, point.GetY() - reach, point.GetX() + reach, point.GetY() + reach);
  // Without a filing or a finite square the cells cannot be used, and with more than 64 cells they
  // are not worth looking up.
  const bool walk = !filed_ || point.IsUndefined() || !FiniteSpan(point.GetX() - reach, point.GetX() + reach) ||
                    !FiniteSpan(point.GetY() - reach, point.GetY() + reach) || span.Count() > kMostPieceCells;
  if (walk) {
    return std::any_of(pieces_.begin(), pieces_.end(),
                       [&](const Piece& piece) { return PieceNear(piece, point, distance); });
  }
  // A piece within the distance meets the square about the point, so a cell of it.
  for (std::uint32_t index : apart_)
    if (PieceNear(pieces_[index], point, distance)) return true;
  for (std::int64_t column = span.left; column <= span.right; ++column) {
    for (std::int64_t row = span.bottom; row <= span.top; ++row) {
      const auto found = cells_.find(PieceCellKey(column, row));
      if (found == cells_.end()) continue;
      // A piece filed in several of these cells may be tested more than once, which does not
      // matter to a yes or no.
      for (std::uint32_t index : found->second)
        if (PieceNear(pieces_[index], point, distance)) return true;
    }
  }
  return false;
}
