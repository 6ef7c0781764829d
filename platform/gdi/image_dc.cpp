/*
 * Makes device contexts on images and sets the limits and capabilities of existing ones. Both ways
 * of making one register a new DeviceContext and give back its handle, or null for a null image.
 * The setters look the context up by its handle and return FALSE when there is none.
 */
#include "platform/gdi/image_dc.h"

namespace platform::gdi {

HDC CreateImageDC(QImage* image, DirtyHook hook) {
  if (!image) return nullptr;
  return AddDC(std::make_shared<DeviceContext>(image, std::move(hook)));
}

HDC CreateImageDC(std::shared_ptr<SharedImage> image, DirtyHook hook) {
  if (!image) return nullptr;
  return AddDC(std::make_shared<DeviceContext>(std::move(image), std::move(hook)));
}

BOOL SetDeviceClip(HDC dc, HRGN deviceRegion) {
  auto context = FindDC(dc);
  if (!context) return FALSE;
  if (!deviceRegion) {
    context->SetDeviceClip(std::nullopt);
    return TRUE;
  }
  // A handle that is not a region fails here and leaves the earlier device clip in place.
  auto region = ObjectTable::Instance().FindAs<RegionObject>(deviceRegion, OBJ_REGION);
  if (!region) return FALSE;
  context->SetDeviceClip(region->region);
  return TRUE;
}

BOOL SetDeviceClipRect(HDC dc, const RECT* deviceRect) {
  auto context = FindDC(dc);
  if (!context) return FALSE;
  if (deviceRect) {
    context->SetDeviceClip(Region::FromRect(*deviceRect));
  } else {
    context->SetDeviceClip(std::nullopt);
  }
  return TRUE;
}

BOOL SetDeviceCaps(HDC dc, const DeviceCaps& caps) {
  auto context = FindDC(dc);
  if (!context) return FALSE;
  context->SetCaps(caps);
  return TRUE;
}

}  // namespace platform::gdi
