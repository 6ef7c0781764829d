#pragma once
// For the image tests: the pixels of an image's bitmap, read and set as ARGB words, the
// bytes of a fixture file, and a program whose captures land in a folder of its own.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/gdiplus_bitmap.h"
#include "graphics/image.h"
#include "graphics/application.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"

namespace graphics_testing {

inline ARGB PixelOf(const FImage& image, int x, int y) {
  ARGB colour = 0;
  if (!image.GetBitmap() || GdipBitmapGetPixel(image.GetBitmap()->GetNative(), x, y, &colour) != Ok) return 0xDEADBEEFu;
  return colour;
}

inline void SetPixelOf(const FImage& image, int x, int y, ARGB colour) {
  if (image.GetBitmap()) GdipBitmapSetPixel(image.GetBitmap()->GetNative(), x, y, colour);
}

inline std::vector<BYTE> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Each channel of the two ARGB words within the tolerance.
inline bool Near(ARGB a, ARGB b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

// A started program in a folder of its own (log, file types, capture path) with GDI+.
struct CaptureProgram {
  CaptureProgram() {
    std::ofstream(folder.File("profile.ini")) << "";
    started = app.OnInit(folder.File("log.txt").c_str(), nullptr);
    app.StartGdiPlus();
    platform::testing::ResetModalScript();
  }
  ~CaptureProgram() { app.ShutdownGdiPlus(); }
  platform::testing::TemporaryProgramFolder folder;
  FApplication app{"Skorvelan"};
  int started = 0;
};

}  // namespace graphics_testing
