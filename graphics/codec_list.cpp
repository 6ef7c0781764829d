#include "graphics/codec_list.h"

#include "foundation/reporting.h"
#include "messages/application.h"
#include "platform/gdiplus/gdiplus.h"

FCodecList::FCodecList() {
  const FApplication* app = GetApplication();
  if (!app || !app->GdiPlusStarted()) return;
  UINT size = 0;
  if (GdipGetImageEncodersSize(&Count, &size) != Ok || size == 0) {
    Count = 0;
    return;
  }
  if (!Table.Allocate(static_cast<int>(size))) {
    Count = 0;
    return;
  }
  if (GdipGetImageEncoders(Count, size, reinterpret_cast<ImageCodecInfo*>(Table.GetData())) != Ok) {
    ReportSystem("CdcList:Cstr:E001", CString());
  }
}

int FCodecList::FindEncoder(GUID format, CLSID* classId) const {
  const BYTE* data = Table.GetData();
  if (!data) return 1;
  for (UINT i = 0; i < Count && (i + 1) * sizeof(ImageCodecInfo) <= static_cast<std::size_t>(Table.GetSize()); ++i) {
    const auto* record = reinterpret_cast<const ImageCodecInfo*>(data) + i;
    if (record->FormatID == format) {
      if (classId) *classId = record->Clsid;
      return 0;
    }
  }
  return 1;
}
