/*
 * Renders one cell of a chart at several resolutions and writes the result as a tile file.
 * MakeTopoImages must come first, as it fills images_, from which Save takes its data. Save writes
 * through WriteTileFile under a temporary name and renames the file only when it is complete.
 * Inside the file, blocks are appended at the end and reached through links, each a position and a
 * length, that are filled in at fixed places in the header.
 */
#include "setup/work_map_tile.h"

#include <new>

#include "charts/chart.h"
#include "charts/tile_file.h"
#include "charts/tile_image.h"
#include "foundation/block_buffer.h"
#include "foundation/file.h"
#include "foundation/reporting.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/image.h"
#include "map/map_bitmap.h"
#include "map/string_ids.h"
#include "messages/str_build.h"
#include "platform/sys/file.h"
#include "setup/work_tile_image.h"

namespace {

// Four 32-bit fields: link position, link length, table kind and image count.
constexpr LONG kTableHeadSize = 16;
constexpr LONG kImageTableKind = 6;
constexpr LONG kAttributeKind = 7;
constexpr LONG kAbsentLink = -1;
constexpr int kAttributeBufferSize = 0x7FFF;

// The drawn bitmap as the image itself, not copied: a tile's image is megabytes. A bitmap
// that failed is dropped.
class DrawnImage : public FImage {
 public:
  // Takes ownership of drawn in both cases. After a failed drawing the image has no bitmap, which
  // is what AddImage tests for.
  DrawnImage(GBitmap* drawn, const CString& name) {
    SetName(name);
    if (drawn && drawn->GetNative())
      AdoptBitmap(drawn);
    else
      delete drawn;
  }
};

// The link's position and length written at the link's place.
BOOL WriteLink(FFile& file, LONG at, LONG position, LONG length) {
  return file.WriteInt32At(at, position) && file.WriteInt32At(at + 4, length);
}

}  // namespace

CString FWorkMapTile::GetModeString() { return StrConcatWord("Z230", StrLoad(kIdsBackdropWord)); }

FWorkMapTile::FWorkMapTile(FChart* chart, int column, int row, const CString& mode) : ROroTile(chart, column, row, mode) {}

FWorkMapTile::~FWorkMapTile() = default;

// Counts the pieces of the images already made, whereas CountPieces works the number out from the
// sizes before anything is rendered.
int FWorkMapTile::CountWorkPieces() const {
  int count = 0;
  for (const auto& image : images_) count += image->GetPieceCount();
  return count;
}

CString FWorkMapTile::GetFileTitle() const {
  return GetChart() ? GetChart()->GetTileGridName(GetColumn(), GetRow(), CString()) : CString();
}

BOOL FWorkMapTile::MakeTopoImages(ROroBitmap& bitmap, CWnd* progress) {
  const FChart* chart = GetChart();
  if (!chart) return FALSE;
  // Images of an earlier call are dropped, so calling again replaces them instead of adding to
  // them.
  images_.clear();
  for (const int reduction : FChart::kTileReductions) {
    if (!AddImage(bitmap, chart->GetTileResolution() * reduction, progress)) return FALSE;
  }
  return TRUE;
}

int FWorkMapTile::CountPieces() const {
  const FChart* chart = GetChart();
  if (!chart) return 0;
  // Whole pieces along one side, plus one when the rest is longer than kLargestRemainder. A side
  // no longer than that remainder counts as 0, which makes the count for the whole image 0.
  const auto along = [](LONG pixels) { return pixels / FWorkTileDIB::kLargestPiece + (pixels % FWorkTileDIB::kLargestPiece > FWorkTileDIB::kLargestRemainder ? 1 : 0); };
  int count = 0;
  for (const int reduction : FChart::kTileReductions) {
    const FWorkTileImage image(*this, chart->GetTileResolution() * reduction);
    // The image height is negative, so it is negated here and in AddImage to get a number of
    // pixels.
    count += along(image.GetWidth()) * along(-image.GetHeight());
  }
  return count;
}

BOOL FWorkMapTile::AddImage(ROroBitmap& bitmap, double metresPerPixel, CWnd* progress) {
  std::unique_ptr<FWorkTileImage> image(new (std::nothrow) FWorkTileImage(*this, metresPerPixel));
  if (!image) {
    ReportMemory("WrkTile:MkeTopoImgs:E002", CString());
    return FALSE;
  }
  const FRect pixels(0, 0, image->GetWidth(), -image->GetHeight());
  // The shared bitmap is created anew for each resolution, centred on the tile; its layers are
  // then drawn at that scale.
  if (!bitmap.Create(pixels, metresPerPixel, GetTileRect().GetCentre(), FScale(metresPerPixel))) return FALSE;
  bitmap.DrawLayersWithFlags(0, 0);
  const DrawnImage rendered(new GBitmap(&bitmap), GetName());
  if (!rendered.GetBitmap()) {
    ReportMemory("WrkTile:MkeTopoImgs:E003", CString());
    return FALSE;
  }
  if (image->MakeDIBs(rendered, progress) == 0) return FALSE;
  for (int i = 0; i < image->GetPieceCount(); ++i) {
    // One piece without data rejects the whole image, so images_ holds complete images only.
    if (!image->GetPiece(i).HasData()) return FALSE;
  }
  // Newest first: the file lists the coarsest image first.
  images_.insert(images_.begin(), std::move(image));
  return TRUE;
}

