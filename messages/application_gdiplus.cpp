/*
 * Starts and stops GDI+, with the stored token as the running mark, so a repeated start or stop
 * does nothing.
 */
#include "messages/application.h"
#include "platform/gdiplus/gdiplus.h"

int FApplication::StartGdiPlus() {
  if (GdiPlusToken) return 1;
  GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (GdiplusStartup(&token, &input, nullptr) != Ok) return 0;
  GdiPlusToken = token;
  return 1;
}

void FApplication::ShutdownGdiPlus() {
  if (!GdiPlusToken) return;
  GdiplusShutdown(GdiPlusToken);
  GdiPlusToken = 0;
}
