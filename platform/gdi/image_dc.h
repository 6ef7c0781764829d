#pragma once
// Device contexts on images, for the platform's window side: a window's backing image is drawn
// through a DC made here, which reports each area drawn so the window can show it, and which a
// paint DC limits to the update region.
#include <QImage>

#include <optional>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_types.h"

namespace platform::gdi {

// A DC on image (32-bit: colour; Grayscale8: monochrome). The image must outlive the DC; delete
// the DC with DeleteDC. hook, when set, hears of every device rectangle drawn.
HDC CreateImageDC(QImage* image, DirtyHook hook = {});
// A DC on a window's shared image: kept alive by the DC, drawn on only until marked gone.
HDC CreateImageDC(std::shared_ptr<SharedImage> image, DirtyHook hook);

// Limits a DC to a device region whatever clip is selected (the update region of a paint DC);
// a null region lifts the limit.
BOOL SetDeviceClip(HDC dc, HRGN deviceRegion);
BOOL SetDeviceClipRect(HDC dc, const RECT* deviceRect);

// The capabilities a DC reports (a printer DC brings its own page size and resolution).
BOOL SetDeviceCaps(HDC dc, const DeviceCaps& caps);

}  // namespace platform::gdi
