#pragma once
// Helpers of the block-file tests: the run with its file-type table, a block file with
// eight anchors after its header (as the blocked files keep them), and blocks written into
// chains by the files' own protocol.
#include <memory>
#include <string>

#include "foundation/binary_file.h"
#include "foundation/block_buffer.h"
#include "foundation/block_descriptor.h"
#include "foundation/container.h"
#include "foundation/file_definitions.h"
#include "foundation/test_files.h"
#include "messages/test_run.h"

// The run's tables as the library's start leaves them without a log: the file-type table
// exists. No application.
class StartedRun {
 public:
  StartedRun() { app.SetFileDefinitions(std::make_unique<FFileDefinitions>()); }
  FTestRun app;
};

class AnchoredFile : public FBinaryFile {
 public:
  static constexpr int kAnchors = 8;

  AnchoredFile(const std::string& path, int typeId) : FBinaryFile(path.c_str(), typeId) {}

  LONG GetAnchor(int k) const override { return k >= 0 && k < kAnchors ? kHeaderLength + 8 * k : -1; }
  FContainer* GetOwner() const override { return owner; }

  // A new file: the header and eight empty anchors.
  BOOL CreateWithAnchors() {
    if (!CreateWithHeader()) return 0;
    for (int k = 0; k < kAnchors; ++k)
      if (!FBlockHeader32().WriteAt(this, GetAnchor(k))) return 0;
    return 1;
  }

  FContainer* owner = nullptr;
};

// Writes a block of the descriptor and payload into the chain of anchor k: over the block of
// that descriptor when the chain has one, else appended to the chain.
inline BOOL PutBlock(AnchoredFile& file, int k, LONG kind, const CString& name, const std::string& payload) {
  FBlockDescriptor descriptor(kind, name);
  FBlockHeader32 link = file.FindBlockAt(k, descriptor);
  FBuffer buffer(8 + descriptor.GetItemBufferLength() + static_cast<int>(payload.size()), &file);
  return buffer.Advance(8) && descriptor.AssignItemTo(&buffer) &&
         (payload.empty() || buffer.WriteBytes(payload.data(), static_cast<int>(payload.size()))) &&
         buffer.Replace(link);
}

// Little-endian bytes of 32-bit values.
inline std::string Le32(std::initializer_list<LONG> values) {
  std::string bytes;
  for (LONG v : values)
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(static_cast<DWORD>(v) >> (8 * i));
  return bytes;
}

// Replaces bytes of a closed file.
inline void PatchFile(const std::string& path, long at, const std::string& bytes) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(at);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
