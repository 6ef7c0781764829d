#pragma once
// FTileImage: one image of a tile at one resolution, cut into pieces (FTileDIB) whose data
// stays in the tile file until a drawing needs it. The pieces' pixel buffers live in the
// chart's heap, tagged with the image's reduction factor, so that memory running short frees
// other zoom levels first.
#include <cstddef>
#include <memory>
#include <vector>

#include "graphics/di_bitmap.h"

class FDecodedTileCache;
class FTileDIB;
class FTileFile;
class ROroTile;

class FTileImage : public FDIBitmap {
 public:
  static constexpr int kImageHeaderLength = 16;
  static constexpr int kDescriptorLength = 52;
  static constexpr DWORD kMixedCompression = 999;
  static constexpr DWORD kJpegCompression = 4;

  explicit FTileImage(ROroTile* tile);
  ~FTileImage() override;

  // The image header at headerOffset of the block and its pieces' descriptors. Everything is
  // checked to lie in the block and in the file: the first piece that does not is corrupt data
  // ("TileImg:Load:E002") and ends the image with the pieces read so far. 0 for no block.
  BOOL Load(const BYTE* block, std::size_t blockLength, std::size_t headerOffset);
  virtual std::unique_ptr<FTileDIB> CreateDIB();

  ROroTile* GetTile() const { return tile_; }
  int GetPieceCount() const { return static_cast<int>(pieces_.size()); }
  FTileDIB* GetPiece(int index) const { return pieces_[static_cast<std::size_t>(index)].get(); }
  BOOL IsMixed() const { return mixed_; }

  // The image's rows. The setup program stores the height negative (rows from the north edge
  // down, as in a top-down bitmap); either sign gives the same image.
  LONG GetPixelHeight() const;
  DWORD GetTotalBytes() const;
  DWORD GetLargestPiece() const;
  // Tile rectangle height / image height in metres per pixel (1000000 for height 0; 0 without
  // a tile).
  double GetResolution() const;
  // Chart tile pixel height / image height; 1 when either is missing.
  DWORD GetReductionFactor() const;
  CString GetTilePath() const;
  // A photo tile's 48 by 48 bitmap of compression 1.
  BOOL IsThumbnail() const;

  // The source rectangle (image pixels) of every piece that meets it, stretched onto the
  // destination; nothing once a piece failed to open or read its file.
  int Draw(CDC* dc, const FRect& source, const FRect& destination) override;
  int DrawDIBs(CDC* dc, const FRect& source, const FRect& destination);
  void Report(int indent) const;

 private:
  ROroTile* tile_;
  std::vector<std::unique_ptr<FTileDIB>> pieces_;
  BOOL mixed_ = FALSE;
};

class FTileDIB : public FDIBitmap {
 public:
  explicit FTileDIB(FTileImage* image);
  ~FTileDIB() override;

  // The descriptor's position, information header and data position; the data must lie
  // within the tile file's size. 0 (nothing kept) when it does not.
  BOOL Load(const BYTE* descriptor, LONGLONG fileSize);
  // The piece's bytes from the tile file into a buffer of the chart's heap; JPEG data as it
  // is, bits after a header and the tile's colour table. Null with the load state 1, 2 or 3.
  BYTE* LoadPixels();
  BYTE* LoadData() override { return LoadPixels(); }
  // Its part of the source rectangle (image pixels), mapped onto the destination.
  int Draw(CDC* dc, const FRect& source, const FRect& destination) override;

  LONG GetX() const { return x_; }
  LONG GetY() const { return y_; }
  LONG GetDataPosition() const { return dataPosition_; }
  FRect GetPixelRect() const;

 protected:
  // Through the chart's cache of decoded pieces.
  int DrawJPEG(CDC* dc, const FRect& source, const FRect& destination) override;

 private:
  FDecodedTileCache* PieceCache() const;

  FTileImage* image_;
  LONG x_ = 0;
  LONG y_ = 0;
  LONG dataPosition_ = -1;
};
