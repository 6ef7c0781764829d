/*
 * Fetches the GDI+ encoder table in two calls, first for its record count and byte size, then for
 * the records, and searches it by image format.
 */
#include "graphics/codec_list.h"

#include "foundation/reporting.h"
#include "graphics/application.h"
#include "platform/gdiplus/gdiplus.h"

FCodecList::FCodecList() {
  const FApplication* app = GetApplication();
  if (!app || !app->GdiPlusStarted()) return;
  UINT size = 0;
  if (GdipGetImageEncodersSize(&count_, &size) != Ok || size == 0) {
    count_ = 0;
    return;
  }
  // The byte size, not count_ records: GDI+ puts the strings the records point to in the same
  // block.
  if (!table_.Allocate(static_cast<int>(size))) {
    count_ = 0;
    return;
  }
  if (GdipGetImageEncoders(count_, size, reinterpret_cast<ImageCodecInfo*>(table_.GetData())) != Ok) {
    ReportSystem("CdcList:Cstr:E001", CString());
  }
}

int FCodecList::FindEncoder(GUID format, CLSID* classId) const {
  const BYTE* data = table_.GetData();
  if (!data) return 1;
  // Record i is read only if it ends inside the block, which takes (i + 1) ×
  // sizeof(ImageCodecInfo) bytes.
  for (UINT i = 0; i < count_ && (i + 1) * sizeof(ImageCodecInfo) <= static_cast<std::size_t>(table_.GetSize()); ++i) {
    const auto* record = reinterpret_cast<const ImageCodecInfo*>(data) + i;
    if (record->FormatID == format) {
      if (classId) *classId = record->Clsid;
      return 0;
    }
  }
  return 1;
}
