#pragma once
// A window as it shows, rendered at once, as colours: what tests outside the platform layer
// read (and may save to look at) without reaching Qt themselves.
#include <string>
#include <vector>

#include "platform/core/types.h"
#include "platform/gdi/gdi_types.h"
#include "platform/win/window_types.h"

namespace platform::testing {

struct WindowSnapshot {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;  // rows from the top
  // The colour at (x, y) of the client area; asserts that it lies within.
  COLORREF At(int x, int y) const;
};

// An empty snapshot for a window without a widget.
WindowSnapshot SnapshotWindow(HWND hwnd);
// The window's backing image as it stands, without painting anything first (empty for a
// window without one): what client DCs drew, and nothing else.
WindowSnapshot SnapshotBackingImage(HWND hwnd);

// The window rendered and written as a PNG file; false when it could not be.
bool SaveWindowPng(HWND hwnd, const std::string& path);

// What a device context has drawn (its image or selected bitmap) written as a PNG file; false
// for a DC with nothing to show.
bool SaveDCPng(HDC dc, const std::string& path);

}  // namespace platform::testing