BOOL FWorkMapTile::Save(const CString& path) {
  if (path.IsEmpty()) return FALSE;
  // The final name never stands for a half-written file; a leftover temporary from an earlier
  // attempt is removed first.
  const CString temporary = path + ".new";
  platform::CFile::Remove(temporary.GetString());
  if (!WriteTileFile(temporary)) {
    platform::CFile::Remove(temporary.GetString());
    return FALSE;
  }
  return RenameFile(temporary, path);
}

BOOL FWorkMapTile::WriteTileFile(const CString& path) {
  const int pieces = CountWorkPieces();
  const int count = GetWorkImageCount();
  // Head, then all image headers, then all piece descriptors: 3 images with 10 pieces need 16
  // bytes, 3 headers and 10 descriptors.
  FBuffer table(kTableHeadSize + count * FTileImage::kImageHeaderLength + pieces * FTileImage::kDescriptorLength);
  if (!table.GetData()) return FALSE;
  BYTE* bytes = table.GetData();
  SetTileFieldInt32(bytes, kAbsentLink);
  SetTileFieldInt32(bytes + 4, 0);
  SetTileFieldInt32(bytes + 8, kImageTableKind);
  SetTileFieldInt32(bytes + 12, count);

  FTileFile file(*this, kFileVersion);
  if (!file.Create(path)) return FALSE;
  // The table's place reserved, then each piece's data appended once, then the table filled.
  const LONGLONG start = file.SeekToEnd();
  // This first write only holds the place. The start is needed now for the header's link, and the
  // piece data must land behind the table.
  BOOL written = start > 0 && file.Write(bytes, table.GetSize()) &&
                 WriteLink(file, file.GetImageLinkPosition(), static_cast<LONG>(start), table.GetSize());
  BYTE* descriptor = bytes + kTableHeadSize + count * FTileImage::kImageHeaderLength;
  for (int i = 0; written && i < count; ++i) {
    // WriteTable returns where the next image's descriptors begin, or nullptr on failure, which
    // ends the loop.
    descriptor = images_[static_cast<std::size_t>(i)]->WriteTable(file, bytes + kTableHeadSize + i * FTileImage::kImageHeaderLength, descriptor);
    written = descriptor != nullptr;
  }
  // The buffer now has its headers and descriptors filled in, so it overwrites the reserved place
  // with the same size.
  written = written && file.WriteAt(static_cast<LONG>(start), bytes, table.GetSize());
  written = written && WriteAttributes(file, file.GetAttributeLinkPosition());
  written = written && file.Flush();
  // Closed on failure too, before Save removes the temporary file.
  file.Close();
  return written;
}

BOOL FWorkMapTile::WriteAttributes(FTileFile& file, LONG linkPosition) {
  // A file of an earlier version gets no attribute block, and that counts as success.
  if (file.GetStoredVersion() < kFileVersion) return TRUE;
  FBuffer buffer(kAttributeBufferSize);
  if (!buffer.GetData()) {
    ReportMemory("WrkTil:WriAtts:E001", CString());
    return FALSE;
  }
  // The block begins with the link as the header holds it: in a new file, none.
  const BYTE* link = file.GetTileHeader() + (linkPosition - file.GetTileHeaderPosition());
  const LONG previous = TileFieldInt32(link);
  const LONG previousLength = TileFieldInt32(link + 4);
  if (!buffer.WriteInt(previous) || !buffer.WriteInt(previousLength) || !buffer.WriteInt(kAttributeKind)) {
    ReportLogic("WrkTil:WriAtts:E002", CString());
    return FALSE;
  }
  if (!buffer.WriteString(GetMode())) return FALSE;
  const LONGLONG position = file.SeekToEnd();
  // Only the part of the buffer filled so far is written, not its full size.
  if (position <= 0 || !file.Write(buffer.GetData(), buffer.GetPosition())) return FALSE;
  // The link is set last, once the block it points to has been written.
  return WriteLink(file, linkPosition, static_cast<LONG>(position), buffer.GetPosition());
}
