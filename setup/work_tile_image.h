#pragma once
// The setup program's tile images: one rendering of a tile at one resolution, cut into pieces
// of at most 512 pixels a side (a remainder of 1 to 128 pixels joins the last piece of its row
// or column), each held as a JPEG stream with the bitmap header that describes it.
#include <memory>
#include <vector>

#include "platform/gdi/bitmap_info.h"
#include "platform/core/cstring.h"

class CWnd;
class FFile;
class FImage;
class FWorkMapTile;

class FWorkTileDIB {
 public:
  static constexpr LONG kLargestPiece = 512;
  static constexpr LONG kLargestRemainder = 128;
  // A piece's JPEG data must be smaller than this.
  static constexpr DWORD kJpegLimit = 0x78000;

  // The piece of the rendered image at the crop origin, at the position in the image; without
  // data when cropping or encoding fails or the JPEG is too large (reported).
  FWorkTileDIB(const FImage& rendered, LONG x, LONG y, LONG cropX, LONG cropY);

  // The extent of a piece that starts at the position of an axis of the length.
  static LONG PieceExtent(LONG length, LONG position);

  LONG GetX() const { return x_; }
  LONG GetY() const { return y_; }
  const BITMAPINFOHEADER& GetHeader() const { return header_; }
  const std::vector<BYTE>& GetData() const { return data_; }
  BOOL HasData() const { return !data_.empty(); }
  // The data appended at the file's end and the 52-byte descriptor filled (x, y, the data's
  // position, the header); 0 when the piece has no data or the write fails.
  BOOL WriteDescriptor(FFile& file, BYTE* descriptor) const;

 private:
  LONG x_;
  LONG y_;
  BITMAPINFOHEADER header_{};
  std::vector<BYTE> data_;
};

class FWorkTileImage {
 public:
  // The image of the tile at the metres per pixel: width and height of the tile's grid
  // rectangle over it, rounded half away from zero; the height is stored negative, rows
  // running down from the tile's north edge.
  FWorkTileImage(const FWorkMapTile& tile, double metresPerPixel);

  LONG GetWidth() const { return width_; }
  LONG GetHeight() const { return height_; }
  double GetMetresPerPixel() const { return metresPerPixel_; }
  int GetPieceCount() const { return static_cast<int>(pieces_.size()); }
  const FWorkTileDIB& GetPiece(int index) const { return *pieces_[static_cast<std::size_t>(index)]; }

  // The rendering (the tile's own rectangle) cut into pieces row by row, a progress step to the
  // window (when given) per piece; the piece count, 0 when the rendering is not of the image's
  // size (reported).
  int MakeDIBs(const FImage& rendered, CWnd* progress = nullptr);
  // The 16-byte image entry at entry (in the table buffer), then each piece's data appended to
  // the file and its descriptor from descriptor on; the next descriptor, or null when a piece
  // failed.
  BYTE* WriteTable(FFile& file, BYTE* entry, BYTE* descriptor) const;

 private:
  LONG width_;
  LONG height_;
  double metresPerPixel_;
  std::vector<std::unique_ptr<FWorkTileDIB>> pieces_;
};
