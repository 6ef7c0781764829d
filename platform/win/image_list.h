#pragma once
// Image lists: images of one size, by index, that tree views (and other common controls) draw
// beside their items. Images come from bitmaps cut into pieces of the list's width; a mask
// colour makes pixels of that colour see-through.
#include "platform/core/types.h"
#include "platform/gdi/gdi_types.h"

class QImage;

struct IMAGELIST__;
using HIMAGELIST = IMAGELIST__*;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

// Null for a size below 1.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Adds the bitmap's pieces (its width over the list's, at least one); the index of the first,
// -1 for a bad list or bitmap. The mask bitmap is not used.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The same, pixels of the colour being see-through.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);

namespace platform {

// The image at the index; null for a bad list or index.
QImage ImageOfImageList(HIMAGELIST list, int index);

}  // namespace platform
