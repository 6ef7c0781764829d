// FImage: cutting a rectangle out of an image and encoding an image as JPEG, as the tile
// maker does with each piece of a rendered tile.
#include <new>

#include "foundation/reporting.h"
#include "graphics/codec_list.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/image.h"
#include "graphics/point.h"
#include "graphics/rect.h"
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

platform::HGLOBAL FImage::GetJPEG() const {
  if (!GdiPlusAvailable() || !bitmap_) return nullptr;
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
  } else if (bitmap_->SaveToStream(stream, &encoder, nullptr) != Ok) {
    ReportSystem("Img:GetJPEG:E003", CString());
  } else if (GetHGlobalFromStream(stream, &block) != S_OK) {
    ReportSystem("Img:GetJPEG:E004", CString());
    block = nullptr;
  }
  stream->Release();
  return block;
}
