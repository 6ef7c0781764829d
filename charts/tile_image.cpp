/*
 * Turns the image headers and piece descriptors of a tile's block into drawable bitmaps. Loading
 * reads only the descriptors; a piece's pixels come from the tile file later, through LoadData,
 * when its bitmap is needed. Drawing goes from the image to each piece, which cuts out its share
 * of the source rectangle and hands it to FDIBitmap. A piece's load state travels back up, so that
 * one unreadable file stops the whole image. Load must run before drawing, since an image without
 * pieces draws nothing.
 */
#include "charts/tile_image.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "charts/chart.h"
#include "charts/decoded_tile_cache.h"
#include "charts/oro_tile.h"
#include "charts/tile_file.h"
#include "foundation/file.h"
#include "foundation/heap.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"

namespace {

constexpr double kImageResolutionLimit = 1000000;
constexpr LONG kThumbnailSize = 48;
constexpr DWORD kThumbnailCompression = 1;
constexpr int kColourTableLength = 1024;
// Set in the states of a file that could not be opened (2) or read (3).
constexpr int kFileFailedBit = 2;

// A free function, because it runs while the base class is being built, before tile_ is set.
FHeap* ChartHeap(const ROroTile* tile) { return tile && tile->GetChart() ? tile->GetChart()->GetHeap() : nullptr; }

}  // namespace

FTileImage::FTileImage(ROroTile* tile) : FDIBitmap(ChartHeap(tile), 0, nullptr), tile_(tile) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  // Stands until Load has read a first piece; an image that gets no piece keeps it.
  header.biCompression = kMixedCompression;
  SetHeader(&header);
}

// Members are destroyed in reverse order, so the pieces go while tile_ is still there. Each
// piece's destructor reads it through image_ to reach the chart's cache, so the tile and its chart
// must outlive the image.
FTileImage::~FTileImage() = default;

// Null when memory is short; Load then ends the image as it does for a bad descriptor.
std::unique_ptr<FTileDIB> FTileImage::CreateDIB() { return std::unique_ptr<FTileDIB>(new (std::nothrow) FTileDIB(this)); }

BOOL FTileImage::Load(const BYTE* block, std::size_t blockLength, std::size_t headerOffset) {
  if (!block || headerOffset + kImageHeaderLength > blockLength) {
    ReportLogic("TileImg:Load:E001", CString());
    return FALSE;
  }
  const BYTE* header = block + headerOffset;
  BITMAPINFOHEADER info = GetHeader();
  info.biWidth = TileFieldInt32(header);
  info.biHeight = TileFieldInt32(header + 4);
  const LONG count = TileFieldInt32(header + 8);
  const LONG offset = TileFieldInt32(header + 12);
  const LONGLONG fileSize = tile_ ? static_cast<LONGLONG>(tile_->GetFileSize()) : 0;
  info.biSizeImage = 0;
  SetHeader(&info);  // the pieces take their heap tag from the image's height
  BOOL first = TRUE;
  for (LONG k = 0; k < count; ++k) {
    // The offset counts from the image header, not from the block's start: with headerOffset 32,
    // offset 32 and k = 2 the descriptor is at 32 + 32 + 104 = 168. The sum is 64 bits wide so
    // that large values from the file cannot wrap past the test below.
    const LONGLONG descriptor = static_cast<LONGLONG>(headerOffset) + offset + LONGLONG{kDescriptorLength} * k;
    std::unique_ptr<FTileDIB> piece;
    const BOOL inside = descriptor >= 0 && descriptor + kDescriptorLength <= static_cast<LONGLONG>(blockLength);
    if (inside) piece = CreateDIB();
    // The order matters: the address is formed only once the descriptor is known to lie in the
    // block. Without a tile fileSize is 0, so a piece with data is refused.
    if (!piece || !piece->Load(block + descriptor, fileSize)) {
      ReportCorrupt("TileImg:Load:E002", GetTilePath(), nullptr);
      break;
    }
    const DWORD compression = piece->GetHeader().biCompression;
    if (first) info.biCompression = compression;
    else if (compression != info.biCompression) mixed_ = TRUE;
    first = FALSE;
    pieces_.push_back(std::move(piece));
  }
  // Set after the loop only, because each piece is compared with the first one's compression.
  if (mixed_) info.biCompression = kMixedCompression;
  SetHeader(&info);
  return TRUE;
}

