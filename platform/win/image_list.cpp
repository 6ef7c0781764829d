/*
 * Keeps image lists in one table behind number handles and cuts bitmaps into the equal-sized
 * images they hold. Creating a list enters it in the table, both ways of adding go through
 * AddPieces, and the readers look the handle up through Checked. Drawing copies pixels from the
 * stored Qt images to the device context, so a source bitmap is not needed once its pieces are
 * added.
 */
#include "platform/win/image_list.h"

#include <QImage>

#include <cassert>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/gdi/bitmap_resources.h"
#include "platform/gdi/gdi.h"
#include "platform/win/control_base.h"
#include "platform/win/dialog.h"

namespace {

// cx and cy are set once at creation and are at least 1, which AddPieces relies on when it divides
// by cx.
struct ImageList {
  int cx = 0;
  int cy = 0;
  std::vector<QImage> images;
};

struct ImageLists {
  std::mutex mutex;
  // Each list sits behind its own pointer, so its address stays the same when the table grows.
  std::unordered_map<HIMAGELIST, std::unique_ptr<ImageList>> byHandle;
  // Handles are counted numbers, not addresses, and must not be dereferenced. Counting starts at 1
  // so that no list gets the null handle.
  std::uintptr_t next = 1;
};

ImageLists& AllImageLists() {
  static ImageLists lists;
  return lists;
}

// Null for no list; a handle the lists never made asserts.
ImageList* Checked(HIMAGELIST handle) {
  if (!handle) return nullptr;
  ImageLists& all = AllImageLists();
  // The lock covers the lookup alone; the pointer handed back is good until the list is destroyed.
  std::lock_guard<std::mutex> lock(all.mutex);
  auto it = all.byHandle.find(handle);
  assert(it != all.byHandle.end() && "not an image list");
  return it == all.byHandle.end() ? nullptr : it->second.get();
}

int AddPieces(HIMAGELIST handle, HBITMAP bitmap, const COLORREF* mask) {
  ImageList* list = Checked(handle);
  QImage source = platform::QtImageOfBitmap(bitmap);
  if (!list || source.isNull()) return -1;
  // One 32-bit value per pixel is what lets the loop below read each row as QRgb.
  source = source.convertToFormat(QImage::Format_ARGB32);
  if (mask) {
    const QRgb key = qRgb(GetRValue(*mask), GetGValue(*mask), GetBValue(*mask));
    for (int y = 0; y < source.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(source.scanLine(y));
      for (int x = 0; x < source.width(); ++x) {
        // Alpha is left out of the comparison, so only the colour has to match. Writing 0 sets
        // alpha to 0 as well, which is what ImageList_Draw tests. This comes before the cutting
        // because the pieces copy these pixels.
        if ((row[x] & 0xFFFFFF) == (key & 0xFFFFFF)) row[x] = 0;
      }
    }
  }
  const int first = static_cast<int>(list->images.size());
  // Whole pieces only: with cx 16, a bitmap 50 wide gives 3 images and its last 2 columns are
  // dropped. One 10 wide still gives 1 image.
  const int count = std::max(1, source.width() / list->cx);
  for (int i = 0; i < count; ++i) {
    QImage piece(list->cx, list->cy, QImage::Format_ARGB32);
    // A piece the bitmap does not fill, in width or height, stays see-through there; rows below cy
    // are cut off.
    piece.fill(Qt::transparent);
    for (int y = 0; y < std::min(list->cy, source.height()); ++y) {
      for (int x = 0; x < list->cx && i * list->cx + x < source.width(); ++x)
        piece.setPixel(x, y, source.pixel(i * list->cx + x, y));
    }
    list->images.push_back(piece);
  }
  return first;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT, int, int) {
  if (cx < 1 || cy < 1) return nullptr;
  ImageLists& all = AllImageLists();
  std::lock_guard<std::mutex> lock(all.mutex);
  // The number goes up with each list and never back, so a destroyed list's handle does not come
  // to mean a newer one.
  auto handle = reinterpret_cast<HIMAGELIST>(all.next++);
  auto list = std::make_unique<ImageList>();
  list->cx = cx;
  list->cy = cy;
  all.byHandle.emplace(handle, std::move(list));
  return handle;
}

HIMAGELIST ImageList_LoadBitmap(HINSTANCE, LPCSTR bitmap, int cx, int grow, COLORREF mask) {
  // A real string pointer is refused; bitmaps are found by number only.
  if (!IS_INTRESOURCE(bitmap) || cx < 1) return nullptr;
  HBITMAP loaded = platform::gdi::LoadBitmapResource(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(bitmap)));
  if (!loaded) return nullptr;
  BITMAP info{};
  HIMAGELIST list = nullptr;
  if (::GetObject(loaded, sizeof info, &info) == sizeof info) {
    // The list's height is read from the bitmap. ImageList_Create takes the table's lock itself,
    // and std::mutex is not recursive, so the lock must not be held here.
    list = ImageList_Create(cx, info.bmHeight, ILC_COLOR24 | ILC_MASK, 0, grow);
    if (list) ImageList_AddMasked(list, loaded, mask);
  }
  ::DeleteObject(loaded);
  return list;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  if (!list) return FALSE;
  ImageLists& all = AllImageLists();
  std::lock_guard<std::mutex> lock(all.mutex);
  // Erasing the entry frees the list and its images. Where asserts are compiled out, an unknown
  // handle gives FALSE.
  const bool erased = all.byHandle.erase(list) != 0;
  assert(erased && "not an image list");
  return erased ? TRUE : FALSE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP) { return AddPieces(list, image, nullptr); }

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask) { return AddPieces(list, image, &mask); }

int ImageList_GetImageCount(HIMAGELIST handle) {
  const ImageList* list = Checked(handle);
  return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
  const ImageList* list = Checked(handle);
  if (!list) return FALSE;
  if (cx) *cx = list->cx;
  if (cy) *cy = list->cy;
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT /*style*/) {
  const QImage image = platform::ImageOfImageList(handle, index);
  if (image.isNull()) return FALSE;
  for (int row = 0; row < image.height(); ++row) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(row));
    for (int column = 0; column < image.width(); ++column) {
      // There is no blending: a pixel with any alpha above 0 is written in its full colour, and
      // only alpha 0 leaves the target alone.
      if (qAlpha(pixels[column]) != 0)
        SetPixelV(dc, x + column, y + row, RGB(qRed(pixels[column]), qGreen(pixels[column]), qBlue(pixels[column])));
    }
  }
  return TRUE;
}

namespace platform {

QImage ImageOfImageList(HIMAGELIST handle, int index) {
  const ImageList* list = Checked(handle);
  // The null image covers both a missing list and a bad index, and ImageList_Draw turns it into
  // FALSE.
  if (!list || index < 0 || index >= static_cast<int>(list->images.size())) return QImage();
  return list->images[static_cast<std::size_t>(index)];
}

}  // namespace platform
