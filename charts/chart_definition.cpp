// Reading and checking a chart's "Definition" value, and the built-in default chart.
#include <cmath>

#include "charts/chart.h"
#include "charts/string_ids.h"
#include "foundation/decimal.h"
#include "foundation/nested_csv_list.h"
#include "foundation/paths.h"
#include "foundation/rounded_division.h"
#include "geo/geo_rect.h"
#include "geo/projection.h"
#include "messages/message.h"
#include "messages/str_build.h"

namespace {

// The values are positions in the definition's comma-separated text, so their order is the file
// format. A bracketed point counts as one part: in "Alps,2,(0,0),(5,6),500000,..." the width is
// part 4.
enum DefinitionPart {
  kFolderPart,
  kProjectionPart,
  kOriginPart,
  kOffsetPart,
  kWidthPart,
  kHeightPart,
  kTileWidthPart,
  kTileHeightPart,
  kTilePixelWidthPart,
  kTilePixelHeightPart
};

constexpr WORD kDefaultProjection = 2;
constexpr double kDefaultTileSize = 100000;
constexpr LONG kDefaultTilePixels = 3072;
constexpr LONG kSmallestTilePixels = 1024;
// An exclusive bound: an origin coordinate at or below it is refused.
constexpr double kLowestDefinedCoordinate = -2147483647.0;

// A part past the end of the list reads as 0, so a definition cut short is not an error here; the
// zero sizes it leaves fail IsDefinitionValid.
double ReadNumber(const FNestedCSVList& parts, int index) {
  if (index >= static_cast<int>(parts.GetCount())) return 0;
  return FDecimal::FromText(parts.GetAt(index), 0, CString(), CString()).GetValue();
}

// "(easting,northing)": missing or empty numbers read as 0.
FGridPoint ReadPoint(const FNestedCSVList& parts, int index) {
  CString text = index < static_cast<int>(parts.GetCount()) ? parts.GetAt(index) : CString();
  // The brackets are stripped one at a time, and the length is tested again because the first cut
  // may leave nothing. "()" becomes ")" and then empty, which reads as (0,0).
  if (text.GetLength() > 0 && text[0] == '(') text = text.Mid(1);
  if (text.GetLength() > 0 && text[text.GetLength() - 1] == ')') text = text.Left(text.GetLength() - 1);
  const FNestedCSVList numbers(text, FALSE, FALSE);
  return FGridPoint(ReadNumber(numbers, 0), ReadNumber(numbers, 1));
}

// Tiles that would overrun the 16-bit counts, or so many that loading would stall.
BOOL IsGridSizeSound(double columns, double rows) {
  // The arguments are doubles, so the product cannot wrap: 200 by 200 tiles passes both single
  // limits but is refused at 40000.
  return columns <= FChart::kLargestColumnCount && rows <= FChart::kLargestColumnCount &&
         columns * rows <= FChart::kLargestTileCount;
}

// Kept as a double because GetColumnCount narrows to 16 bits, where 65537 columns would come out
// as 1 and pass the limit.
double UnwrappedCount(double size, double tileSize) {
  return tileSize > 0 ? std::round(size / tileSize) : 0;
}

}  // namespace

BOOL FChart::ParseDefinition(const CString& definition) {
  BOOL valid = FALSE;
  if (IsDefault()) {
    valid = MakeDefaultDefinition();
  } else {
    valid = ReadDefinition(FNestedCSVList(definition, FALSE, TRUE));
    // The folder is joined to the charts folder: a medium or an edited file must not lead the
    // chart's files anywhere else.
    if (valid && !PathIsPlainName(folder_)) {
      // The folder is looked at only once the numbers have passed, so a refused definition shows
      // one message, not both.
      FMessage::WithTwoArguments(kIdsChartFolderRefused, chartName_, folder_).ShowWarning();
      valid = FALSE;
    } else if (!valid) {
      FMessage::WithArgument(kIdsChartInvalid, chartName_).ShowWarning();
    }
  }
  // Runs for a refused definition too.
  BuildZoomScales();
  return valid;
}

BOOL FChart::ReadDefinition(const FNestedCSVList& parts) {
  folder_ = parts.GetCount() > 0 ? parts.GetAt(kFolderPart) : CString();
  // The id is cut to a whole number, 2.9 giving 2, while the pixel sizes below are rounded, 2047.5
  // giving 2048.
  projectionId_ = static_cast<WORD>(std::trunc(ReadNumber(parts, kProjectionPart)));
  origin_ = ReadPoint(parts, kOriginPart);
  gridReferenceOffset_ = ReadPoint(parts, kOffsetPart);
  width_ = ReadNumber(parts, kWidthPart);
  height_ = ReadNumber(parts, kHeightPart);
  tileWidth_ = ReadNumber(parts, kTileWidthPart);
  tileHeight_ = ReadNumber(parts, kTileHeightPart);
  tilePixelWidth_ = RoundToNearestInt(ReadNumber(parts, kTilePixelWidthPart));
  tilePixelHeight_ = RoundToNearestInt(ReadNumber(parts, kTilePixelHeightPart));
  return IsDefinitionValid();
}

BOOL FChart::IsDefinitionValid() const {
  // Written as a negated "greater than" so that a NaN, which compares false with everything, is
  // refused as well.
  if (!(origin_.GetX() > kLowestDefinedCoordinate && origin_.GetY() > kLowestDefinedCoordinate)) return FALSE;
  // Also guarantees positive sizes, so the divisions below have a divisor of at least 1.
  if (!(tileWidth_ >= 1 && tileHeight_ >= 1 && tileWidth_ <= width_ && tileHeight_ <= height_)) return FALSE;
  if (tilePixelWidth_ < kSmallestTilePixels || tilePixelHeight_ < kSmallestTilePixels) return FALSE;
  const double columns = UnwrappedCount(width_, tileWidth_);
  const double rows = UnwrappedCount(height_, tileHeight_);
  if (!IsGridSizeSound(columns, rows)) return FALSE;
  // Tiles are named by their 100 km square: smaller ones side by side would share a file.
  if (columns > 1 && tileWidth_ < kSmallestSharedNameTile) return FALSE;
  // The rounded count decides: a height of 70000 with tiles of 50000 is 1.4, so one row, and
  // passes.
  if (rows > 1 && tileHeight_ < kSmallestSharedNameTile) return FALSE;
  return TRUE;
}

// Does not go through IsDefinitionValid, so the tile limits are not applied to the built-in chart.
BOOL FChart::MakeDefaultDefinition() {
  folder_ = chartName_;
  projectionId_ = kDefaultProjection;
  // Looked up by projectionId_, which must therefore be set first.
  const FProjection* projection = GetProjection();
  if (!projection) return FALSE;
  const FGridRect extent =
      projection->GeoRectToGrid(FGeoRect(FGeoPoint(85.0, -180.0), FGeoPoint(-85.0, 180.0)));
  // The origin is the south-west corner; GetGridRect adds the height to reach the top.
  origin_ = FGridPoint(extent.Left(), extent.Bottom());
  gridReferenceOffset_ = FGridPoint(0, 0);
  width_ = extent.Width();
  height_ = extent.Height();
  tileWidth_ = kDefaultTileSize;
  tileHeight_ = kDefaultTileSize;
  tilePixelWidth_ = kDefaultTilePixels;
  tilePixelHeight_ = kDefaultTilePixels;
  return TRUE;
}
