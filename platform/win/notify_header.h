#pragma once
// The record every WM_NOTIFY begins with: the sending control, its id and the notification
// code. The codes are negative numbers in each control's own range.
#include "platform/core/types.h"
#include "platform/win/window_types.h"

struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};
using LPNMHDR = NMHDR*;