DWORD FTileImage::GetTotalBytes() const {
  DWORD total = 0;
  for (const auto& piece : pieces_) total += piece->GetHeader().biSizeImage;
  return total;
}

DWORD FTileImage::GetLargestPiece() const {
  DWORD largest = 0;
  for (const auto& piece : pieces_) largest = std::max(largest, piece->GetHeader().biSizeImage);
  return largest;
}

LONG FTileImage::GetPixelHeight() const {
  const LONG height = GetHeader().biHeight;
  // The smallest LONG has no positive counterpart, so it counts as 0 instead of overflowing; -600
  // gives 600.
  return height < 0 && height != std::numeric_limits<LONG>::min() ? -height : std::max<LONG>(height, 0);
}

double FTileImage::GetResolution() const {
  if (!tile_) return 0;
  return SafeDivide(tile_->GetTileRect().Height(), GetPixelHeight(), kImageResolutionLimit);
}

DWORD FTileImage::GetReductionFactor() const {
  const FChart* chart = tile_ ? tile_->GetChart() : nullptr;
  if (!chart || GetPixelHeight() <= 0 || chart->GetTilePixelHeight() <= 0) return 1;
  // The fraction is dropped: 2400 chart rows over an image of 1000 give 2.
  return static_cast<DWORD>(chart->GetTilePixelHeight() / GetPixelHeight());
}

CString FTileImage::GetTilePath() const { return tile_ ? tile_->GetFilePath() : CString(); }

BOOL FTileImage::IsThumbnail() const {
  return tile_ && tile_->IsPhoto() && GetHeader().biWidth == kThumbnailSize && GetHeader().biHeight == kThumbnailSize &&
         GetHeader().biCompression == kThumbnailCompression;
}

int FTileImage::Draw(CDC* dc, const FRect& source, const FRect& destination) { return DrawDIBs(dc, source, destination); }

int FTileImage::DrawDIBs(CDC* dc, const FRect& source, const FRect& destination) {
  // States 2 and 3 share this bit. State 1, no buffer, lacks it, so a shortage of memory does not
  // bar later drawings.
  if (GetLoadState() & kFileFailedBit) return 0;
  for (const auto& piece : pieces_) {
    // The result is not used; the load state decides. A piece outside the source never loads, so
    // its file is not touched.
    piece->Draw(dc, source, destination);
    const int state = piece->GetLoadState();
    // A file that cannot be opened or read is not tried again for this image.
    if (state == kOpenFailed || state == kReadFailed) {
      SetLoadState(state);
      return 0;
    }
  }
  return 1;
}

FTileDIB::FTileDIB(FTileImage* image)
    : FDIBitmap(image ? image->GetHeap() : nullptr, image ? image->GetReductionFactor() : 0, nullptr), image_(image) {
  // Without an image the name stays unset, and LoadPixels gives up on an empty name.
  if (image) SetFileName(image->GetTilePath());
}

FTileDIB::~FTileDIB() {
  // The cache is keyed by this object's address, which a later piece may be given again.
  if (FDecodedTileCache* cache = PieceCache()) cache->Forget(this);
}

FDecodedTileCache* FTileDIB::PieceCache() const {
  const ROroTile* tile = image_ ? image_->GetTile() : nullptr;
  return tile && tile->GetChart() ? tile->GetChart()->GetPieceCache() : nullptr;
}

int FTileDIB::DrawJPEG(CDC* dc, const FRect& source, const FRect& destination) {
  FDecodedTileCache* cache = PieceCache();
  const FHeapElement* element = GetElement();
  // Until the JPEG bytes are in the buffer there is nothing to hand the cache, so the base class
  // draws.
  if (!cache || !element || !element->buffer) return FDIBitmap::DrawJPEG(dc, source, destination);
  return cache->DrawKeyed(this, element->buffer, element->size, GetFileName(), dc, source, destination);
}

