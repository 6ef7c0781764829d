#pragma once
// FTileFile: one raster tile of a chart on disk, a block file of the type "zkv,Map Tile,ZK,2,2".
// After the 8-byte container header comes the 1072-byte tile header (chart folder, tag,
// projection, rectangle, the image and attributes blocks' positions and a colour table); the
// image block lists the tile's images, each cut into pieces stored as JPEG streams or bits.
#include <vector>

#include "foundation/binary_file.h"
#include "geo/grid_rect.h"

class ROroTile;

class FTileFile : public FBinaryFile {
 public:
  static constexpr int kTileHeaderLength = 1072;
  static constexpr int kFolderFieldLength = 8;
  static constexpr int kTagFieldLength = 6;
  static constexpr DWORD kAbsentBlock = 0xFFFFFFFF;

  // The tile's path; the header filled from the tile, with both blocks absent.
  FTileFile(const ROroTile& tile, int version);

  // The container checked, then the tile header read; 0 on failure (shown).
  BOOL Open(const CString& path = CString());

  CString GetChartFolderField() const;
  CString GetTagField() const;
  WORD GetProjectionId() const;
  FGridRect GetGridRect() const;
  DWORD GetImageBlockPosition() const;
  DWORD GetImageBlockLength() const;
  static int GetBlockHeadSize() { return 16; }
  LONG GetTileHeaderPosition() const { return tileHeaderPosition_; }
  const BYTE* GetTileHeader() const { return tileHeader_; }

  // The image block read whole; false (reported as corrupt) when it lies beyond the file.
  BOOL ReadImageBlock(std::vector<BYTE>& block);

  // Writing, for the setup program (setup/tile_file_create.cpp): a new file at the path (the
  // tile's when empty) with the container header and the tile header; 0 on failure (shown).
  BOOL Create(const CString& path = CString());
  // Where the image block's and the attributes block's position and length are stored.
  LONG GetImageLinkPosition() const { return tileHeaderPosition_ + 32; }
  LONG GetAttributeLinkPosition() const { return tileHeaderPosition_ + 40; }

 private:
  BYTE tileHeader_[kTileHeaderLength] = {};
  LONG tileHeaderPosition_ = -1;
};

// Little-endian fields of tile headers and image blocks.
LONG TileFieldInt32(const BYTE* bytes);
void SetTileFieldInt32(BYTE* bytes, LONG value);
