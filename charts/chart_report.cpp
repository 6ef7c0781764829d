// The chart, tile and image reports written to the log.
#include "charts/chart.h"
#include "charts/chart_tile_manager.h"
#include "charts/oro_tile.h"
#include "charts/string_ids.h"
#include "charts/tile_image.h"
#include "foundation/digit_picture.h"
#include "graphics/application.h"
#include "messages/message.h"

namespace {

// Without an application object the text is dropped, so the reports need no check of their own.
void Log(const CString& text, int indent) {
  if (FApplication* app = GetApplication()) app->WriteLog(text, indent, FALSE);
}

// "-- DIBs: count  Size: average (largest)  Format: "
void LogPieces(int count, DWORD bytes, DWORD largest, int indent) {
  // Adding half the count before dividing rounds to the nearest byte: 5 bytes in 2 pieces give (5
  // + 1) / 2 = 3. A count of 0 gives 0 instead of a division by zero.
  const DWORD average = count ? (bytes + static_cast<DWORD>(count) / 2) / static_cast<DWORD>(count) : 0;
  CString size = FormatByPicture(average, kIntegerPicture);
  size += " (" + FormatByPicture(largest, kIntegerPicture) + ")";
  Log(FMessage::WithThreeArguments(kIdsPieceReport, FormatByPicture(count, kIntegerPicture), size, CString()).GetText(), indent);
}

}  // namespace

// Each level adds 4 to the indent: from 0, the tiles stand at 4, their images and sub-tiles at 8,
// a sub-tile's images at 12. Without a tile manager nothing is written, not even the blank line.
void FChart::Report(int indent) {
  if (!tileManager_) return;
  Log(CString(), 0);
  Log(FMessage::WithTwoArguments(kIdsChartReport, chartName_, FormatByPicture(tileManager_->GetTileCount(), kIntegerPicture)).GetText(), indent);
  LogPieces(tileManager_->CountPieces(TRUE), tileManager_->GetPieceBytes(TRUE), tileManager_->GetLargestPiece(TRUE), indent);
  for (const ROroTile* tile : tileManager_->GetTiles()) tile->Report(indent + 4);
}

void ROroTile::Report(int indent) const {
  Log(CString(), 0);
  CString name = tileName_;
  // Empty parts are skipped and the separator follows only existing text, so a tile without a name
  // starts with its path, not with " - ".
  for (const CString& part : {filePath_, attributeText_}) {
    if (part.IsEmpty()) continue;
    if (!name.IsEmpty()) name += " - ";
    name += part;
  }
  Log(FMessage::WithTwoArguments(kIdsTileReport, name, FormatByPicture(GetImageCount(), kIntegerPicture)).GetText(), indent);
  Log(FMessage::WithArgument(kIdsColoursReport, CString()).GetText(), indent);
  // FALSE here, where the chart's totals pass TRUE: the track, briefing and photo tiles that exist
  // write their own reports below.
  LogPieces(CountPieces(FALSE), GetPieceBytes(FALSE), GetLargestPiece(FALSE), indent);
  for (const auto& image : images_) image->Report(indent + 4);
  for (const ROroTile* sub : {track_.get(), briefing_.get(), photo_.get()}) {
    if (sub) sub->Report(indent + 4);
  }
}

void FTileImage::Report(int indent) const {
  Log(FMessage::WithTwoArguments(kIdsImageReport, GetFormatText(), FormatByPicture(GetResolution(), "99999999990.09")).GetText(), indent);
  Log(FMessage::WithArgument(kIdsColoursReport, CString()).GetText(), indent);
  LogPieces(GetPieceCount(), GetTotalBytes(), GetLargestPiece(), indent);
}
