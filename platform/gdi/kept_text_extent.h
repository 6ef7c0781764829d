#pragma once
// The extent of one line its caller keeps for drawing (a map label, placed by its width, then
// drawn): GetTextExtentPoint32's size, the line laid out into the kept line (kept_line.h) on the
// way, so that DrawKeptText and DrawKeptShadowedText then find it there instead of shaping the
// text again. Only the thread that laid a kept line out finds it again; another lays it anew.
// Not a Windows call.
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/kept_line.h"

// (0, 0) for an unknown DC; without a kept line, GetTextExtentPoint32's size.
SIZE GetKeptTextExtent(HDC dc, LPCSTR text, int count, platform::gdi::KeptLine* kept);
