#pragma once
// The program's device contexts: scoped objects whose constructor selects what
// the drawing needs (the application palette into every colour DC, a bitmap
// into a memory DC, a clip rectangle) and whose destructor puts it back in
// reverse order before the DC goes. A DC whose creation failed is still made,
// without a handle: drawing through it does nothing.
#include "foundation/rect.h"
#include "platform/gdi/cdc.h"
#include "platform/mfc/client_dc.h"

class CWnd;
class FBitmap;

class FClientDC : public CClientDC {
 public:
  explicit FClientDC(CWnd *window);
  ~FClientDC() override;

 private:
  CPalette *savedPalette_ = nullptr;
};

// A DC of the whole display, for making bitmaps compatible with it.
class FDisplayDC : public CDC {
 public:
  FDisplayDC();
  ~FDisplayDC() override;

 private:
  CPalette *savedPalette_ = nullptr;
};

class FMemoryDC : public CDC {
 public:
  // Compatible with the screen.
  FMemoryDC();
  explicit FMemoryDC(CDC *dc);
  // Compatible with the window's client DC.
  explicit FMemoryDC(CWnd *window);
  ~FMemoryDC() override;

 private:
  void SelectApplicationPalette();
  CPalette *savedPalette_ = nullptr;
};

// A memory DC with a bitmap selected and, for a rectangle within the coordinate
// limits, clipped to it.
class FBitmapDC : public FMemoryDC {
 public:
  FBitmapDC(CBitmap *bitmap, const FRect &rect);
  FBitmapDC(CDC *dc, CBitmap *bitmap, const FRect &rect);
  FBitmapDC(CWnd *window, CBitmap *bitmap, const FRect &rect);
  ~FBitmapDC() override;

  CBitmap *GetBitmap() const { return bitmap_; }
  // The object the bitmap replaced: what the destructor selects back.
  HGDIOBJ GetSavedObject() const { return savedObject_; }

 private:
  void SelectAndClip(CBitmap *bitmap, const FRect &rect);
  CBitmap *bitmap_ = nullptr;
  HGDIOBJ savedObject_ = nullptr;
  CRgn clipRegion_;
};

// The masks of transparent drawing, each a memory DC holding its own mask
// bitmap. The source DC holds the source bitmap; sizes are the bitmap's.
class FXORMaskDC : public FMemoryDC {
 public:
  // A colour copy of the bitmap.
  FXORMaskDC(CDC *source, const FBitmap *bitmap);
  ~FXORMaskDC() override;

 private:
  CBitmap mask_;
  HGDIOBJ savedObject_ = nullptr;
};

class FANDMaskDC : public FMemoryDC {
 public:
  // One bit a pixel: 1 where the bitmap has the key colour, 0 elsewhere.
  FANDMaskDC(CDC *source, const FBitmap *bitmap, COLORREF key);
  ~FANDMaskDC() override;

 private:
  CBitmap mask_;
  HGDIOBJ savedObject_ = nullptr;
};

class FInvANDMaskDC : public FMemoryDC {
 public:
  // The inverse of the AND mask.
  FInvANDMaskDC(FANDMaskDC *andMask, const FBitmap *bitmap);
  ~FInvANDMaskDC() override;

 private:
  CBitmap mask_;
  HGDIOBJ savedObject_ = nullptr;
};

// False without a rectangle, else whether any of it is visible on the DC.
BOOL DCRectVisible(CDC *dc, const RECT *rect);
