// The DIB's header, its block in the heap and its file, and its copy of a GDI bitmap.
#include "graphics/di_bitmap.h"

#include <cstring>

#include "foundation/digit_picture.h"
#include "foundation/file.h"
#include "foundation/heap.h"
#include "foundation/paths.h"
#include "foundation/reporting.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_header_trace.h"
#include "graphics/dib_compressions.h"
#include "graphics/string_ids.h"
#include "graphics/application.h"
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

namespace {

constexpr char kCount[] = "9999999990";

}  // namespace

FDIBitmap::FDIBitmap(FHeap* heap, DWORD affinity, const BITMAPINFOHEADER* header)
    : FItem(StrLoad(kIdsDIBitmap)), affinity_(affinity), heap_(heap) {
  SetHeader(header);
}

// The heap must outlive the DIB: while an element is held, FreeBuffer calls into the heap from
// here.
FDIBitmap::~FDIBitmap() { FreeBuffer(); }

void FDIBitmap::SetHeader(const BITMAPINFOHEADER* header) {
  if (!header) return;
  header_ = *header;
  std::uint64_t size = header_.biSizeImage;
  // Summed in 64 bits so that a huge table can't wrap: biSizeImage 0x100 with biClrUsed 0x40000000
  // needs 0x100000128 bytes, which 32 bits would cut to 0x128.
  if (!IsJPEG() && size != 0) size += GetBitsOffset();
  if (size > kLargestBlock) {
    // header_ already holds the refused values here; the data size of 0 is what keeps AttachBuffer
    // from making a block for them.
    dataSize_ = 0;
    if (FApplication* app = GetApplication()) {
      app->ReportCorruptDataAt("DIB:SetHdr:E001", StrJoin(StrTraceHex(header_.biSizeImage), StrDescribeDIBitmap(this)),
                               fileName_);
    }
    return;
  }
  dataSize_ = static_cast<DWORD>(size);
}

FRect FDIBitmap::GetRect() const { return FRect(0, 0, header_.biWidth, header_.biHeight); }

DWORD FDIBitmap::GetColourCount() const {
  // biClrUsed is taken as it stands, even above what the bit count could index, so the offset
  // built on it has to be held against the data size, as IsBlockSound does.
  if (header_.biSize >= 40 && header_.biClrUsed != 0) return header_.biClrUsed;
  switch (header_.biBitCount) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    case 16:
    case 32:
      return header_.biCompression == BI_BITFIELDS ? 3 : 0;
    default:
      return 0;
  }
}

std::uint64_t FDIBitmap::GetBitsOffset() const {
  return static_cast<std::uint64_t>(header_.biSize) + 4 * static_cast<std::uint64_t>(GetColourCount());
}

BOOL FDIBitmap::IsJPEG() const { return header_.biBitCount == 0 && header_.biCompression == BI_JPEG; }

BOOL FDIBitmap::IsLocked() const { return element_ && heap_ && heap_->GetLockCount(element_) > 0; }

void FDIBitmap::ClearPointers() {
  colourTable_ = nullptr;
  bits_ = nullptr;
  alignedWidth_ = 0;
}

void FDIBitmap::AttachPointers(BYTE* block) {
  if (!block || IsJPEG()) return;
  colourTable_ = block + header_.biSize;
  bits_ = block + GetBitsOffset();
  // The width in pixels rounded up to a multiple of 4: 3 and 4 give 4, 5 gives 8. It is the row
  // length in bytes for 8-bit rows alone; a 24-bit row 5 pixels wide takes 16 bytes.
  alignedWidth_ = static_cast<LONG>((static_cast<std::int64_t>(header_.biWidth) + 3) & ~std::int64_t{3});
}

BYTE* FDIBitmap::AttachBuffer() {
  // Set ahead of the checks, so that each early return leaves the failure behind it.
  loadState_ = kAttachFailed;
  if (!heap_) {
    ReportLogic("DIB:AttchBuf:E001", CString());
    return nullptr;
  }
  if (dataSize_ == 0) {
    ReportLogic("DIB:AttchBuf:E002", CString());
    return nullptr;
  }
  FHeapElement* element = heap_->AttachElement(dataSize_, affinity_, element_);
  if (!element) {
    ReportMemory("DIB:AttchBuf:E003", CString());
    return nullptr;
  }
  element_ = element;
  loadState_ = kLoadOk;
  auto* block = static_cast<BYTE*>(heap_->Lock(element_));
  if (!block) loadState_ = kAttachFailed;
  return block;
}

