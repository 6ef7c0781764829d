#pragma once
// Values, records and handle kinds of the platform's GDI+ calls (platform/gdiplus/gdiplus.h).
// Handles are pointers to the layer's own objects; a null handle is refused with
// InvalidParameter by every call.
#include <cstddef>
#include <cstdint>

#include "platform/core/types.h"

using REAL = float;
using ARGB = DWORD;
using PixelFormat = INT;
using WCHAR = wchar_t;

enum GpStatus {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  FileNotFound = 10,
  UnknownImageFormat = 13,
};

enum GpUnit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2 };

enum GpLineCap {
  LineCapFlat = 0,
  LineCapSquare = 1,
  LineCapRound = 2,
  LineCapTriangle = 3,
  LineCapRoundAnchor = 0x12,  // a disc twice the pen's width across on the end point
  LineCapCustom = 0xFF,
};
enum GpDashCap { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };
enum GpLineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };
enum GpDashStyle {
  DashStyleSolid = 0,
  DashStyleDash = 1,
  DashStyleDot = 2,
  DashStyleDashDot = 3,
  DashStyleDashDotDot = 4,
};
enum GpPenAlignment { PenAlignmentCenter = 0, PenAlignmentInset = 1 };
enum GpPenType { PenTypeSolidColor = 0 };
enum GpFillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum GpSmoothingMode {
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4,
};
enum GpInterpolationMode {
  InterpolationModeDefault = 0,
  InterpolationModeLowQuality = 1,
  InterpolationModeHighQuality = 2,
  InterpolationModeBilinear = 3,
  InterpolationModeBicubic = 4,
  InterpolationModeNearestNeighbor = 5,
  InterpolationModeHighQualityBilinear = 6,
  InterpolationModeHighQualityBicubic = 7,
};
enum GpMatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
enum GpCombineMode { CombineModeReplace = 0, CombineModeIntersect = 1 };
enum GpColorAdjustType { ColorAdjustTypeDefault = 0, ColorAdjustTypeBitmap = 1 };
enum GpColorMatrixFlags { ColorMatrixFlagsDefault = 0 };
enum GpImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2 };

// Pixel formats: bits per pixel in bits 8 to 15, the rest tells the layout apart.
constexpr PixelFormat PixelFormat1bppIndexed = 0x00030101;
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;
constexpr UINT BitsOfPixelFormat(PixelFormat format) { return (static_cast<UINT>(format) >> 8) & 0xFF; }

struct GpPoint {
  INT X;
  INT Y;
};
struct GpPointF {
  REAL X;
  REAL Y;
};
struct GpRect {
  INT X;
  INT Y;
  INT Width;
  INT Height;
};
struct GpRectF {
  REAL X;
  REAL Y;
  REAL Width;
  REAL Height;
};

// The lock record: width, height, stride (negative for bottom-up rows), format, first scan
// line, reserved.
struct BitmapData {
  UINT Width;
  UINT Height;
  INT Stride;
  ::PixelFormat PixelFormat;
  void* Scan0;
  UINT_PTR Reserved;
};

// 5 by 5, rows in order: GDI+ multiplies the row vector (red, green, blue, alpha, 1) of each
// pixel, channels as fractions 0..1.
struct ColorMatrix {
  REAL m[5][5];
};

struct ColorMap {
  ARGB oldColor;
  ARGB newColor;
};

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
using CLSID = GUID;
inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i) {
    if (a.Data4[i] != b.Data4[i]) return false;
  }
  return true;
}

// The layer's own identifiers: nothing outside the process sees them.
inline constexpr GUID ImageFormatBMP = {0x534B5601, 0x0001, 0x0001, {'S', 'K', 'V', 'F', 'B', 'M', 'P', 0}};
inline constexpr GUID ImageFormatJPEG = {0x534B5601, 0x0001, 0x0002, {'S', 'K', 'V', 'F', 'J', 'P', 'G', 0}};
inline constexpr CLSID BmpEncoderClassId = {0x534B5602, 0x0002, 0x0001, {'S', 'K', 'V', 'E', 'B', 'M', 'P', 0}};
inline constexpr CLSID JpegEncoderClassId = {0x534B5602, 0x0002, 0x0002, {'S', 'K', 'V', 'E', 'J', 'P', 'G', 0}};

// One encoder's description. The class id and the format id come first; the texts point into
// the same buffer, after the records.
struct ImageCodecInfo {
  CLSID Clsid;
  GUID FormatID;
  const WCHAR* CodecName;
  const WCHAR* FormatDescription;
  const WCHAR* FilenameExtension;
  const WCHAR* MimeType;
  DWORD Flags;
  DWORD Version;
};

struct EncoderParameters;

struct GdiplusStartupInput {
  UINT GdiplusVersion = 1;
};
struct GdiplusStartupOutput {
  void* reserved = nullptr;
};

class GpGraphics;
class GpPen;
class GpBrush;
using GpSolidFill = GpBrush;
class GpImage;
using GpBitmap = GpImage;
class GpPath;
class GpMatrix;
class GpRegion;
class GpImageAttributes;
class GpCustomLineCap;
class IStream;
