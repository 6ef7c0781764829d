#pragma once
// FBitmapImage: an image copied from a GDI bitmap through a device-independent bitmap, drawn
// like any image and printable. The DIB stays locked as long as the image lives.
#include <memory>

#include "graphics/image.h"

class FBitmap;
class FDIBitmap;

class FBitmapImage : public FImage {
 public:
  // Named "bitmap image"; the copy is made only while GDI+ is started.
  explicit FBitmapImage(FBitmap* source);
  // The GDI+ bitmap goes before the DIB memory it was made from.
  ~FBitmapImage() override;

  // 1 when the bitmap was made, else 0 (reported).
  int MakeBitmap(FBitmap* source);
  // The source section into the destination in device pixels (a printer's); 1, or 0 (an
  // undefined corner, no DC, no bitmap or no GDI+ without a report).
  int Print(CDC* dc, const FRect& source, const FRect& destination) const;

  const FDIBitmap* GetDIB() const { return dib_.get(); }

 private:
  std::unique_ptr<FDIBitmap> dib_;
};