BYTE* FDIBitmap::LockBitmap() {
  // Cleared first, so that a failed lock can't leave pointers into a block the heap has since
  // dropped.
  ClearPointers();
  auto* block = heap_ ? static_cast<BYTE*>(heap_->Lock(element_)) : nullptr;
  if (!block) {
    // LoadData hands its block over already locked by AttachBuffer, so both ways add exactly one
    // lock for Unlock to undo. A derived loader has to do the same.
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
  if (!element_ || !heap_) return;
  // Locks nest: Draw takes one of its own inside the owner's, so the pointers must survive until
  // the heap says the last is gone.
  if (heap_->Unlock(element_)) ClearPointers();
}

void FDIBitmap::FreeBuffer() {
  if (heap_ && element_) heap_->Free(element_);
  // Forgetting the element makes a second call, such as the destructor's after a failed read, do
  // nothing to the heap.
  element_ = nullptr;
  ClearPointers();
}

BYTE* FDIBitmap::LoadData() {
  if (fileName_.IsEmpty()) return nullptr;
  FFile file(fileName_);
  // The file is opened before a block is attached, so a missing file costs no heap memory.
  if (!file.OpenForReading()) {
    loadState_ = kOpenFailed;
    return nullptr;
  }
  BYTE* block = AttachBuffer();
  if (!block) {
    loadState_ = kAttachFailed;
    file.Close();
    return nullptr;
  }
  // The cast to int holds because SetHeader keeps the data size at or below 0x10000000.
  if (!file.ReadAt(offset_, block, static_cast<int>(dataSize_))) {
    // A half-read block must go, or the next lock would find it in the heap and take it for good
    // data.
    FreeBuffer();
    loadState_ = kReadFailed;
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
  // Without a buffer GetDIBits only completes the header; biSizeImage is what SetHeader needs to
  // size the block. A 5 by 3 bitmap gives rows of 16 bytes, so 48, and a block of 88.
  if (GetDIBits(dc, handle, 0, lines, nullptr, asInfo, DIB_RGB_COLORS) <= 0) {
    ReportSystem("DIB:XtrctBmp:E001", CString());
    return 0;
  }
  SetHeader(&info.header);
  BYTE* block = AttachBuffer();
  if (!block) return 0;
  AttachPointers(block);
  if (!bits_ || GetDIBits(dc, handle, 0, lines, bits_, asInfo, DIB_RGB_COLORS) <= 0) {
    ReportSystem("DIB:XtrctBmp:E002", CString());
    return 0;
  }
  // The block must begin with the same header as the DIB: IsBlockSound compares the two and
  // StretchDIBits reads the block's.
  std::memcpy(block, &header_, sizeof header_);
  return 1;
}

CString FDIBitmap::GetFormatText() const {
  CString text = FormatByPicture(header_.biWidth, kCount);
  StrAppendSeparated(text, FormatByPicture(header_.biHeight, kCount), 'x');
  if (header_.biBitCount != 0) StrAppendSeparated(text, FormatByPicture(header_.biBitCount, kCount), 'x');
  text += FDIBCompressions().LookUpName(static_cast<LONG>(header_.biCompression), 1);
  return text;
}

CString FDIBitmap::GetName() const { return StrLower(PathGetFileName(fileName_)); }

CString FDIBitmap::Dump(const CString& detail) {
  WriteUnstampedTraceLine(StrLabelledFromId(kIdsDIBitmap, StrDescribeDIBitmap(this), false));
  WriteUnstampedTraceLine(
      StrJoin(StrTraceHex(static_cast<DWORD>(loadState_)), StrTraceInt(offset_), StrTraceText(fileName_)));
  WriteUnstampedTraceLine(StrJoin(StrTraceLong(static_cast<LONG>(GetBitsOffset())), StrTraceInt(alignedWidth_),
                                  StrTracePointer(bits_), StrTraceLong(static_cast<LONG>(GetColourCount())),
                                  StrTracePointer(colourTable_)));
  WriteUnstampedTraceLine(
      StrJoin(StrTraceHex(affinity_), heap_ ? heap_->Describe() : StrDescribeNull(), StrDescribeHeapElement(element_)));
  FApplication* app = GetApplication();
  if (app && app->GetTrace()) TraceBitmapInfoHeader(app->GetTrace(), &header_);
  return detail;
}

CString StrDescribeDIBitmapFields(const FDIBitmap& dib) {
  const BITMAPINFOHEADER& header = dib.GetHeader();
  return StrAngleBracket(StrJoin(StrTraceText(dib.GetName()), StrTracePair(header.biWidth, header.biHeight),
                                 StrTraceInt(dib.GetLoadState())),
                         CString());
}

CString StrDescribeDIBitmap(const FDIBitmap* dib) { return dib ? StrDescribeDIBitmapFields(*dib) : StrDescribeNull(); }
