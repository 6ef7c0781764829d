// FTileFile: the setup program's half, creating a tile file with its headers.
#include "charts/tile_file.h"

BOOL FTileFile::Create(const CString& path) {
  if (!CreateWithHeader(path)) return FALSE;
  tileHeaderPosition_ = kHeaderLength;
  return WriteAt(tileHeaderPosition_, tileHeader_, kTileHeaderLength);
}
