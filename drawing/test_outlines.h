#pragma once
// Helpers of the outline tests: entities built from point lists, and what an outline holds as
// type codes and as the segments it draws.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shapes/command_cursor.h"
#include "shapes/drawing_entity.h"
#include "geo/grid_polyline.h"

inline std::vector<LONG> Types(const FDrawingEntity& entity) {
  std::vector<LONG> types;
  FCommandCursor cursor(&entity.GetCommands());
  while (cursor.Next()) types.push_back(cursor.GetCurrentType());
  return types;
}

// Each command as the segment it draws from the pen point: "x0,y0>x1,y1".
inline std::vector<std::string> Segments(const FDrawingEntity& entity) {
  std::vector<std::string> segments;
  FCommandCursor cursor(&entity.GetCommands());
  while (cursor.Next()) {
    const FGridPoint a = cursor.GetCurrentStartPoint().IsDefined() ? cursor.GetCurrentStartPoint() : cursor.GetPenPoint();
    const FGridPoint b = cursor.GetCurrentEndPoint();
    segments.push_back(std::to_string(a.GetRoundedX()) + "," + std::to_string(a.GetRoundedY()) + ">" +
                       std::to_string(b.GetRoundedX()) + "," + std::to_string(b.GetRoundedY()));
  }
  return segments;
}

inline FGridPolyline Polyline(const std::vector<std::pair<double, double>>& points) {
  FGridPolyline polyline;
  for (auto [x, y] : points) polyline.AddPoint(FGridPoint(x, y), FALSE);
  return polyline;
}

inline std::unique_ptr<FDrawingEntity> Entity(DWORD kind = 3, const char* name = "zone") {
  return std::make_unique<FDrawingEntity>(kind, nullptr, nullptr, name, CString());
}

inline std::unique_ptr<FDrawingEntity> Path(const std::vector<std::pair<double, double>>& points) {
  auto entity = Entity();
  entity->AddPolyline(Polyline(points), FALSE);
  return entity;
}

// 0..1000 both ways, clockwise from the origin: a line and three line-tos.
inline std::unique_ptr<FDrawingEntity> SquareOutline() { return Path({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}}); }
