#pragma once
// FBitmapObjList: a list that owns its bitmaps; emptying or destroying it deletes them, and
// their GDI bitmaps with them.
#include "foundation/void_list.h"

class CBitmap;

class FBitmapObjList : public FMFCList {
 public:
  FBitmapObjList() { SetOwnsElements(TRUE); }
  ~FBitmapObjList() override = default;

  // Takes the bitmap over.
  void AddBitmap(CBitmap* bitmap);
  CBitmap* GetBitmapAt(POSITION position) const;
};
