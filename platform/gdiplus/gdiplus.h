#pragma once
// The GDI+ flat calls the program uses, over Qt (QPainter on QImage). Every call returns a
// status; a null handle or out argument gives InvalidParameter. Integer coordinates lie on
// pixel centres. See docs/platform.md for where the calls differ from Windows.
#include "platform/gdi/bitmap_info.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdiplus/gdiplus_types.h"

// Start-up, allocation.
GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);
void* GdipAlloc(std::size_t size);

namespace platform {
// Tests make the next starts fail (GenericError, no token) to see the program go on without it,
// and count the shutdowns.
void SetGdiplusStartupFails(bool fails);
int GdiplusShutdownCount();
// Tests make every setting of a world transform fail (OutOfMemory, the transform kept) to see
// a drawing give up its part and go on.
void SetGdiplusTransformFails(bool fails);
}  // namespace platform

void GdipFree(void* block);

// Pens.
GpStatus GdipCreatePen1(ARGB colour, REAL width, GpUnit unit, GpPen** pen);
GpStatus GdipClonePen(GpPen* pen, GpPen** clone);
GpStatus GdipDeletePen(GpPen* pen);
GpStatus GdipSetPenWidth(GpPen* pen, REAL width);
GpStatus GdipGetPenWidth(GpPen* pen, REAL* width);
GpStatus GdipSetPenColor(GpPen* pen, ARGB colour);
GpStatus GdipGetPenColor(GpPen* pen, ARGB* colour);
GpStatus GdipGetPenFillType(GpPen* pen, GpPenType* type);
GpStatus GdipSetPenLineJoin(GpPen* pen, GpLineJoin join);
GpStatus GdipGetPenLineJoin(GpPen* pen, GpLineJoin* join);
GpStatus GdipSetPenStartCap(GpPen* pen, GpLineCap cap);
GpStatus GdipSetPenEndCap(GpPen* pen, GpLineCap cap);
GpStatus GdipGetPenStartCap(GpPen* pen, GpLineCap* cap);
GpStatus GdipGetPenEndCap(GpPen* pen, GpLineCap* cap);
GpStatus GdipSetPenLineCap197819(GpPen* pen, GpLineCap start, GpLineCap end, GpDashCap dash);
GpStatus GdipSetPenDashStyle(GpPen* pen, GpDashStyle style);
GpStatus GdipGetPenDashStyle(GpPen* pen, GpDashStyle* style);
GpStatus GdipSetPenMode(GpPen* pen, GpPenAlignment alignment);
GpStatus GdipGetPenMode(GpPen* pen, GpPenAlignment* alignment);
GpStatus GdipSetPenCompoundArray(GpPen* pen, const REAL* positions, INT count);
GpStatus GdipGetPenCompoundCount(GpPen* pen, INT* count);
GpStatus GdipSetPenCustomStartCap(GpPen* pen, GpCustomLineCap* cap);
GpStatus GdipSetPenCustomEndCap(GpPen* pen, GpCustomLineCap* cap);

// Brushes.
GpStatus GdipCreateSolidFill(ARGB colour, GpSolidFill** brush);
GpStatus GdipGetSolidFillColor(GpSolidFill* brush, ARGB* colour);
GpStatus GdipSetSolidFillColor(GpSolidFill* brush, ARGB colour);
GpStatus GdipCloneBrush(GpBrush* brush, GpBrush** clone);
GpStatus GdipDeleteBrush(GpBrush* brush);

