#pragma once
// The window and menu handles alone, for a header that only passes one along.

struct HWND__;
using HWND = HWND__*;
struct HMENU__;
using HMENU = HMENU__*;
