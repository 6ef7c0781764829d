#include "platform/win/image_list.h"

#include <QImage>
#include <cassert>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>

#include "platform/gdi/bitmap_resources.h"
#include "platform/gdi/gdi.h"
#include "platform/win/control_base.h"
#include "platform/win/dialog.h"

struct _IMAGELIST {
  QImage strip;
  int cx = 0;
  COLORREF mask = 0;
};

namespace {

std::mutex& ListsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::set<HIMAGELIST>& Lists() {
  static std::set<HIMAGELIST> lists;
  return lists;
}

HIMAGELIST Checked(HIMAGELIST list) {
  std::lock_guard<std::mutex> lock(ListsMutex());
  assert(list && Lists().count(list) && "not an image list");
  return list;
}

COLORREF ColourOf(QRgb pixel) { return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

}  // namespace

HIMAGELIST ImageList_LoadBitmap(HINSTANCE, LPCSTR bitmap, int cx, int /*grow*/, COLORREF mask) {
  if (!IS_INTRESOURCE(bitmap) || cx < 1) return nullptr;
  HBITMAP loaded = platform::gdi::LoadBitmapResource(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(bitmap)));
  if (!loaded) return nullptr;
  auto list = std::make_unique<_IMAGELIST>();
  list->strip = platform::QtImageOfBitmap(loaded).convertToFormat(QImage::Format_RGB32);
  DeleteObject(loaded);
  list->cx = cx;
  list->mask = mask;
  std::lock_guard<std::mutex> lock(ListsMutex());
  return *Lists().insert(list.release()).first;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  if (!list) return FALSE;
  std::lock_guard<std::mutex> lock(ListsMutex());
  assert(Lists().count(list) && "not an image list");
  Lists().erase(list);
  delete list;
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
  const _IMAGELIST* l = Checked(list);
  return l->strip.width() / l->cx;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  const _IMAGELIST* l = Checked(list);
  if (cx) *cx = l->cx;
  if (cy) *cy = l->strip.height();
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT /*style*/) {
  const _IMAGELIST* l = Checked(list);
  if (index < 0 || index >= ImageList_GetImageCount(list)) return FALSE;
  for (int row = 0; row < l->strip.height(); ++row) {
    for (int column = 0; column < l->cx; ++column) {
      COLORREF colour = ColourOf(l->strip.pixel(index * l->cx + column, row));
      if (colour != l->mask) SetPixelV(dc, x + column, y + row, colour);
    }
  }
  return TRUE;
}
