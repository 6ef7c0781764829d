/*
 * Builds a small made-up airspace for a transform's pixel rectangle: a parachute zone, a danger
 * area and a path, placed by percentages that are stretched to pixels and then turned into grid
 * points, so the sample fits whatever area the transform shows.
 */
#include "airspace_ui/airspace_sample.h"

#include <cmath>
#include <new>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_path.h"
#include "airspace/airspace_segment.h"
#include "airspace/airspace_zone.h"
#include "foundation/import_status.h"
#include "foundation/reporting.h"
#include "geo/oro_transform.h"
#include "graphics/stretch_polygon.h"

namespace {

// In percent of the sample area; some points lie outside it on purpose.
constexpr char kSampleOutline[] = "(90,15),(75,15),(-25,20),(10,20),(95,130),(-25,130),(20,70),(0,0),(50,50),(100,100)";
// Must match the number of pairs in the outline, as the indices below run up to 9.
constexpr int kPointCount = 10;

}  // namespace

FAirspaceSample::FAirspaceSample(const ROroTransform* transform) : FAirspace(CString()) { Populate(transform); }

void FAirspaceSample::Populate(const ROroTransform* transform) {
  // Without a transform the sample stays empty and the error is reported.
  if (!transform) {
    ReportLogic("AirSmpl:Pplte:E001", CString());
    return;
  }
  FPoint pixels[kPointCount];
  FStretchPolygon(kSampleOutline).StretchInto(pixels, transform->GetPixelRect());
  FGridPoint p[kPointCount];
  for (int i = 0; i < kPointCount; ++i) p[i] = transform->PixelToGrid(pixels[i]);
  FImportStatus status;

  FLevelList none;
  auto* drop = new (std::nothrow)
      FAirspaceZone(nullptr, "DZ", "sample DZ", airspace_types::kPjz, 0, none, FAirspaceLevel(), CString());
  if (!drop) return ReportSystem("AirSmpl:Pplte:E001A", CString());
  // The second point lies on the rim: from 90 to 75 percent across, the radius is 15 percent of
  // the width, so the circle runs past the right edge.
  drop->AddCircle(p[0], std::sqrt(p[0].DistanceSquaredTo(p[1])));
  AddEntity(drop, status);

  auto* danger = new (std::nothrow)
      FAirspaceZone(nullptr, "D999", "sample danger", airspace_types::kDanger, 0, none, FAirspaceLevel(), CString());
  if (!danger) return ReportSystem("AirSmpl:Pplte:E001B", CString());
  // Point 2 is repeated to close the outline.
  for (int i : {2, 3, 4, 5, 2}) danger->AddLineTo(p[i]);
  danger->AddLabel(p[6]);
  AddEntity(danger, status);

  auto* path = new (std::nothrow) FAirspacePath("A001", "sample path", CString());
  if (!path) return ReportSystem("AirSmpl:Pplte:E001C", CString());
  auto* segment = new (std::nothrow)
      FAirspaceSegment(path, CString(), "sample centreline", 0, FAirspaceLevel(), FAirspaceLevel(), 0, 0);
  if (!segment) {
    // The path has not reached AddEntity yet, so it must be freed here; the two zones added before
    // it stay.
    delete path;
    return ReportSystem("AirSmpl:Pplte:E001D", CString());
  }
  for (int i : {7, 8, 9}) segment->AddLineTo(p[i]);
  path->AddChild(segment);
  AddEntity(path, status);
}
