#pragma once
// A window's region: the part of the window (in window coordinates) that it shows and that
// takes the pointer; siblings below show through, and take the pointer, elsewhere.
#include "platform/gdi/gdi_types.h"
#include "platform/win/window_types.h"

// The system owns the region afterwards (it is deleted when replaced); null gives the window
// back its whole rectangle. 0 for a dead window.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
