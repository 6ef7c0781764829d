/*
 * Gathers a label and the formatted fields of a bitmap header in a word list and joins them into
 * one marked line for the trace.
 */
#include "graphics/bitmap_header_trace.h"

#include "foundation/string_list.h"
#include "messages/labelled_text.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "messages/trace.h"
#include "messages/trace_format.h"
#include "platform/gdi/bitmap_info.h"

void TraceBitmapInfoHeader(FTrace* trace, const BITMAPINFOHEADER* header) {
  if (!trace || !header) return;
  FStringList words;
  words.Append(StrLabelled(StrLoad(kIdsInfoHeader), CString(), false));
  // The order is that of the structure. Sizes that may be negative print as signed decimals, so a
  // height of -480 reads as such; planes and bit count print in decimal and hex, 24 as "24 18".
  for (const CString& field :
       {StrTraceHex(header->biSize), StrTraceInt(header->biWidth), StrTraceInt(header->biHeight),
        StrTraceWord(header->biPlanes), StrTraceWord(header->biBitCount), StrTraceHex(header->biCompression),
        StrTraceHex(header->biSizeImage), StrTraceInt(header->biXPelsPerMeter), StrTraceInt(header->biYPelsPerMeter),
        StrTraceHex(header->biClrUsed), StrTraceHex(header->biClrImportant)}) {
    words.Append(field);
  }
  trace->Write(StrMarkedLine(words.Join(TRUE), '-', false), 1);
}
