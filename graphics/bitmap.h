#pragma once
// FBitmap: a device-dependent bitmap (the GDI handle of its CBitmap base,
// owned) with the header read from it, the pixel rectangle it stands for, and
// what transparent drawing and colour replacement need: the masks made for the
// key colour mid grey and a list of colour replacements drawn over it.
// FWindowBitmap is the kind behind a map window; FWindowBits a snapshot of a
// bitmap's bits.
#include <memory>

#include "foundation/item.h"
#include "foundation/list_cursor.h"
#include "foundation/pointer_list.h"
#include "foundation/rect.h"
#include "foundation/virtual_block.h"
#include "platform/gdi/gdi_object_classes.h"

class CDC;
class CWnd;
class FColourList;
class FColourReplace;
class FANDMaskDC;
class FXORMaskDC;

class FWindowBits : public FVirtual {
 public:
  FWindowBits() = default;
  // The other's block and rectangle; 0 (rectangle kept) when the block could
  // not be copied.
  int CopyFrom(const FWindowBits &other);

  FRect rect;  // where the bits were taken from; undefined until then
  DWORD state = 0;
};

class FBitmap : public CBitmap {
 public:
  static constexpr COLORREF kKeyColour = RGB(128, 128, 128);

  explicit FBitmap(int resourceId = 0);
  ~FBitmap() override;

  virtual CString GetDisplayName() const { return identity_.GetDisplayName(); }
  FItem &GetIdentity() { return identity_; }
  const FItem &GetIdentity() const { return identity_; }

  // Creation; each 1 or 0. The previous GDI bitmap is deleted first.
  int LoadResource(int id);
  // A bitmap compatible with the DC of the rectangle's size; an undefined
  // rectangle gives 0 without a report. "Not enough memory" is told to the user
  // as E0210.
  int Create(CDC *dc, const FRect &rect);
  // Create, then the area of the DC under the rectangle copied in.
  int Capture(CDC *dc, const FRect &rect);
  int SetHeader();
  void Reset();

  const BITMAP &GetHeader() const { return header_; }
  int GetResourceId() const { return resourceId_; }
  DWORD GetCreationError() const { return creationError_; }
  const FRect &GetRectangle() const { return rectangle_; }
  void SetRectangle(const FRect &rect) { rectangle_ = rect; }
  COLORREF GetKeyColour() const { return keyColour_; }
  FPoint GetSize() const { return FPoint(header_.bmWidth, header_.bmHeight); }
  DWORD GetByteSize() const { return static_cast<DWORD>(header_.bmWidthBytes) * static_cast<DWORD>(header_.bmHeight); }
  FRect GetRect() const { return FRect(0, 0, header_.bmWidth, header_.bmHeight); }
  // A handle, and a rectangle within the coordinate limits.
  BOOL IsUsable() const;
  static BOOL IsNull(const FBitmap *bitmap) { return !bitmap || !bitmap->m_hObject; }

  // Snapshots of the bits.
  int AssignBits(FWindowBits *snapshot);
  int CopyFromBits(const FWindowBits *snapshot);
  int CopyFromBitmap(const FBitmap *source);

  // Drawing onto a DC.
  int Restore(CDC *dc, const FPoint &point, const FRect &source);
  int PaintArea(CDC *dc, const FRect &area);
  int DrawRect(CDC *dc, const FRect &destination, const FRect &source, COLORREF from, COLORREF to, BOOL remove);
  int Draw(CDC *dc, const FRect &destination, COLORREF from, COLORREF to);
  int DrawAt(CDC *dc, const FPoint &point, COLORREF from, COLORREF to);
  int DrawAndRelease(CDC *dc, COLORREF from, COLORREF to);
  // The key-colour pixels leave the DC as it was.
  int DrawTransparentRect(CDC *dc, const FRect &destination, const FRect &source, COLORREF from, COLORREF to);
  int DrawTransparent(CDC *dc, const FRect &destination, COLORREF from, COLORREF to);
  void MakeMasks(CDC *dc);
  void DeleteMasks();
  void PrepareTransparency(CDC *dc, FColourList *colours);
  // The masks with exactly these colour substitutions (pairs of from, to; the list is left as
  // it is), made afresh; drawing through them with DrawMasked keeps them until ReleaseMasks.
  void PrepareMasks(CDC *dc, const FColourList &colours);
  BOOL HasMasks() const { return xorMask_ && andMask_; }
  int DrawMasked(CDC *dc, const FRect &destination, const FRect &source) {
    return DrawTransparentRect(dc, destination, source, 0, 0);
  }
  void ReleaseMasks();

  // Colour replacements: pairs of (from, to) colours drawn over the bitmap
  // after it.
  void AddColourReplacements(CDC *dc, FColourList *colours);
  void DrawColourReplacements(CDC *dc, const FRect &destination, const FRect &source, COLORREF from, COLORREF to);
  void ClearOverlays() { replacements_.RemoveAll(); }
  int GetReplacementCount() const { return static_cast<int>(replacements_.GetCount()); }
  FObjectList *GetReplacements() { return &replacements_; }

  // StrDescribeBitmapFields of this bitmap (graphics_describers.h).
  CString Describe() const;

 protected:
  void ReportSystem(const char *site, const CString &detail) const;

 private:
  BITMAP header_{};
  int resourceId_ = 0;
  DWORD creationError_ = 0;
  FRect rectangle_{0, 0, 0, 0};
  FObjectList replacements_;
  COLORREF keyColour_ = kKeyColour;
  std::unique_ptr<FXORMaskDC> xorMask_;
  std::unique_ptr<FANDMaskDC> andMask_;
  FItem identity_;
};

class FWindowBitmap : public FBitmap {
 public:
  FWindowBitmap() = default;
  // A bitmap of the rectangle's size compatible with the display.
  int CreateForDisplay(const FRect &rect);
  // A bitmap right × bottom of the rectangle (the window's client rectangle
  // when it is not within the limits), compatible with the window's client DC.
  int CreateForWindow(CWnd *window, const FRect &rect);
};

// Walks a bitmap's colour replacements in order (Next, then GetCurrent).
class FColourReplaceCursor : public FListCursor {
 public:
  explicit FColourReplaceCursor(FBitmap *bitmap) : FListCursor(bitmap ? bitmap->GetReplacements() : nullptr) {}
  FColourReplace *GetCurrent() const;
};

// One colour replaced by another wherever the bitmap it was made for has it.
class FColourReplace : public FObject {
 public:
  FColourReplace(CDC *dc, FBitmap *bitmap, COLORREF from, COLORREF to);
  int Draw(CDC *dc, const FRect &destination, const FRect &source);

 private:
  LONG width_ = 0;
  LONG height_ = 0;
  FBitmap mask_;    // 0 where the bitmap has the replaced colour, 1 elsewhere
  FBitmap colour_;  // the new colour there, black elsewhere
};