BOOL FTileDIB::Load(const BYTE* descriptor, LONGLONG fileSize) {
  if (!descriptor) {
    ReportLogic("TilDIB:Load:E001", CString());
    return FALSE;
  }
  BITMAPINFOHEADER info{};
  // Copied rather than cast, as the block need not be aligned. The 40 bytes follow x, y and the
  // data position, 12 bytes in all, which makes up the 52 of a descriptor.
  std::memcpy(&info, descriptor + 12, sizeof(info));
  const LONG position = TileFieldInt32(descriptor + 8);
  // The data must lie within the file: a bad size or position never sizes a buffer.
  if (position < 0 || (info.biCompression != FTileImage::kJpegCompression && info.biSize != sizeof(info)) || info.biWidth < 0 || info.biHeight < 0 ||
      LONGLONG{position} + static_cast<LONGLONG>(info.biSizeImage) > fileSize)
    return FALSE;
  // Members change only after every check has passed, so a refused descriptor leaves the piece as
  // it was.
  x_ = TileFieldInt32(descriptor);
  y_ = TileFieldInt32(descriptor + 4);
  dataPosition_ = position;
  SetHeader(&info);
  SetOffset(position);
  return TRUE;
}

BYTE* FTileDIB::LoadPixels() {
  if (GetFileName().IsEmpty()) return nullptr;
  FFile file(GetFileName());
  // Opened before a buffer is attached, so a missing file takes no room in the heap.
  if (!file.OpenForReading()) {
    SetLoadState(kOpenFailed);
    return nullptr;
  }
  BYTE* block = AttachBuffer();
  if (!block) {
    SetLoadState(kAttachFailed);
    file.Close();
    return nullptr;
  }
  const BITMAPINFOHEADER& info = GetHeader();
  BYTE* bits = block;
  if (!IsJPEG()) {
    std::memcpy(block, &info, sizeof(info));
    const BYTE* colours = image_ && image_->GetTile() ? image_->GetTile()->GetColourTable() : nullptr;
    const auto offset = static_cast<std::size_t>(GetBitsOffset());
    // Copies no more than fits between header and bits: with the bits at 104 that is 64 bytes, at
    // 1064 the full 1024.
    if (colours) std::memcpy(block + sizeof(info), colours, std::min<std::size_t>(kColourTableLength, offset - sizeof(info)));
    bits = block + offset;
  }
  if (!file.ReadAt(dataPosition_, bits, static_cast<int>(info.biSizeImage))) {
    // A partly filled buffer must not stay behind and pass for loaded pixels.
    FreeBuffer();
    SetLoadState(kReadFailed);
    file.Close();
    return nullptr;
  }
  file.Close();
  return block;
}

FRect FTileDIB::GetPixelRect() const {
  return FRect(x_, y_, x_ + GetHeader().biWidth, y_ + GetHeader().biHeight);
}

int FTileDIB::Draw(CDC* dc, const FRect& source, const FRect& destination) {
  FRect part;
  part.SetToIntersection(GetPixelRect(), source);
  // Missing the source is no failure, hence 1.
  if (part.IsUndefined() || part.IsEmpty()) return 1;
  const double sx = static_cast<double>(destination.right - destination.left) / (source.right - source.left);
  const double sy = static_cast<double>(destination.bottom - destination.top) / (source.bottom - source.top);
  // Both edges are scaled from the source's origin, rather than a width being rounded, so that
  // neighbours meet without gap or overlap. With 300 source pixels on 100, pieces meeting at 200
  // both put that edge at 67.
  const FRect target(destination.left + RoundToNearestInt((part.left - source.left) * sx),
                     destination.top + RoundToNearestInt((part.top - source.top) * sy),
                     destination.left + RoundToNearestInt((part.right - source.left) * sx),
                     destination.top + RoundToNearestInt((part.bottom - source.top) * sy));
  // The base class knows only this piece, so the part moves to its own origin: left 300 in a piece
  // at x 256 becomes 44.
  const FRect own(part.left - x_, part.top - y_, part.right - x_, part.bottom - y_);
  return FDIBitmap::Draw(dc, own, target);
}