// Paths.
GpStatus GdipCreatePath(GpFillMode mode, GpPath** path);
GpStatus GdipDeletePath(GpPath* path);
GpStatus GdipStartPathFigure(GpPath* path);
GpStatus GdipClosePathFigure(GpPath* path);
GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2);
GpStatus GdipAddPathLine2(GpPath* path, const GpPointF* points, INT count);
GpStatus GdipAddPathLine2I(GpPath* path, const GpPoint* points, INT count);
// Arcs: degrees, clockwise on the screen from the positive x axis.
GpStatus GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep);
GpStatus GdipAddPathArcI(GpPath* path, INT x, INT y, INT width, INT height, REAL start, REAL sweep);
GpStatus GdipAddPathRectangleI(GpPath* path, INT x, INT y, INT width, INT height);
GpStatus GdipAddPathEllipseI(GpPath* path, INT x, INT y, INT width, INT height);
GpStatus GdipAddPathPolygonI(GpPath* path, const GpPoint* points, INT count);
GpStatus GdipGetPointCount(GpPath* path, INT* count);
GpStatus GdipGetPathWorldBounds(GpPath* path, GpRectF* bounds, const GpMatrix* matrix, const GpPen* pen);
GpStatus GdipIsVisiblePathPointI(GpPath* path, INT x, INT y, GpGraphics* graphics, BOOL* result);

// Regions.
GpStatus GdipCreateRegionPath(GpPath* path, GpRegion** region);
GpStatus GdipDeleteRegion(GpRegion* region);

// Matrices.
GpStatus GdipCreateMatrix(GpMatrix** matrix);
GpStatus GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** matrix);
GpStatus GdipCloneMatrix(GpMatrix* matrix, GpMatrix** clone);
GpStatus GdipDeleteMatrix(GpMatrix* matrix);
GpStatus GdipTranslateMatrix(GpMatrix* matrix, REAL dx, REAL dy, GpMatrixOrder order);
GpStatus GdipRotateMatrix(GpMatrix* matrix, REAL degrees, GpMatrixOrder order);
GpStatus GdipScaleMatrix(GpMatrix* matrix, REAL sx, REAL sy, GpMatrixOrder order);
GpStatus GdipShearMatrix(GpMatrix* matrix, REAL shx, REAL shy, GpMatrixOrder order);
GpStatus GdipRotateMatrixAt(GpMatrix* matrix, REAL degrees, REAL cx, REAL cy, GpMatrixOrder order);
GpStatus GdipGetMatrixElements(const GpMatrix* matrix, REAL* elements);
GpStatus GdipTransformMatrixPoints(GpMatrix* matrix, GpPointF* points, INT count);

// Custom line caps: a fill path in units of the pen's width, +y pointing out of the line.
GpStatus GdipCreateCustomLineCap(GpPath* fillPath, GpPath* strokePath, GpLineCap baseCap, REAL baseInset,
                                 GpCustomLineCap** cap);
GpStatus GdipDeleteCustomLineCap(GpCustomLineCap* cap);
GpStatus GdipGetCustomLineCapBaseInset(GpCustomLineCap* cap, REAL* inset);

// Graphics: on a device context of platform/gdi (its image, clip and origin at creation) or on
// an image.
GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics);
GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, GpSmoothingMode mode);
GpStatus GdipGetSmoothingMode(GpGraphics* graphics, GpSmoothingMode* mode);
GpStatus GdipSetInterpolationMode(GpGraphics* graphics, GpInterpolationMode mode);
GpStatus GdipGetInterpolationMode(GpGraphics* graphics, GpInterpolationMode* mode);
GpStatus GdipSetPageUnit(GpGraphics* graphics, GpUnit unit);
GpStatus GdipGetPageUnit(GpGraphics* graphics, GpUnit* unit);
GpStatus GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
GpStatus GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
GpStatus GdipResetWorldTransform(GpGraphics* graphics);
GpStatus GdipSetClipRegion(GpGraphics* graphics, GpRegion* region, GpCombineMode mode);
GpStatus GdipSetClipRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, GpCombineMode mode);
GpStatus GdipResetClip(GpGraphics* graphics);
GpStatus GdipGetVisibleClipBoundsI(GpGraphics* graphics, GpRect* bounds);
GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB colour);

// Drawing.
GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2);
GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
GpStatus GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
GpStatus GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count, GpFillMode mode);
GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus GdipDrawArcI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height, REAL start, REAL sweep);
GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);
GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);
// A cardinal spline through points offset .. offset + segments; tension 0 gives straight lines.
GpStatus GdipDrawCurve3I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count, INT offset,
                         INT segments, REAL tension);

