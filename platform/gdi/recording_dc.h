#pragma once
// A recording device context: a DC like any other (code draws to it through the same calls and
// it draws into an image of its own), which also logs each drawing and attribute call, so tests
// can check what a feature draws. Standard C++ only.
#include <string>
#include <vector>

#include "platform/gdi/call_log.h"
#include "platform/gdi/gdi_types.h"

namespace platform::gdi {

// A colour DC of the given size that logs its calls; delete it with DeleteDC.
HDC CreateRecordingDC(int width = 1280, int height = 1024);
// The calls logged so far (empty for a DC that does not record).
std::vector<GdiCall> RecordedCalls(HDC dc);
std::vector<std::string> RecordedLines(HDC dc);
void ClearRecordedCalls(HDC dc);

}  // namespace platform::gdi
