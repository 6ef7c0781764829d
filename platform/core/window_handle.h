#pragma once
// The window handle alone, for a header that only passes one along.

struct HWND__;
using HWND = HWND__*;
