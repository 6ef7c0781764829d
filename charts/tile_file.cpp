/*
 * Holds a tile's header as raw bytes and converts its fields one at a time, so the layout on disk
 * depends on neither the host's byte order nor structure padding. The constructor fills the header
 * from a tile, and Open replaces it with the one on disk; the getters decode whichever is there.
 * ReadImageBlock finds the block through that header, so it needs a successful Open first.
 */
#include "charts/tile_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "charts/oro_tile.h"
#include "foundation/file_type_ids.h"
#include "foundation/reporting.h"

namespace {

// Offsets count from the start of the tile header, not of the file. The folder takes bytes 0 to 7
// and the tag 8 to 13, which puts the projection at 14; the four rectangle edges fill 16 to 31.
constexpr int kProjectionOffset = 14;
constexpr int kRectangleOffset = 16;
constexpr int kImageBlockOffset = 32;
constexpr int kImageLengthOffset = 36;
constexpr int kAttributesOffset = 40;
constexpr int kAttributesLengthOffset = 44;

// Zero-padded; a text of the field's full length has no terminator, a longer one is cut.
void PutText(BYTE* bytes, const CString& text, int length) {
  const int count = std::min(text.GetLength(), length);
  // The padding is not written here: it is there because the header starts out zeroed.
  std::memcpy(bytes, text.GetString(), static_cast<std::size_t>(count));
}

CString GetText(const BYTE* bytes, int length) {
  // The search stops at the field's end, since a full field such as "EightChr" has no zero and the
  // next field follows directly.
  const auto* end = static_cast<const BYTE*>(std::memchr(bytes, 0, static_cast<std::size_t>(length)));
  const int count = end ? static_cast<int>(end - bytes) : length;
  return CString(reinterpret_cast<const char*>(bytes), count);
}

// Rounds to the nearest metre instead of cutting: 99999.6 becomes 100000.
LONG Metres(double value) { return static_cast<LONG>(std::lround(value)); }

}  // namespace

void SetTileFieldInt32(BYTE* bytes, LONG value) {
  const auto v = static_cast<DWORD>(value);
  // Lowest byte first: 100000, or 0x186A0, is stored as A0 86 01 00.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<BYTE>(v >> (8 * i));
}

LONG TileFieldInt32(const BYTE* bytes) {
  DWORD value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | bytes[i];
  return static_cast<LONG>(value);
}

FTileFile::FTileFile(const ROroTile& tile, int /*version*/) : FBinaryFile(tile.GetFilePath(), kFileTypeMapTile) {
  PutText(tileHeader_, tile.GetChartFolder(), kFolderFieldLength);
  PutText(tileHeader_ + kFolderFieldLength, tile.GetTag(), kTagFieldLength);
  tileHeader_[kProjectionOffset] = static_cast<BYTE>(tile.GetProjectionId());
  tileHeader_[kProjectionOffset + 1] = static_cast<BYTE>(tile.GetProjectionId() >> 8);
  const FGridRect rect = tile.GetTileRect();
  // An undefined rectangle leaves the edges zero, and GetGridRect then builds a rectangle from
  // four zeros.
  if (!rect.IsUndefined()) {
    SetTileFieldInt32(tileHeader_ + kRectangleOffset, Metres(rect.Left()));
    SetTileFieldInt32(tileHeader_ + kRectangleOffset + 4, Metres(rect.Top()));
    SetTileFieldInt32(tileHeader_ + kRectangleOffset + 8, Metres(rect.Right()));
    SetTileFieldInt32(tileHeader_ + kRectangleOffset + 12, Metres(rect.Bottom()));
  }
  // The cast to LONG and back keeps all 32 bits, so the getter's result still equals kAbsentBlock.
  SetTileFieldInt32(tileHeader_ + kImageBlockOffset, static_cast<LONG>(kAbsentBlock));
  SetTileFieldInt32(tileHeader_ + kAttributesOffset, static_cast<LONG>(kAbsentBlock));
  SetTileFieldInt32(tileHeader_ + kImageLengthOffset, 0);
  SetTileFieldInt32(tileHeader_ + kAttributesLengthOffset, 0);
}

BOOL FTileFile::Open(const CString& path) {
  if (!OpenChecked(path)) return FALSE;
  // Set only once the container has been accepted; the link positions in the class are counted
  // from it.
  tileHeaderPosition_ = kHeaderLength;
  return ReadAt(tileHeaderPosition_, tileHeader_, kTileHeaderLength);
}

CString FTileFile::GetChartFolderField() const { return GetText(tileHeader_, kFolderFieldLength); }

CString FTileFile::GetTagField() const { return GetText(tileHeader_ + kFolderFieldLength, kTagFieldLength); }

WORD FTileFile::GetProjectionId() const {
  return static_cast<WORD>(tileHeader_[kProjectionOffset] | tileHeader_[kProjectionOffset + 1] << 8);
}

FGridRect FTileFile::GetGridRect() const {
  const BYTE* r = tileHeader_ + kRectangleOffset;
  return FGridRect(TileFieldInt32(r), TileFieldInt32(r + 4), TileFieldInt32(r + 8), TileFieldInt32(r + 12));
}

DWORD FTileFile::GetImageBlockPosition() const {
  return static_cast<DWORD>(TileFieldInt32(tileHeader_ + kImageBlockOffset));
}

DWORD FTileFile::GetImageBlockLength() const {
  return static_cast<DWORD>(TileFieldInt32(tileHeader_ + kImageLengthOffset));
}

BOOL FTileFile::ReadImageBlock(std::vector<BYTE>& block) {
  // 64-bit values keep the end check from wrapping: position 0xFFFFFFF0 plus length 0x20 would
  // come to 16 in 32 bits and seem to fit.
  const LONGLONG position = GetImageBlockPosition();
  const LONGLONG length = GetImageBlockLength();
  const LONGLONG fileLength = GetLength();
  // Checked against the file before anything is allocated: a bad length is corrupt data.
  if (GetImageBlockPosition() == kAbsentBlock || length < GetBlockHeadSize() || fileLength < 0 ||
      position + length > fileLength) {
    ReportCorrupt("TileFile:RdImgBlk:E001", CString(), this);
    return FALSE;
  }
  block.resize(static_cast<std::size_t>(length));
  return ReadAt(static_cast<LONG>(position), block.data(), static_cast<int>(length));
}
