// FImage: cutting a rectangle out of an image and encoding an image as JPEG, as the tile
// maker does with each piece of a rendered tile.
#include <memory>
#include <new>

#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "graphics/codec_list.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_colour.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/image.h"
#include "messages/str_build.h"
#include "platform/gdiplus/stream.h"

FImage* FImage::GetCropped(const FPoint& origin, const FPoint& size) const {
  if (!GdiPlusAvailable() || !bitmap_) return nullptr;
  GBitmap* cut = bitmap_->Clone(FRect(origin.x, origin.y, origin.x + size.x, origin.y + size.y));
  if (!cut) return nullptr;
  auto* image = new (std::nothrow) FImage();
  if (!image) {
    delete cut;
    ReportMemory("Img:GetCrpd:E002", CString());
    return nullptr;
  }
  image->SetName(StrJoin(GetName(), StrJoinInts(origin.x, origin.y)));
  image->AdoptBitmap(cut);
  return image;
}

namespace {

platform::HGLOBAL EncodeJPEG(const GBitmap& bitmap) {
  IStream* stream = nullptr;
  // The stream leaves its block to the caller.
  const HRESULT made = CreateStreamOnHGlobal(nullptr, FALSE, &stream);
  if (made != S_OK) {
    ReportSystem("Img:GetJPEG:E001A", CString());
    return nullptr;
  }
  if (!stream) {
    ReportSystem("Img:GetJPEG:E001B", CString());
    return nullptr;
  }
  CLSID encoder{};
  platform::HGLOBAL block = nullptr;
  if (FCodecList().FindEncoder(ImageFormatJPEG, &encoder) != 0) {
    ReportLogic("Img:GetJPEG:E002", CString());
  } else if (bitmap.SaveToStream(stream, &encoder, nullptr) != Ok) {
    ReportSystem("Img:GetJPEG:E003", CString());
  } else if (GetHGlobalFromStream(stream, &block) != S_OK) {
    ReportSystem("Img:GetJPEG:E004", CString());
    block = nullptr;
  }
  stream->Release();
  return block;
}

}  // namespace

platform::HGLOBAL FImage::GetJPEG() const {
  if (!GdiPlusAvailable() || !bitmap_) return nullptr;
  return EncodeJPEG(*bitmap_);
}

platform::HGLOBAL FImage::GetJPEG(const FPoint& origin, const FPoint& size) const {
  if (!GdiPlusAvailable() || !bitmap_) return nullptr;
  PixelFormat format = 0;
  GBitmapData locked;
  // A rectangle the lock refuses goes the way of the copy, which reports what is wrong with it.
  if (GdipGetImagePixelFormat(bitmap_->GetNative(), &format) == Ok &&
      bitmap_->LockBits(GRect(FRect(origin.x, origin.y, origin.x + size.x, origin.y + size.y)), ImageLockModeRead, format, &locked) == Ok) {
    std::unique_ptr<GBitmap> area(new GBitmap(locked));
    platform::HGLOBAL block = nullptr;
    const bool made = area && area->GetNative();
    if (made) block = EncodeJPEG(*area);
    area.reset();
    bitmap_->UnlockBits(&locked);
    if (made) return block;
  }
  const std::unique_ptr<FImage> cut(GetCropped(origin, size));
  return cut ? cut->GetJPEG() : nullptr;
}
