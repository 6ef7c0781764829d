#pragma once
// FImage: the program's picture object, an item that owns one GDI+ bitmap and draws it onto
// device contexts or into other images: whole, in part, turned, greyed, with near-white keyed
// out. It is made of a size, decoded from encoded (JPEG) data or copied from a bitmap, and the
// base of every GDI+ image kind. Operations needing GDI+ do nothing while it is not started;
// an image whose creation failed stays usable and empty (draws return 0, sizes are 0).
#include <cstddef>

#include "foundation/item.h"
#include "platform/sys/global_memory.h"

class CDC;
class FAlphaImage;
class FAngle;
class FPoint;
class FRect;
class GBitmap;

class FImage : public FItem {
 public:
  // Named "unknown", no bitmap.
  FImage();
  // MakeBitmap of the four values; "Img:Cstr3:E001" when no bitmap came of it.
  FImage(int width, int height, COLORREF fill, BYTE opacity);
  // Decodes a copy of the encoded bytes (kept with the image until it goes); bytes after the
  // picture's end are ignored. An empty name gives "unknown".
  FImage(const void* data, std::size_t length, const CString& name);
  // A copy of the whole source ("Img:Cstr5:E001" when none is made).
  FImage(const GBitmap* source, const CString& name);
  FImage(const FImage&) = delete;
  FImage& operator=(const FImage&) = delete;
  // Moves the bitmap and the encoded block.
  FImage(FImage&& other) noexcept;
  ~FImage() override;

  // 32-bit ARGB, cleared to the fill at the opacity unless the fill is -1. Made once: only
  // for an image without bitmap. 1 when made.
  int MakeBitmap(int width, int height, COLORREF fill, BYTE opacity);
  // The whole bitmap in the colour at the opacity; 1, or 0 ("Img:ClrBmpp:E001").
  int ClearGBitmap(COLORREF colour, BYTE opacity);
  GBitmap* GetBitmap() const { return bitmap_; }

  // (0, 0) without bitmap.
  FPoint GetSize() const;
  LONG GetWidth() const;
  LONG GetHeight() const;
  // (0, 0, width, height).
  FRect GetRect() const;
  // The name lower-cased, from after its last separator.
  CString GetName() const override;
  // Writes the image's trace line and hands the detail back.
  CString Dump(const CString& detail) override;

  // Drawing: 1 on success, else 0. An undefined corner of either rectangle, no bitmap or no
  // GDI+ give 0 without a report.
  // The whole image scaled into the destination, smoothly reduced.
  int Draw(CDC* dc, const FRect& destination) const;
  int DrawSection(CDC* dc, const FRect& source, const FRect& destination) const;
  // Near-white (red, green and blue each 240 to 255) left transparent. The source drawn is
  // one pixel narrower and lower than the rectangle given, so a source 1 wide draws width 0.
  int DrawSectionKeyed(CDC* dc, const FRect& source, const FRect& destination) const;
  // Turned by the angle about the destination's centre.
  int DrawRotated(CDC* dc, const FRect& source, const FRect& destination, const FAngle& angle) const;
  int DrawRotatedInContext(FImage* target, const FRect& source, const FRect& destination, const FAngle& angle) const;
  // Every pixel the grey darkest + (lightest - darkest) × (red + green + blue) / 765, keeping
  // its opacity.
  int DrawGray(CDC* dc, const FRect& destination, int darkest, int lightest) const;
  // The colour painted column by column with opacity sin(x × pi / width) × 255.
  void PaintPulse(COLORREF colour);
  // A new alpha image, transparent where this one's colour lies within the range and a copy
  // elsewhere; the caller owns it. Null on failure.
  FAlphaImage* MakeTransparent(COLORREF low, COLORREF high) const;

  // A new image of the pixel rectangle at the origin of the size, named after this one and the
  // origin; null without GDI+, without a bitmap or when none is made ("Img:GetCrpd:E002").
  FImage* GetCropped(const FPoint& origin, const FPoint& size) const;
  // The image as a JPEG stream in a global block the caller frees; null on failure (reported).
  platform::HGLOBAL GetJPEG() const;
  // The pixel rectangle at the origin of the size as a JPEG stream, as its GetCropped image
  // gives it, encoded where it lies rather than copied first.
  platform::HGLOBAL GetJPEG(const FPoint& origin, const FPoint& size) const;

  // A BMP file at the path (its extension set to the bitmap type's); 1 when written.
  int SaveAsBMP(const CString& path) const;
  // Saves the image as the capture file with the title and writes the trace line naming it;
  // the path when the file was written, else an empty text.
  virtual CString ReportImage(const CString& title);
  virtual CString Report(const CString& title) { return ReportImage(title); }

 protected:
  // The kinds made from other pictures take their bitmap here, in place of any before.
  void AdoptBitmap(GBitmap* bitmap);
  // The bitmap deleted now, before what it reads goes.
  void DeleteBitmap();

 private:
  GBitmap* bitmap_ = nullptr;
  HANDLE encoded_ = nullptr;
};

// "<'name' bitmap fields>" for error details; "<null>" for none.
CString StrDescribeImageFields(const FImage& image);
CString StrDescribeImage(const FImage* image);
