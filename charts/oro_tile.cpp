/*
 * Loads and draws one cell of a chart on two levels that share a class. Load on a tile without a
 * mode makes sub-tiles for the same column and row, and each of these runs Load again, this time
 * reading its own file into images. Draw follows the same path: the grid tile passes the call to
 * the track or briefing sub-tile and then perhaps to the photo, and the sub-tile picks an image
 * and copies the visible part. A sub-tile must have been loaded before it draws, since Draw tests
 * the flags that loading leaves behind.
 */
#include "charts/oro_tile.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "charts/chart.h"
#include "charts/chart_display.h"
#include "charts/string_ids.h"
#include "charts/tile_file.h"
#include "charts/tile_image.h"
#include "foundation/csv_list.h"
#include "foundation/reporting.h"
#include "graphics/oro_context.h"
#include "messages/str_build.h"
#include "platform/sys/file_operations.h"

namespace {

constexpr int kTileFileVersion = 2;
constexpr LONG kPhotoMode = 2;
constexpr LONG kThumbnailMode = 100;

}  // namespace

ROroTile::ROroTile(FChart* chart, int column, int row, const CString& mode)
    : column_(static_cast<WORD>(column)), row_(static_cast<WORD>(row)), mode_(mode), chart_(chart) {
  // The id packs the column into the high word and the row into the low one: column 3, row 5 gives
  // 3 * 65536 + 5 = 196613. Both are cut to 16 bits first, so neither can spill into the other.
  SetId(static_cast<LONG>(static_cast<DWORD>(column_) << 16 | row_));
  if (chart_) {
    tileName_ = chart_->GetTileName(column, row);
    chartFolder_ = chart_->GetChartFolder();
    // A grid tile keeps an empty path, as it reads no file itself.
    if (!mode_.IsEmpty()) filePath_ = chart_->GetTilePath(column, row, mode_);
    tileRect_ = chart_->GetTileRect(column, row);
    projectionId_ = chart_->GetProjectionId();
  }
  CString name = chartFolder_;
  StrAppendJoined(name, tileName_, "-");
  StrAppendJoined(name, mode_, "-");
  SetName(name);
}

// Defined here, where FTileImage is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
ROroTile::~ROroTile() = default;

// Compares with the same string resource that LoadGridTile passes as the mode, so the test holds
// whatever its text is.
BOOL ROroTile::IsPhoto() const { return mode_ == StrLoad(kIdsPhoto); }

std::unique_ptr<FTileImage> ROroTile::CreateImage() { return std::unique_ptr<FTileImage>(new (std::nothrow) FTileImage(this)); }

// The recursion ends after one level, because sub-tiles are made with a mode.
BOOL ROroTile::Load(const CString& /*text*/) { return HasMode() ? LoadSubTile() : LoadGridTile(); }

// Gives null both when memory runs out and when the file can't be loaded, but reports only the
// first here; a chart may lack some of the files.
std::unique_ptr<ROroTile> ROroTile::MakeSubTile(const CString& mode, const char* site) {
  std::unique_ptr<ROroTile> tile(new (std::nothrow) ROroTile(chart_, column_, row_, mode));
  if (!tile) {
    ReportMemory(site, CString());
    return nullptr;
  }
  if (!tile->Load()) tile.reset();
  return tile;
}

BOOL ROroTile::LoadGridTile() {
  const FCSVList modes(CString("track,briefing"), FALSE);
  // The old sub-tiles go before the new ones are made, so two sets are not held at once.
  track_.reset();
  briefing_.reset();
  photo_.reset();
  track_ = MakeSubTile(modes.GetAt(0), "Tile:Load:E001");
  briefing_ = MakeSubTile(modes.GetAt(1), "Tile:Load:E002");
  photo_ = MakeSubTile(StrLoad(kIdsPhoto), "Tile:Load:E003");
  // Succeeds even when no sub-tile could be loaded; Draw copes with null ones.
  return TRUE;
}

BOOL ROroTile::LoadSubTile() {
  fileSize_ = 0;
  // A missing file sets neither flag, which Draw treats like a failed one: it wants kFileFound
  // without kFileFailed.
  if (!platform::PathIsPresent(filePath_)) return FALSE;
  loadFlags_ |= kFileFound;
  FTileFile file(*this, kTileFileVersion);
  if (!file.Open()) {
    loadFlags_ |= kFileFailed;
    return FALSE;
  }
  // From here the file's own header replaces the folder, projection and rectangle that the
  // constructor took from the chart.
  chartFolder_ = file.GetChartFolderField();
  tag_ = file.GetTagField();
  projectionId_ = file.GetProjectionId();
  tileRect_ = file.GetGridRect();
  const LONGLONG length = file.GetLength();
  fileSize_ = length > 0 ? static_cast<DWORD>(length) : 0;
  std::vector<BYTE> block;
  if (!file.ReadImageBlock(block)) {
    loadFlags_ |= kFileFailed;
    return FALSE;
  }
  // The count and the image headers are checked against the block before anything is made.
  const LONG count = TileFieldInt32(block.data() + 12);
  const std::size_t head = static_cast<std::size_t>(FTileFile::GetBlockHeadSize());
  // A negative count is tested first, because as std::size_t it would become a huge number. The
  // head and count headers must then fit within the block, or the loop below would hand out
  // offsets past its end.
  if (count < 0 || head + std::size_t{FTileImage::kImageHeaderLength} * static_cast<std::size_t>(count) > block.size()) {
    ReportCorrupt("TileImg:Load:E002", filePath_, nullptr);
    loadFlags_ |= kFileFailed;
    file.Close();
    return FALSE;
  }
  for (LONG i = 0; i < count; ++i) {
    std::unique_ptr<FTileImage> image = CreateImage();
    // When memory runs out, the images made so far are kept and the load still succeeds.
    if (!image) break;
    image->Load(block.data(), block.size(), head + std::size_t{FTileImage::kImageHeaderLength} * static_cast<std::size_t>(i));
    images_.push_back(std::move(image));
  }
  file.Close();
  return TRUE;
}

