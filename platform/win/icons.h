#pragma once
// Icons: the bitmap resource of the same id (resources/bitmaps/<id>.bmp) with its key colour
// RGB(0, 128, 128) see-through. Icons are shared: each id is loaded once and lives as long as
// the program, so nothing destroys them.
#include <cstdint>

#include "platform/win/window_types.h"

// The instance is ignored (every resource is compiled into the program); name is an id given
// through MAKEINTRESOURCE. Null when there is no such resource.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);

// The system's standard arrow cursor, for window classes.
inline const LPCSTR IDC_ARROW = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32512));
// A system cursor (instance null, name a standard id): one shared handle per cursor, never an
// icon's. Null for other ids.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
