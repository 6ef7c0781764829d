#pragma once
// Icons: the bitmap resource of the same id (resources/bitmaps/<id>.bmp) with its key colour
// RGB(0, 128, 128) see-through. Icons are shared: each id is loaded once and lives as long as
// the program, so nothing destroys them.
#include "platform/win/window_types.h"

// The instance is ignored (every resource is compiled into the program); name is an id given
// through MAKEINTRESOURCE. Null when there is no such resource.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
