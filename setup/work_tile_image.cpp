/*
 * Cuts a rendering of a tile into JPEG pieces and writes them to a tile file. An image first
 * derives its pixel size from the tile's grid rectangle; MakeDIBs then walks a rendering of that
 * size row by row, each new piece settling its own extent and encoding its own data. WriteTable
 * comes last: it appends the data to the file but fills the image entry and descriptors in the
 * caller's buffer. A piece that could not be encoded still stands in the list and is counted, and
 * makes WriteTable fail.
 */
#include "setup/work_tile_image.h"

#include <cmath>
#include <cstring>
#include <new>

#include "charts/tile_file.h"
#include "charts/tile_image.h"
#include "foundation/file.h"
#include "foundation/point.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "graphics/image.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "platform/mfc/wnd.h"
#include "setup/progress_to_window.h"
#include "setup/work_map_tile.h"

namespace {

constexpr double kDivisionLimit = 1000000.0;

LONG Pixels(double metres, double metresPerPixel) {
  return static_cast<LONG>(std::lround(SafeDivide(metres, metresPerPixel, kDivisionLimit)));
}

}  // namespace

// The position must lie before the length's end, or the extent is 0 and a walk along the axis
// would not advance. For a length of 1152 the piece at 0 takes 512, as 640 remain; at 512 the 128
// left over join it, giving 640, the largest extent possible.
LONG FWorkTileDIB::PieceExtent(LONG length, LONG position) {
  const LONG left = length - position;
  LONG extent = left > kLargestPiece ? kLargestPiece : left;
  const LONG remainder = left - extent;
  if (remainder >= 1 && remainder <= kLargestRemainder) extent += remainder;
  return extent;
}

FWorkTileDIB::FWorkTileDIB(const FImage& rendered, LONG x, LONG y, LONG cropX, LONG cropY) : x_(x), y_(y) {
  header_.biSize = sizeof(BITMAPINFOHEADER);
  // The extents are set before encoding, so MakeDIBs can step past a piece even when it gets no
  // data.
  header_.biWidth = PieceExtent(rendered.GetWidth(), cropX);
  header_.biHeight = PieceExtent(rendered.GetHeight(), cropY);
  // With JPEG compression a bit count of 0 means that the JPEG stream itself gives the format.
  header_.biBitCount = 0;
  header_.biCompression = FTileImage::kJpegCompression;
  // Each piece is encoded where it lies in the rendering, not copied first.
  const bool whole = cropX == 0 && cropY == 0 && header_.biWidth == rendered.GetWidth() && header_.biHeight == rendered.GetHeight();
  platform::HGLOBAL jpeg = whole ? rendered.GetJPEG() : rendered.GetJPEG(FPoint(cropX, cropY), FPoint(header_.biWidth, header_.biHeight));
  if (!jpeg) return;
  const SIZE_T size = platform::GlobalSize(jpeg);
  // The limit is 491520 bytes, and a stream of exactly that size is already refused.
  if (size >= kJpegLimit) {
    ReportLogic("WrkTilDIB:Cstr:E001", StrJoinInts(static_cast<int>(size), static_cast<int>(kJpegLimit)));
  } else if (const auto* bytes = static_cast<const BYTE*>(platform::GlobalLock(jpeg)); !bytes) {
    ReportMemory("WbnTilDIB:Cstr:E002", CString());
  } else {
    if (size == 0) ReportMemory("WbnTilDIB:Cstr:E003", CString());
    data_.assign(bytes, bytes + size);
    header_.biSizeImage = static_cast<DWORD>(size);
    platform::GlobalUnlock(jpeg);
  }
  // The bytes have been copied by now, and the handle is freed on the refused and failed branches
  // too.
  platform::GlobalFree(jpeg);
}

BOOL FWorkTileDIB::WriteDescriptor(FFile& file, BYTE* descriptor) const {
  if (data_.empty()) return FALSE;
  // The end of the file before the write is where the data will start, so the position is taken
  // first. The descriptor is filled only once the data is written.
  const LONGLONG position = file.SeekToEnd();
  if (position < 0 || !file.Write(data_.data(), static_cast<int>(data_.size()))) return FALSE;
  SetTileFieldInt32(descriptor, x_);
  SetTileFieldInt32(descriptor + 4, y_);
  SetTileFieldInt32(descriptor + 8, static_cast<LONG>(position));
  std::memcpy(descriptor + 12, &header_, sizeof(header_));
  return TRUE;
}

FWorkTileImage::FWorkTileImage(const FWorkMapTile& tile, double metresPerPixel) : metresPerPixel_(metresPerPixel) {
  const FGridRect rect = tile.GetTileRect();
  width_ = Pixels(rect.Width(), metresPerPixel);
  height_ = -Pixels(rect.Height(), metresPerPixel);
}

int FWorkTileImage::MakeDIBs(const FImage& rendered, CWnd* progress) {
  const LONG width = width_;
  const LONG height = -height_;
  // The loops stop at the image's size while the pieces measure themselves against the
  // rendering's, so the two must agree for the cuts to end at the edge.
  if (width <= 0 || height <= 0 || rendered.GetWidth() != width || rendered.GetHeight() != height) {
    ReportLogic("WrkTilImg:MkeDIBs:E002", StrJoin(StrJoinInts(width, height), StrJoinInts(rendered.GetWidth(), rendered.GetHeight())));
    return 0;
  }
  pieces_.clear();
  for (LONG y = 0; y < height;) {
    LONG rowHeight = 0;
    for (LONG x = 0; x < width;) {
      std::unique_ptr<FWorkTileDIB> piece(new (std::nothrow) FWorkTileDIB(rendered, x, y, x, y));
      if (!piece) {
        ReportMemory("WrkTilImg:MkeDIBs:E004", CString());
        // The count is then short of the full cut, which the caller can tell only by comparing it
        // with the number expected.
        return GetPieceCount();
      }
      // Stepping by the piece's own width takes in a joined remainder: 1100 pixels give 512 and
      // then 588.
      x += piece->GetHeader().biWidth;
      // The height depends on y alone, so every piece of the row gives the same one.
      rowHeight = piece->GetHeader().biHeight;
      pieces_.push_back(std::move(piece));
      SendProgressTo(progress, WM_PROGRESS_STEP, 0, 1);
    }
    y += rowHeight;
  }
  return GetPieceCount();
}

BYTE* FWorkTileImage::WriteTable(FFile& file, BYTE* entry, BYTE* descriptor) const {
  SetTileFieldInt32(entry, width_);
  SetTileFieldInt32(entry + 4, height_);
  SetTileFieldInt32(entry + 8, GetPieceCount());
  // The offset counts from this entry, not from the start of the file, so both pointers must lie
  // in the same buffer.
  SetTileFieldInt32(entry + 12, static_cast<LONG>(descriptor - entry));
  for (const auto& piece : pieces_) {
    // Data of the pieces before the failing one is already in the file, so the caller has to
    // discard it.
    if (!piece->WriteDescriptor(file, descriptor)) return nullptr;
    descriptor += FTileImage::kDescriptorLength;
  }
  return descriptor;
}
