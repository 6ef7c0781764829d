/*
 * Makes a DC over a white image with its call log started, then finds it again by handle to read
 * or clear that log; a DC not found or without a log gives empty results.
 */
#include "platform/gdi/recording_dc.h"

#include <algorithm>

#include "platform/gdi/device_context.h"

namespace platform::gdi {

HDC CreateRecordingDC(int width, int height) {
  // Sizes below 1 are raised to 1, since a QImage without width or height is null.
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return nullptr;
  image.fill(0xFFFFFFFFu);
  auto dc = DeviceContext::CreateOwning(std::move(image));
  dc->StartLog();
  return AddDC(std::move(dc));
}

std::vector<GdiCall> RecordedCalls(HDC dc) {
  auto context = FindDC(dc);
  if (!context || !context->Log()) return {};
  return context->Log()->Calls();
}

std::vector<std::string> RecordedLines(HDC dc) {
  auto context = FindDC(dc);
  if (!context || !context->Log()) return {};
  return context->Log()->Lines();
}

void ClearRecordedCalls(HDC dc) {
  if (auto context = FindDC(dc); context && context->Log()) context->Log()->Clear();
}

}  // namespace platform::gdi
