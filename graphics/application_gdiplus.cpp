// The application's GDI+ start and shutdown, beside the drawing that needs them.
#include "graphics/application.h"
#include "platform/gdiplus/gdiplus.h"

int FApplication::StartGdiPlus() {
  if (gdiPlusToken_) return 1;
  GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (GdiplusStartup(&token, &input, nullptr) != Ok) return 0;
  gdiPlusToken_ = token;
  return 1;
}

void FApplication::ShutdownGdiPlus() {
  if (!gdiPlusToken_) return;
  GdiplusShutdown(gdiPlusToken_);
  gdiPlusToken_ = 0;
}