// Any mode other than briefing gets the track sub-tile. The result is null if that sub-tile was
// not loaded.
ROroTile* ROroTile::SelectSubTile(const ROroContext& context) const {
  return context.GetMode().CompareNoCase("briefing") == 0 ? briefing_.get() : track_.get();
}

// Picks the image whose resolution is nearest to the view's metres per pixel, or null if none
// qualifies. With a view of 10 and images of 4, 8 and 16 the differences are 6, 2 and 6, so 8 is
// chosen.
FTileImage* ROroTile::SelectImage(const ROroContext& context) const {
  const double view = context.GetMetresPerPixelY();
  const FChartDisplay* display = ActiveChartDisplay();
  double best = -1;
  FTileImage* choice = nullptr;
  for (const auto& image : images_) {
    if (image->IsThumbnail()) {
      // In thumbnail mode the first thumbnail ends the search; in other modes thumbnails are
      // passed over.
      if (display && display->IsBackdropMode(kThumbnailMode, TRUE)) return image.get();
      continue;
    }
    const double resolution = image->GetResolution();
    // Photo images that are not JPEG are left out when finer than the view: at a view of 10,
    // images of 4 and 8 drop out and 16 is taken.
    if (IsPhoto() && image->GetHeader().biCompression != FTileImage::kJpegCompression && resolution < view) continue;
    const double difference = std::fabs(view - resolution);
    // On equal differences the later image wins.
    if (best < 0 || best >= difference) {
      choice = image.get();
      best = difference;
    }
  }
  return choice;
}

void ROroTile::Draw(ROroContext& context, const ROroLayer* layer) {
  // The flags are tested only on sub-tiles, because loading a grid tile never sets them.
  if ((HasMode() && (!(loadFlags_ & kFileFound) || (loadFlags_ & kFileFailed))) || !chart_ || !layer) return;
  const FGridRect view = context.GetGridRect();
  if (view.IsUndefined() || tileRect_.IsUndefined()) return;
  const FGridRect clip(tileRect_, view);
  if (clip.IsUndefined() || clip.IsEmpty()) return;
  if (!HasMode()) {
    // The photo is drawn second, so it lies over the track or briefing image. Each sub-tile clips
    // again with the rectangle from its own file.
    if (ROroTile* sub = SelectSubTile(context)) sub->Draw(context, layer);
    const FChartDisplay* display = ActiveChartDisplay();
    if (photo_ && display && display->IsBackdropMode(kPhotoMode, TRUE)) photo_->Draw(context, layer);
    return;
  }
  FTileImage* image = SelectImage(context);
  if (!image) return;
  // Grid to image pixels: the tile rectangle spans (0, 0, width, height), rows downwards.
  const double xScale = image->GetHeader().biWidth / tileRect_.Width();
  const double yScale = image->GetPixelHeight() / tileRect_.Height();
  // Left and top round down, right and bottom up, so partly covered image pixels are included. At
  // 0.05 pixels per metre, a clip from 1010 m to 2030 m gives 50.5 to 101.5, hence 50 to 102.
  const FRect source(static_cast<LONG>(std::floor((clip.Left() - tileRect_.Left()) * xScale)),
                     static_cast<LONG>(std::floor((tileRect_.Top() - clip.Top()) * yScale)),
                     static_cast<LONG>(std::ceil((clip.Right() - tileRect_.Left()) * xScale)),
                     static_cast<LONG>(std::ceil((tileRect_.Top() - clip.Bottom()) * yScale)));
  const FPoint topLeft = context.GridToPixel(FDecPoint(clip.Left(), clip.Top()));
  const FPoint bottomRight = context.GridToPixel(FDecPoint(clip.Right(), clip.Bottom()));
  image->Draw(context.GetDC(), source, FRect(topLeft, bottomRight));
}

// A grid tile has no images of its own, so it counts 0 without follow and just the photo's pieces
// with it; track and briefing are left out.
int ROroTile::CountPieces(BOOL follow) const {
  int count = 0;
  for (const auto& image : images_) count += image->GetPieceCount();
  if (follow && photo_) count += photo_->CountPieces(follow);
  return count;
}

DWORD ROroTile::GetPieceBytes(BOOL follow) const {
  DWORD bytes = 0;
  for (const auto& image : images_) bytes += image->GetTotalBytes();
  if (follow && photo_) bytes += photo_->GetPieceBytes(follow);
  return bytes;
}

// A maximum, not a sum: images of 300 and 500 with a photo of 400 give 500, and a tile without
// images gives 0.
DWORD ROroTile::GetLargestPiece(BOOL follow) const {
  DWORD largest = 0;
  for (const auto& image : images_) largest = std::max(largest, image->GetLargestPiece());
  if (follow && photo_) largest = std::max(largest, photo_->GetLargestPiece(follow));
  return largest;
}
