#pragma once
// CImageList: the framework's image list object, owning its HIMAGELIST.
#include "platform/core/object.h"
#include "platform/win/image_list.h"

class CBitmap;
class CDC;

// The list is destroyed with the object (or by DeleteImageList).
class CImageList : public CObject {
 public:
  CImageList() = default;
  ~CImageList() override;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // The bitmap resource cut into pieces cx wide, the mask colour see-through; FALSE when it is
  // missing.
  BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
  BOOL DeleteImageList();
  int Add(CBitmap* bitmap, CBitmap* mask);
  int Add(CBitmap* bitmap, COLORREF mask);
  int GetImageCount() const;
  BOOL Draw(CDC* dc, int image, POINT point, UINT style);
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }
  // The object that holds the list, or null.
  static CImageList* FromHandlePermanent(HIMAGELIST list);

  HIMAGELIST m_hImageList = nullptr;
};
