/*
 * Wraps an HIMAGELIST in an object and keeps a shared list of the objects that currently hold one.
 * Both Create forms add the object to that list and DeleteImageList takes it out, so
 * FromHandlePermanent can turn a raw handle, such as one from CListCtrl::GetImageList, back into
 * its object. Adding and drawing forward to the image list functions.
 */
#include "platform/mfc/image_list.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_object_classes.h"
#include "platform/win/dialog.h"

namespace {

// The image list objects alive (user-interface thread only).
std::vector<CImageList*>& ImageListObjects() {
  static std::vector<CImageList*> objects;
  return objects;
}

}  // namespace

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  // A second Create replaces the list: the old handle is destroyed first, which also keeps the
  // object from being registered twice.
  DeleteImageList();
  m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
  if (m_hImageList) ImageListObjects().push_back(this);
  return m_hImageList != nullptr;
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
  DeleteImageList();
  m_hImageList = ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(static_cast<int>(bitmapId)), cx, grow, mask);
  if (m_hImageList) ImageListObjects().push_back(this);
  return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  // Unregistered before the handle is destroyed, so a lookup cannot match a list that is gone.
  std::erase(ImageListObjects(), this);
  const BOOL done = ImageList_Destroy(m_hImageList);
  m_hImageList = nullptr;
  return done;
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask) {
  return ImageList_Add(m_hImageList, bitmap ? static_cast<HBITMAP>(*bitmap) : nullptr,
                       mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
  return ImageList_AddMasked(m_hImageList, bitmap ? static_cast<HBITMAP>(*bitmap) : nullptr, mask);
}

int CImageList::GetImageCount() const { return m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0; }

BOOL CImageList::Draw(CDC* dc, int image, POINT point, UINT style) {
  return m_hImageList && dc && ImageList_Draw(m_hImageList, image, dc->GetSafeHdc(), point.x, point.y, style);
}

CImageList* CImageList::FromHandlePermanent(HIMAGELIST list) {
  if (!list) return nullptr;
  for (CImageList* object : ImageListObjects()) {
    if (object->m_hImageList == list) return object;
  }
  return nullptr;
}
