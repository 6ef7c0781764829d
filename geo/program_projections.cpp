/*
 * Fills one ordered list with two built-in projections, the matching lines of a definitions file
 * and the national grid, then finds entries by id. The order decides lookups because the first
 * match wins: a file line with id 2 or 3 stays behind the built-in one, while one with id 0 hides
 * the national grid.
 */
#include "geo/program_projections.h"

#include "foundation/list_cursor.h"
#include "foundation/nested_csv_list.h"
#include "foundation/paths.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "geo/mercator_projection.h"
#include "geo/osgb_projection.h"

namespace {

// Goes back through FObject first, so that the compiler can adjust the pointer to the derived
// class.
FProjection* AsProjection(void* element) { return static_cast<FProjection*>(static_cast<FObject*>(element)); }

constexpr const char* kDefaultTransverseMercator =
    "Transverse Mercator,3,c,0.0,0.0,0.0,0.0,0.9996012717,(85.0,-30.0,-85.0,30.0)";
constexpr const char* kTransverseMercatorKind = "Transverse Mercator";

}  // namespace

FProgramProjections::~FProgramProjections() = default;

BOOL FProgramProjections::Build(const CString& programFolder) {
  projections_.Add(new FMercatorProjection());
  projections_.Add(new FTransverseMercatorProjection(kDefaultTransverseMercator));
  FStringList definitions;
  definitions.ReadFile(PathMake(programFolder, "Project", "csv"), TRUE);
  for (POSITION pos = definitions.GetHeadPosition(); pos;) {
    const CString& line = definitions.GetNext(pos);
    if (FNestedCSVList(line, FALSE, TRUE).GetHead() == kTransverseMercatorKind) {
      projections_.Add(new FTransverseMercatorProjection(line));
    }
  }
  projections_.Add(new FOSGBProjection());
  // ToGeo rejects points until the grid bounds exist, so each entry gets them before Build
  // returns.
  for (POSITION pos = projections_.GetHeadPosition(); pos;) {
    AsProjection(projections_.GetNext(pos))->ComputeGridBounds();
  }
  if (projections_.GetCount() > 0) return TRUE;
  ReportMemory("Appl:BldProj:E001", CString());
  return FALSE;
}

FProjection* FProgramProjections::FindProjection(DWORD id) const {
  // The high bits are dropped: 65538 (0x10002) finds id 2.
  const WORD wanted = static_cast<WORD>(id);
  for (POSITION pos = projections_.GetHeadPosition(); pos;) {
    FProjection* projection = AsProjection(projections_.GetNext(pos));
    if (projection->GetId() == wanted) return projection;
  }
  return nullptr;
}
