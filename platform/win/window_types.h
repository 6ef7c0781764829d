#pragma once
// Handles of the windowing layer: opaque, pointer-sized values that name objects of the layer.
#include "platform/core/types.h"

struct HWND__;
using HWND = HWND__*;
