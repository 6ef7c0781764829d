#pragma once
// Image lists: a strip of equally wide images cut from a bitmap resource, with a mask colour
// whose pixels stay transparent when an image is drawn. Handles must come from
// ImageList_LoadBitmap; any other handle is a programming error and asserts.
#include "platform/gdi/gdi_types.h"
#include "platform/win/window_types.h"

struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;

// The bitmap resource (MAKEINTRESOURCE) cut into images cx wide, as tall as the bitmap; grow
// is the room added when the list fills. Null when there is no such bitmap or cx < 1.
HIMAGELIST ImageList_LoadBitmap(HINSTANCE instance, LPCSTR bitmap, int cx, int grow, COLORREF mask);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Draws image index with its top-left corner at (x, y); the mask colour's pixels are left as
// they are. FALSE for an index outside the list.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
