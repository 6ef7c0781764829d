/*
 * Turns colour lists, device contexts and bitmaps into short bracketed texts. The pointer versions
 * deal with null and then pass on to the reference versions, which read the object directly.
 */
#include "graphics/graphics_describers.h"

#include "foundation/colour_list.h"
#include "foundation/rect.h"
#include "graphics/bitmap.h"
#include "graphics/clip_box.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/value_describers.h"
#include "platform/gdi/cdc.h"

CString StrDescribeColourList(const FColourList& colours) {
  if (colours.IsEmpty()) return StrAngleBracket(StrLoad(kIdsEmptyWord), CString());
  CString parts;
  // GetNext returns the entry and moves pos on, which becomes null after the last one.
  for (POSITION pos = colours.GetHeadPosition(); pos;) {
    const DWORD packed = FDWORDList::FromElement(FPointerList::ElementAt(colours.GetNext(pos)));
    // The stored opacity gives way to 255, so green kept at opacity 0x40 reads as (255,0,255,0).
    parts = StrJoin(parts, StrDescribeColour(FColour(RGBOfPacked(packed), 255)));
  }
  return StrAngleBracket(parts, CString());
}

CString StrDescribeDCFields(CDC& dc) {
  const POINT origin = dc.GetWindowOrg();
  const SIZE extent = dc.GetWindowExt();
  // Holds both the region's kind and its box, and so also serves as the rectangle below. Kind 1 is
  // an empty region, 2 a plain rectangle and 3 a complex one.
  const FClipBox clip(&dc);
  return StrAngleBracket(
      StrJoin(StrTraceInt(dc.GetMapMode()), StrTraceHex(static_cast<DWORD>(dc.GetDeviceCaps(RASTERCAPS))),
              StrTracePair(origin.x, origin.y), StrTracePair(extent.cx, extent.cy), StrTraceInt(clip.kind),
              StrDescribeRect(clip)),
      CString());
}

CString StrDescribeDC(CDC* dc) {
  // A CDC can exist without a handle, so the pointer check alone is not enough.
  if (!dc || !dc->GetSafeHdc()) return StrAngleBracket(CString(), CString());
  return StrDescribeDCFields(*dc);
}

CString StrDescribeBitmapFields(const FBitmap& bitmap) {
  const BITMAP& header = bitmap.GetHeader();
  return StrAngleBracket(StrJoin(StrTraceText(bitmap.GetDisplayName()), StrTraceInt(header.bmWidth),
                                 StrTraceInt(header.bmHeight), StrTraceInt(header.bmBitsPixel),
                                 StrTraceInt(bitmap.m_hObject ? 1 : 0)),
                         CString());
}

CString StrDescribeBitmap(const FBitmap* bitmap) {
  return bitmap ? StrDescribeBitmapFields(*bitmap) : StrDescribeNull();
}
