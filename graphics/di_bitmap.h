#pragma once
// FDIBitmap: a device-independent bitmap. The 40-byte header lives in the object; the block
// (a header copy, the colour table and the rows, or JPEG data alone) lives in a private heap,
// which may discard it while it is unlocked; the next lock reads it again from the file and
// offset the DIB remembers. Chart tiles derive from it and bring their own loader.
//
// Sizes are worked in 64 bits: a header whose block would pass kLargestBlock is refused, and a
// block is drawn only when its own header agrees with the DIB's and its rows lie within it.
// Not locked: callers that share one DIB or heap between threads serialise their calls.
#include <cstdint>

#include "foundation/item.h"
#include "foundation/rect.h"
#include "platform/gdi/bitmap_info.h"

class CDC;
class FBitmap;
class FHeap;
struct FHeapElement;

class FDIBitmap : public FItem {
 public:
  // Load states.
  enum { kLoadOk = 0, kAttachFailed = 1, kOpenFailed = 2, kReadFailed = 3 };
  static constexpr std::uint64_t kLargestBlock = 0x10000000;

  FDIBitmap(FHeap* heap, DWORD affinity, const BITMAPINFOHEADER* header);
  // Frees the block whatever its lock count.
  ~FDIBitmap() override;
  FDIBitmap(const FDIBitmap&) = delete;
  FDIBitmap& operator=(const FDIBitmap&) = delete;

  // Copies the header and sets the data size: biSizeImage, plus the bits offset unless JPEG or
  // biSizeImage is 0. Nothing for none. A size above kLargestBlock is reported as corrupt data
  // and gives data size 0.
  void SetHeader(const BITMAPINFOHEADER* header);
  const BITMAPINFOHEADER& GetHeader() const { return header_; }
  DWORD GetDataSize() const { return dataSize_; }

  // Where the block is kept in a file: the owner's to set.
  CString GetFileName() const { return fileName_; }
  void SetFileName(const CString& path) { fileName_ = path; }
  LONG GetOffset() const { return offset_; }
  void SetOffset(LONG offset) { offset_ = offset; }
  DWORD GetAffinity() const { return affinity_; }
  int GetLoadState() const { return loadState_; }
  FHeap* GetHeap() const { return heap_; }
  FHeapElement* GetElement() const { return element_; }

  // (0, 0, biWidth, biHeight).
  FRect GetRect() const;
  // biClrUsed when biSize is at least 40 and it is set; else 2, 16 or 256 for 1, 4 or 8 bits,
  // 3 for 16 or 32 bits with BI_BITFIELDS, otherwise 0.
  DWORD GetColourCount() const;
  // biSize + 4 × colour count.
  std::uint64_t GetBitsOffset() const;
  BOOL IsJPEG() const;
  BOOL IsLocked() const;

  // Into the locked block (the data size always covers header and table); null while it is
  // not locked, and for JPEG data.
  const BYTE* GetColourTable() const { return colourTable_; }
  BYTE* GetBits() const { return bits_; }
  LONG GetAlignedWidth() const { return alignedWidth_; }

  // A new block of the data size, locked once; null (reported) without heap, for data size 0
  // or when the heap gives no element.
  BYTE* AttachBuffer();
  // The block locked once more, read again through LoadData when it was discarded; null
  // (reported) when neither works.
  BYTE* LockBitmap();
  // One lock undone; the pointers go with the last.
  void Unlock();
  void FreeBuffer();

  // The bitmap's pixels as a 24-bit block that stays locked; 1, or 0 (reported).
  int ExtractBitmap(FBitmap* bitmap);

  // The source rectangle stretched into the destination: 1 when drawn or when there was
  // nothing to draw, 0 on failure and, without another try, after the file failed to open or
  // read.
  virtual int Draw(CDC* dc, const FRect& source, const FRect& destination);
  // "640x480x24"; JPEG data has no bit count: "640x480".
  virtual CString GetFormatText() const;
  // The block read from the file at the offset into a new block, locked once; null when there
  // is no file name or it fails (load state 2 or 3).
  virtual BYTE* LoadData();

  // The lower-cased file name after the last separator.
  CString GetName() const override;
  // Five trace lines; the detail comes back.
  CString Dump(const CString& detail) override;

 protected:
  // The locked block of JPEG data decoded into an image for this one drawing, near-white left
  // transparent; the result of the drawing.
  virtual int DrawJPEG(CDC* dc, const FRect& source, const FRect& destination);
  int DrawStretched(CDC* dc, const FRect& source, const FRect& destination, BYTE* block);
  void ClearPointers();
  void AttachPointers(BYTE* block);
  void SetLoadState(int state) { loadState_ = state; }
  // Whether the locked block's own header and size agree with the DIB; reported when not.
  BOOL IsBlockSound(const BYTE* block) const;

 private:
  LONG offset_ = -1;
  DWORD affinity_ = 0;
  BITMAPINFOHEADER header_{};
  FHeap* heap_ = nullptr;
  FHeapElement* element_ = nullptr;
  DWORD dataSize_ = 0;
  CString fileName_;
  const BYTE* colourTable_ = nullptr;
  BYTE* bits_ = nullptr;
  LONG alignedWidth_ = 0;
  int loadState_ = kLoadOk;
};

// "<" name, format, data size, load state ">"; «<null>» for none.
// The display name, the width and height as a pair, the load state.
CString StrDescribeDIBitmapFields(const FDIBitmap& dib);
CString StrDescribeDIBitmap(const FDIBitmap* dib);
