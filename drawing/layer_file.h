#pragma once
// FLayerFile: the block file of one map layer (a chart's backdrop or the stored airspace). A
// 46-byte layer header follows the 8-byte file header: the first-entity link, the head of the
// descriptor chain (record formats and named blocks), the layer's name reference, two unused
// dates, the entity count and the projection id of the stored grid coordinates. Everything
// else is appended by the owner through the block operations. Layout: docs/backdrop.md.
#include <array>
#include <set>

#include "foundation/binary_file.h"
#include "foundation/block_header.h"
#include "storage/stored_text.h"

class FDrawings;

class FLayerFile : public FBinaryFile {
 public:
  static constexpr int kLayerHeaderLength = 46;
  static constexpr int kFormatChainOffset = 8;
  static constexpr int kNameOffset = 16;
  static constexpr int kEntityCountOffset = 38;
  static constexpr int kProjectionOffset = 44;

  explicit FLayerFile(FDrawings* owner);
  ~FLayerFile() override;

  BOOL Create();
  BOOL Open(const CString& path = CString());
  BOOL WriteHeader();
  BOOL ReloadHeader();

  LONG GetHeaderPosition() const { return headerPosition_; }
  LONG GetFormatChainPosition() const { return headerPosition_ == -1 ? -1 : headerPosition_ + kFormatChainOffset; }
  FBlockHeader GetFirstEntityReference() const;
  // Whether a top-level entity link may be followed: its record lies within the file and the
  // chain has not been there before (a chain that loops or leaves the file would repeat or
  // misread entities). The position is added to those visited.
  BOOL IsSoundEntityLink(LONG position, std::set<LONG>& visited);
  LONG GetEntityCount() const;
  WORD GetProjectionId() const;
  const CString& GetLayerName() const { return layerName_; }

 private:
  BOOL StoreName();
  void ReadName();

  std::array<BYTE, kLayerHeaderLength> header_{};
  CString layerName_;
  LONG headerPosition_ = -1;
};
