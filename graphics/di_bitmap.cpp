// The DIB's header, its block in the heap and its file, and its copy of a GDI bitmap.
#include "graphics/di_bitmap.h"

#include <cstring>

#include "foundation/digit_picture.h"
#include "foundation/heap.h"
#include "foundation/reporting.h"
#include "graphics/bitmap.h"
#include "graphics/dib_compressions.h"
#include "messages/application.h"
#include "messages/labelled_text.h"
#include "messages/memory_describers.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "platform/gdi/dib.h"
#include "platform/mfc/client_dc.h"
#include "platform/mfc/win_app.h"
#include "storage/file.h"
#include "storage/paths.h"
#include "graphics/string_ids.h"

namespace {

constexpr char kCount[] = "9999999990";

}  // namespace

FDIBitmap::FDIBitmap(FHeap* heap, DWORD affinity, const BITMAPINFOHEADER* header)
    : FItem(StrLoad(kIdsDIBitmap)), Affinity(affinity), Heap(heap) {
  SetHeader(header);
}

FDIBitmap::~FDIBitmap() { FreeBuffer(); }

void FDIBitmap::SetHeader(const BITMAPINFOHEADER* header) {
  if (!header) return;
  Header = *header;
  std::uint64_t size = Header.biSizeImage;
  if (!IsJPEG() && size != 0) size += GetBitsOffset();
  if (size > kLargestBlock) {
    DataSize = 0;
    if (FApplication* app = GetApplication()) {
      app->ReportCorruptDataAt("DIB:SetHdr:E001", StrJoin(StrTraceHex(Header.biSizeImage), StrDescribeDIBitmap(this)),
                               FileName);
    }
    return;
  }
  DataSize = static_cast<DWORD>(size);
}

FRect FDIBitmap::GetRect() const { return FRect(0, 0, Header.biWidth, Header.biHeight); }

DWORD FDIBitmap::GetColourCount() const {
  if (Header.biSize >= 40 && Header.biClrUsed != 0) return Header.biClrUsed;
  switch (Header.biBitCount) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    case 16:
    case 32:
      return Header.biCompression == BI_BITFIELDS ? 3 : 0;
    default:
      return 0;
  }
}

std::uint64_t FDIBitmap::GetBitsOffset() const {
  return static_cast<std::uint64_t>(Header.biSize) + 4 * static_cast<std::uint64_t>(GetColourCount());
}

BOOL FDIBitmap::IsJPEG() const { return Header.biBitCount == 0 && Header.biCompression == BI_JPEG; }

BOOL FDIBitmap::IsLocked() const { return Element && Heap && Heap->GetLockCount(Element) > 0; }

void FDIBitmap::ClearPointers() {
  ColourTable = nullptr;
  Bits = nullptr;
  AlignedWidth = 0;
}

void FDIBitmap::AttachPointers(BYTE* block) {
  if (!block || IsJPEG()) return;
  ColourTable = block + Header.biSize;
  Bits = block + GetBitsOffset();
  AlignedWidth = static_cast<LONG>((static_cast<std::int64_t>(Header.biWidth) + 3) & ~std::int64_t{3});
}

BYTE* FDIBitmap::AttachBuffer() {
  LoadState = kAttachFailed;
  if (!Heap) {
    ReportLogic("DIB:AttchBuf:E001", CString());
    return nullptr;
  }
  if (DataSize == 0) {
    ReportLogic("DIB:AttchBuf:E002", CString());
    return nullptr;
  }
  FHeapElement* element = Heap->AttachElement(DataSize, Affinity, Element);
  if (!element) {
    ReportMemory("DIB:AttchBuf:E003", CString());
    return nullptr;
  }
  Element = element;
  LoadState = kLoadOk;
  auto* block = static_cast<BYTE*>(Heap->Lock(Element));
  if (!block) LoadState = kAttachFailed;
  return block;
}

BYTE* FDIBitmap::LockBitmap() {
  ClearPointers();
  auto* block = Heap ? static_cast<BYTE*>(Heap->Lock(Element)) : nullptr;
  if (!block) {
    block = LoadData();
    if (!block) {
      ReportMemory("DIB:LockBmp:E001", CString());
      return nullptr;
    }
  }
  AttachPointers(block);
  return block;
}

