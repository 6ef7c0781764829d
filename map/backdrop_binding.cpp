// Binding backdrop sublayers to their chart and tiles when their attributes are read: a file
// made for another chart, or naming a tile the chart does not have, is refused sublayer by
// sublayer.
#include "charts/chart.h"
#include "drawing/read_ahead.h"
#include "foundation/binary_file.h"
#include "foundation/reporting.h"
#include "map/backdrop.h"
#include "map/backdrop_entity.h"

namespace {

// The name up to the first of ".,'-_".
CString FirstNamePart(const CString& name) {
  // The result can be empty: a name starting with a separator has end 0, and Left(0) leaves
  // nothing. "GB12-A.3" stops at index 4 and gives "GB12"; FindOneOf answers -1 when no separator
  // occurs, and the whole name is then used.
  const int end = name.FindOneOf(".,'-_");
  return end < 0 ? name : name.Left(end);
}

// Answers 1 when the name's first part equals the chart's folder, otherwise 0 after a report. The
// two site strings let the report tell an empty part from a different one.
int BindToChart(const FBackdropEntity& sublayer, FBinaryFile* file, const char* emptySite, const char* otherSite) {
  const CString part = FirstNamePart(sublayer.GetName());
  if (part.IsEmpty()) {
    ReportCorrupt(emptySite, CString(), file);
    return 0;
  }
  const FBackdrop* backdrop = sublayer.GetBackdrop();
  const FChart* chart = backdrop ? backdrop->GetChart() : nullptr;
  // With no backdrop or no chart the folder stays empty, and part is not empty here, so the
  // comparison below refuses the sublayer without a separate test.
  const CString folder = chart ? chart->GetChartFolder() : CString();
  if (part != folder) {
    ReportCorrupt(otherSite, sublayer.GetName() + " " + folder, file);
    return 0;
  }
  return 1;
}

ROroTile* BindToTile(const FBackdropEntity& sublayer, const FChart* chart, FBinaryFile* file, const char* site) {
  // A chart without grid-square names must not match an unnamed sublayer.
  const CString& name = sublayer.GetName();
  ROroTile* tile = chart && !name.IsEmpty() ? chart->FindTileByGridName(name) : nullptr;
  if (!tile) ReportCorrupt(site, CString(), file);
  return tile;
}

const FChart* BackdropChart(const FBackdropEntity& entity) {
  const FBackdrop* backdrop = entity.GetBackdrop();
  return backdrop ? backdrop->GetChart() : nullptr;
}

}  // namespace

int FChartPolySublayer::ReloadAttributesFrom(FReadAhead& bytes, const FBlockHeader32& link) {
  if (!FBackdropEntity::ReloadAttributesFrom(bytes, link)) return 0;
  FBinaryFile* file = bytes.GetFile();
  return BindToChart(*this, file, "ChrtPolySublyr:RLoadAtts:E001", "ChrtPolySublyr:RLoadAtts:E002");
}

int FChartTextSublayer::ReloadAttributesFrom(FReadAhead& bytes, const FBlockHeader32& link) {
  if (!FBackdropEntity::ReloadAttributesFrom(bytes, link)) return 0;
  FBinaryFile* file = bytes.GetFile();
  return BindToChart(*this, file, "ChrtTxtSublyr:RLoadAtts:E001", "ChrtTxtSublyr:RLoadAtts:E002");
}

int FTilePolySublayer::ReloadAttributesFrom(FReadAhead& bytes, const FBlockHeader32& link) {
  if (!FBackdropEntity::ReloadAttributesFrom(bytes, link)) return 0;
  FBinaryFile* file = bytes.GetFile();
  // GetChart climbs to the enclosing chart polygon sublayer, so the parent link must be in place
  // before this read. The result is stored even when null, so a refusal here leaves no tile from
  // an earlier read.
  tile_ = BindToTile(*this, GetChart(), file, "TilePolySublyr:RLoadAtts:E001");
  return tile_ != nullptr;
}

int FTileTextSublayer::ReloadAttributesFrom(FReadAhead& bytes, const FBlockHeader32& link) {
  if (!FBackdropEntity::ReloadAttributesFrom(bytes, link)) return 0;
  FBinaryFile* file = bytes.GetFile();
  // GetChart would look for an enclosing chart polygon sublayer, so the chart is taken straight
  // from the backdrop instead.
  tile_ = BindToTile(*this, BackdropChart(*this), file, "TileTxtSublyr:RLoadAtts:E001");
  return tile_ != nullptr;
}

ROroTile* FBackdropPolyEntity::GetTile() const {
  const auto* sublayer = dynamic_cast<const FTilePolySublayer*>(FindSelfOrAncestor(backdrop_kinds::kTilePolySublayer));
  return sublayer ? sublayer->GetOwnTile() : nullptr;
}