namespace platform {
// Not GDI+: GdipDrawLinesI (GdipDrawCurve3I) on first and then on second, with the pixels of the
// two calls and the first failure of them. Graphics on one surface a whole number of rows apart
// (a shadow drawn twice) share the band's gathering and its pass over the pixels.
GpStatus DrawLinesOnBoth(GpGraphics* first, GpGraphics* second, GpPen* pen, const GpPoint* points, INT count);
GpStatus DrawCurveOnBoth(GpGraphics* first, GpGraphics* second, GpPen* pen, const GpPoint* points, INT count,
                         INT offset, INT segments, REAL tension);
// Not GDI+: GdipDrawPath times over, with the pixels and the first failure of as many calls
// (a one-pixel line is drawn twice, once looks faint): the pen's outline of the path is looked
// up once, and each covered pixel laid again while at hand.
GpStatus DrawPathTimes(GpGraphics* graphics, GpPen* pen, GpPath* path, int times);
// Not GDI+: GdipFillPath with its pixels, the path's coverage kept by the thread as a stroke's
// outline is: a small figure filled again at every redraw (a label's box) is only laid again.
GpStatus FillPathKept(GpGraphics* graphics, GpBrush* brush, GpPath* path);
}  // namespace platform

// Images and bitmaps.
GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap);
GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP bitmap, void* palette, GpBitmap** result);
GpStatus GdipCreateBitmapFromGdiDib(const BITMAPINFOHEADER* info, void* bits, GpBitmap** bitmap);
GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap);
GpStatus GdipCloneImage(GpImage* image, GpImage** clone);
GpStatus GdipDisposeImage(GpImage* image);
GpStatus GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus GdipGetImageHeight(GpImage* image, UINT* height);
GpStatus GdipGetImageBounds(GpImage* image, GpRectF* bounds, GpUnit* unit);
GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format);
GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* colour);
GpStatus GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB colour);
GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format, BitmapData* data);
GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* data);
GpStatus GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y);
GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height);
GpStatus GdipDrawImagePointRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT srcx, INT srcy,
                                 INT srcwidth, INT srcheight, GpUnit unit);
GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT dstx, INT dsty, INT dstwidth,
                                INT dstheight, INT srcx, INT srcy, INT srcwidth, INT srcheight, GpUnit unit,
                                const GpImageAttributes* attributes, void* callback, void* callbackData);

// Image attributes: applied to a copy of the drawn pixels (colour keys, then the remap table,
// then the colour matrix).
GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes);
GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes);
GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* attributes, GpColorAdjustType type, BOOL enable,
                                           const ColorMatrix* matrix, const ColorMatrix* grey,
                                           GpColorMatrixFlags flags);
GpStatus GdipSetImageAttributesColorKeys(GpImageAttributes* attributes, GpColorAdjustType type, BOOL enable,
                                         ARGB low, ARGB high);
GpStatus GdipSetImageAttributesRemapTable(GpImageAttributes* attributes, GpColorAdjustType type, BOOL enable,
                                          UINT count, const ColorMap* map);

// Encoders: BMP ("image/bmp") and JPEG ("image/jpeg"). BMP writes a bottom-up file: 32 bits
// per pixel (alpha kept) for colour images, 1 bit for 1-bit ones. JPEG writes a baseline
// stream at the encoder's default quality, 75, whatever the parameters say, so that the same
// pixels always give the same bytes with one library.
GpStatus GdipGetImageEncodersSize(UINT* count, UINT* size);
GpStatus GdipGetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders);
GpStatus GdipSaveImageToFile(GpImage* image, const WCHAR* path, const CLSID* encoder,
                             const EncoderParameters* parameters);
// Appended at the stream's position.
GpStatus GdipSaveImageToStream(GpImage* image, IStream* stream, const CLSID* encoder,
                               const EncoderParameters* parameters);