void FDIBitmap::Unlock() {
  if (!Element || !Heap) return;
  if (Heap->Unlock(Element)) ClearPointers();
}

void FDIBitmap::FreeBuffer() {
  if (Heap && Element) Heap->Free(Element);
  Element = nullptr;
  ClearPointers();
}

BYTE* FDIBitmap::LoadData() {
  if (FileName.IsEmpty()) return nullptr;
  FFile file(FileName);
  if (!file.OpenForReading()) {
    LoadState = kOpenFailed;
    return nullptr;
  }
  BYTE* block = AttachBuffer();
  if (!block) {
    LoadState = kAttachFailed;
    file.Close();
    return nullptr;
  }
  if (!file.ReadAt(Offset, block, static_cast<int>(DataSize))) {
    FreeBuffer();
    LoadState = kReadFailed;
    file.Close();
    return nullptr;
  }
  file.Close();
  return block;
}

int FDIBitmap::ExtractBitmap(FBitmap* bitmap) {
  if (!bitmap) return 0;
  CClientDC dc(AfxGetMainWnd());
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
  } info{};
  info.header.biSize = 40;
  info.header.biWidth = bitmap->GetHeader().bmWidth;
  info.header.biHeight = bitmap->GetHeader().bmHeight;
  info.header.biPlanes = 1;
  info.header.biBitCount = 24;
  info.header.biCompression = BI_RGB;
  auto* asInfo = reinterpret_cast<BITMAPINFO*>(&info);
  const auto handle = static_cast<HBITMAP>(bitmap->m_hObject);
  const UINT lines = static_cast<UINT>(info.header.biHeight);
  if (GetDIBits(dc, handle, 0, lines, nullptr, asInfo, DIB_RGB_COLORS) <= 0) {
    ReportSystem("DIB:XtrctBmp:E001", CString());
    return 0;
  }
  SetHeader(&info.header);
  BYTE* block = AttachBuffer();
  if (!block) return 0;
  AttachPointers(block);
  if (!Bits || GetDIBits(dc, handle, 0, lines, Bits, asInfo, DIB_RGB_COLORS) <= 0) {
    ReportSystem("DIB:XtrctBmp:E002", CString());
    return 0;
  }
  std::memcpy(block, &Header, sizeof Header);
  return 1;
}

CString FDIBitmap::GetFormatText() const {
  CString text = FormatByPicture(Header.biWidth, kCount);
  StrAppendSeparated(text, FormatByPicture(Header.biHeight, kCount), 'x');
  if (Header.biBitCount != 0) StrAppendSeparated(text, FormatByPicture(Header.biBitCount, kCount), 'x');
  text += FDIBCompressions().LookUpName(static_cast<LONG>(Header.biCompression), 1);
  return text;
}

CString FDIBitmap::GetName() const { return StrLower(PathGetFileName(FileName)); }

CString FDIBitmap::Dump(const CString& detail) {
  WriteUnstampedTraceLine(StrLabelledFromId(kIdsDIBitmap, StrDescribeDIBitmap(this), false));
  WriteUnstampedTraceLine(
      StrJoin(StrTraceHex(static_cast<DWORD>(LoadState)), StrTraceInt(Offset), StrTraceText(FileName)));
  WriteUnstampedTraceLine(StrJoin(StrTraceLong(static_cast<LONG>(GetBitsOffset())), StrTraceInt(AlignedWidth),
                                  StrTracePointer(Bits), StrTraceLong(static_cast<LONG>(GetColourCount())),
                                  StrTracePointer(ColourTable)));
  WriteUnstampedTraceLine(
      StrJoin(StrTraceHex(Affinity), Heap ? Heap->Describe() : StrDescribeNull(), StrDescribeHeapElement(Element)));
  FApplication* app = GetApplication();
  if (app && app->GetTrace()) app->GetTrace()->WriteInfoHeader(&Header);
  return detail;
}

CString StrDescribeDIBitmap(const FDIBitmap* dib) {
  if (!dib) return StrDescribeNull();
  return StrAngleBracket(StrJoin(StrTraceText(dib->GetName()), dib->GetFormatText(), StrTraceHex(dib->GetDataSize()),
                                 StrTraceInt(dib->GetLoadState())),
                         CString());
}
