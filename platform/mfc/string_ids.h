#pragma once
// String-table ids of the framework's own texts.
#include "platform/core/types.h"

constexpr UINT kIdsIdleMessage = 0xE001;  // "For Help, press F1"
constexpr UINT kIdsRecentFilesNotSaved = 0xE002;  // "E0013  Registry error - the recent file list was not saved..."
