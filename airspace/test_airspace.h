#pragma once
// Zones for the airspace tests, made under the current chart airspace (levels are read there).
#include <memory>

#include "airspace/airspace_zone.h"

inline std::unique_ptr<FAirspaceZone> MakeZone(FAirspaceEntity* owner, const CString& title, DWORD type,
                                               const CString& base, const CString& top) {
  FLevelList levels;
  if (!base.IsEmpty()) levels.AddLevel(FAirspaceLevel(base, 0));
  return std::make_unique<FAirspaceZone>(owner, CString(), title, type, 0, levels, FAirspaceLevel(top, 0), CString());
}

// A zone made a child of the owner.
inline FAirspaceZone* AdoptZone(FAirspaceEntity& owner, const CString& title, DWORD type, const CString& base,
                                const CString& top) {
  FAirspaceZone* zone = MakeZone(&owner, title, type, base, top).release();
  owner.AddChild(zone);
  return zone;
}

// The square from (x, y) with sides of the size, anticlockwise.
inline void AddSquare(FDrawingEntity& zone, double x, double y, double size) {
  zone.MoveTo(FGridPoint(x, y));
  zone.AddLineTo(FGridPoint(x + size, y));
  zone.AddLineTo(FGridPoint(x + size, y + size));
  zone.AddLineTo(FGridPoint(x, y + size));
  zone.AddLineTo(FGridPoint(x, y));
}

inline std::unique_ptr<FAirspaceZone> MakeSquareZone(FAirspaceEntity* owner, const CString& title, DWORD type,
                                                     const CString& base, const CString& top, double x, double y,
                                                     double size) {
  auto zone = MakeZone(owner, title, type, base, top);
  AddSquare(*zone, x, y, size);
  return zone;
}
