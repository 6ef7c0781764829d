/*
 * Passes the measuring on to the DC's context, with a null text measured as an empty one.
 */
#include "platform/gdi/kept_text_extent.h"

#include "platform/gdi/api_support.h"

SIZE GetKeptTextExtent(HDC dc, LPCSTR text, int count, platform::gdi::KeptLine* kept) {
  return platform::gdi::WithDC(dc, SIZE{}, [&](platform::gdi::DeviceContext& c) {
    return c.KeptTextExtent(text ? text : "", text ? count : 0, kept);
  });
}
