#include "platform/win/image_list.h"

#include <QImage>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/win/control_base.h"

namespace {

struct ImageList {
  int cx = 0;
  int cy = 0;
  std::vector<QImage> images;
};

// Handles are never reused, so a destroyed list's handle finds nothing.
struct ImageLists {
  std::unordered_map<HIMAGELIST, std::unique_ptr<ImageList>> byHandle;
  std::uintptr_t next = 1;
};

ImageLists& AllImageLists() {
  static ImageLists lists;
  return lists;
}

ImageList* FindImageList(HIMAGELIST list) {
  auto& all = AllImageLists().byHandle;
  auto it = all.find(list);
  return it == all.end() ? nullptr : it->second.get();
}

int AddPieces(HIMAGELIST handle, HBITMAP bitmap, const COLORREF* mask) {
  ImageList* list = FindImageList(handle);
  QImage source = platform::QtImageOfBitmap(bitmap);
  if (!list || source.isNull()) return -1;
  source = source.convertToFormat(QImage::Format_ARGB32);
  if (mask) {
    const QRgb key = qRgb(GetRValue(*mask), GetGValue(*mask), GetBValue(*mask));
    for (int y = 0; y < source.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(source.scanLine(y));
      for (int x = 0; x < source.width(); ++x) {
        if ((row[x] & 0xFFFFFF) == (key & 0xFFFFFF)) row[x] = 0;
      }
    }
  }
  const int first = static_cast<int>(list->images.size());
  const int count = std::max(1, source.width() / list->cx);
  for (int i = 0; i < count; ++i) {
    QImage piece(list->cx, list->cy, QImage::Format_ARGB32);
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
  auto handle = reinterpret_cast<HIMAGELIST>(all.next++);
  auto list = std::make_unique<ImageList>();
  list->cx = cx;
  list->cy = cy;
  all.byHandle.emplace(handle, std::move(list));
  return handle;
}

BOOL ImageList_Destroy(HIMAGELIST list) { return AllImageLists().byHandle.erase(list) ? TRUE : FALSE; }

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP) { return AddPieces(list, image, nullptr); }

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask) { return AddPieces(list, image, &mask); }

int ImageList_GetImageCount(HIMAGELIST handle) {
  ImageList* list = FindImageList(handle);
  return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
  ImageList* list = FindImageList(handle);
  if (!list || !cx || !cy) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

namespace platform {

QImage ImageOfImageList(HIMAGELIST handle, int index) {
  ImageList* list = FindImageList(handle);
  if (!list || index < 0 || index >= static_cast<int>(list->images.size())) return QImage();
  return list->images[static_cast<std::size_t>(index)];
}

}  // namespace platform
