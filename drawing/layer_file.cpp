/*
 * Keeps the layer header as a byte image in memory and moves it between there and the file. The
 * constructor fills the image from the owner; after that either Create writes it out, or Open
 * replaces it with what the file holds. The getters decode the image without touching the file.
 * The header's position stays -1 until one of the two has found it, and reading or writing the
 * header fails until then.
 */
#include "drawing/layer_file.h"

#include <cassert>
#include <cstring>

#include "shapes/drawing_entity.h"
#include "shapes/drawings.h"
#include "drawing/entity_block_storage.h"
#include "foundation/file_type_ids.h"
#include "foundation/little_endian.h"
#include "messages/title_case.h"
#include "storage/stored_text.h"

namespace {

// Words the layer name keeps in capitals when it becomes the description.
constexpr char kAcronyms[] = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";
constexpr char kNoDate[] = "00000000";
// Two dates of 8 characters fill bytes 22 to 37, right up to the entity count at 38.
constexpr int kFirstDateOffset = 22;
constexpr int kDateLength = 8;

void StoreLong(BYTE* at, LONG value) { PutLe32(at, static_cast<DWORD>(value)); }
LONG LoadLong(const BYTE* at) { return static_cast<LONG>(GetLe32(at)); }

}  // namespace

// The owner is read here and not kept, so the entity count is the one at construction and does not
// follow later additions.
FLayerFile::FLayerFile(FDrawings* owner) : FBinaryFile(CString(), kFileTypeMapLayer) {
  assert(owner && "a layer file stores a container of entities");
  // The entities it reads and writes store through the blocks.
  InstallEntityBlockStorage();
  TakePath(owner->GetFilePath());
  layerName_ = owner->GetTypeWord();
  SetDescription(StrTitleCase(layerName_, kAcronyms, CString()) + " " + GetDescription());
  FBlockHeader().GetStored(header_.data());
  FBlockHeader32().StoreTo(header_.data() + kFormatChainOffset);
  FStringRef name;
  StringRefCopy(name, header_.data() + kNameOffset);
  std::memcpy(header_.data() + kFirstDateOffset, kNoDate, kDateLength);
  std::memcpy(header_.data() + kFirstDateOffset + kDateLength, kNoDate, kDateLength);
  StoreLong(header_.data() + kEntityCountOffset, owner->CountEntities());
  const WORD projection = owner->GetProjectionId();
  // Low byte first: 0x0102 is stored as 02 01, and GetProjectionId puts it together again.
  header_[kProjectionOffset] = static_cast<BYTE>(projection);
  header_[kProjectionOffset + 1] = static_cast<BYTE>(projection >> 8);
}

FLayerFile::~FLayerFile() = default;

BOOL FLayerFile::Create() {
  if (!CreateWithHeader()) return FALSE;
  const LONGLONG end = SeekToEnd();
  if (end == -1) return FALSE;
  headerPosition_ = static_cast<LONG>(end);
  // Claims the 46 bytes at the end of the file before the name is stored, so that the name cannot
  // land there. The write after StoreName goes to the same position and saves the header as it
  // then stands.
  if (!WriteHeader()) return FALSE;
  if (!StoreName()) return FALSE;
  return WriteHeader();
}

BOOL FLayerFile::Open(const CString& path) {
  if (!OpenChecked(path)) return FALSE;
  // The layer header directly follows the file header: with 8 bytes of that, the entity count lies
  // at 8 + 38 = 46.
  const LONGLONG reached = Seek(FBinaryFile::kHeaderLength);
  if (reached == -1) return FALSE;
  headerPosition_ = static_cast<LONG>(reached);
  if (!ReloadHeader()) return FALSE;
  // Replaces the name taken from the owner; the description built from that one stays.
  ReadName();
  return TRUE;
}

BOOL FLayerFile::WriteHeader() {
  if (headerPosition_ == -1) return FALSE;
  return WriteAt(headerPosition_, header_.data(), kLayerHeaderLength);
}

BOOL FLayerFile::ReloadHeader() {
  if (headerPosition_ == -1) return FALSE;
  return ReadAt(headerPosition_, header_.data(), kLayerHeaderLength);
}

FBlockHeader FLayerFile::GetFirstEntityReference() const { return FBlockHeader::FromStored(header_.data()); }

BOOL FLayerFile::IsSoundEntityLink(LONG position, std::set<LONG>& visited) {
  const LONGLONG size = GetLength();
  // The sum is taken in 64 bits so that a position near the LONG limit cannot wrap. The insert
  // comes last, so a position that fails the range tests is not added, and a repeated one answers
  // false. One set must serve the whole walk of a chain.
  return position >= 0 && size >= 0 && position + LONGLONG{FDrawingEntity::kRecordLength} <= size &&
         visited.insert(position).second;
}

LONG FLayerFile::GetEntityCount() const { return LoadLong(header_.data() + kEntityCountOffset); }

WORD FLayerFile::GetProjectionId() const {
  return static_cast<WORD>(header_[kProjectionOffset] | header_[kProjectionOffset + 1] << 8);
}

BOOL FLayerFile::StoreName() {
  FStringRef reference;
  StringRefFromStored(reference, header_.data() + kNameOffset);
  return StringRefStore(reference, *this, layerName_);
}

void FLayerFile::ReadName() {
  FStringRef reference;
  StringRefFromStored(reference, header_.data() + kNameOffset);
  layerName_ = StringRefRead(reference, *this);
}
