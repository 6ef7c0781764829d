#pragma once
// A device-independent bitmap's header in the trace.
class FTrace;
struct BITMAPINFOHEADER;

// One trace line of the header's eleven fields; nothing for no trace or no header.
void TraceBitmapInfoHeader(FTrace* trace, const BITMAPINFOHEADER* header);
