#pragma once
// Image lists: images of one size, by index, that list and tree views draw beside their items.
// Images come from bitmaps cut into pieces of the list's width; a mask colour makes pixels of
// that colour see-through. Null stands for no list (no images, no size); a handle the lists did
// not make (or one already destroyed) is a programming error and asserts; handles are never
// reused.
#include "platform/core/types.h"
#include "platform/gdi/gdi_types.h"
#include "platform/win/window_types.h"

class QImage;

struct IMAGELIST__;
using HIMAGELIST = IMAGELIST__*;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;

// Null for a size below 1.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
// The bitmap resource (MAKEINTRESOURCE) cut into images cx wide, as tall as the bitmap, the
// mask colour see-through. Null when there is no such bitmap or cx < 1.
HIMAGELIST ImageList_LoadBitmap(HINSTANCE instance, LPCSTR bitmap, int cx, int grow, COLORREF mask);
// FALSE for null.
BOOL ImageList_Destroy(HIMAGELIST list);
// Adds the bitmap's pieces (its width over the list's, at least one); the index of the first,
// -1 for a bad bitmap. The mask bitmap is not used.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The same, pixels of the colour being see-through.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Draws image index with its top-left corner at (x, y), leaving see-through pixels as they are.
// FALSE for an index outside the list.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);

namespace platform {

// The image at the index; null for an index outside the list.
QImage ImageOfImageList(HIMAGELIST list, int index);

}  // namespace platform
