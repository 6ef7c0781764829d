/*
 * Wraps one native GDI+ pen per object. A constructor creates the pen, then sets its attributes
 * one call at a time and stops with a report at the first refusal. Statuses after creation go
 * through Keep, which stores failures only, so a later success does not clear an earlier error.
 * The getters for colour and caps ask the native pen instead of a cached copy, so they show what
 * GDI+ accepted.
 */
#include "graphics/gdiplus_pen.h"

#include "foundation/colour.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "graphics/gdiplus_colour.h"
#include "graphics/plus_context.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/value_describers.h"

namespace {

CString DescribeOpaque(COLORREF colour) { return StrDescribeColour(FColour(colour, 255)); }

}  // namespace

// Assigned directly because this is the first status. If creation fails, native_ stays null and
// the next call on it fails too, which is how a constructor that goes on to set attributes comes
// to report it.
void GPen::Create(ARGB colour, REAL width) { lastStatus_ = GdipCreatePen1(colour, width, UnitWorld, &native_); }

GPen::GPen(COLORREF colour, int width) {
  Create(MakeARGB(colour, 255), static_cast<REAL>(width));
  const GpStatus status = Keep(GdipSetPenLineJoin(native_, LineJoinRound));
  if (status != Ok) ReportSystem("Gpen:Cstr1:E001", StrJoin(StrTraceInt(width), DescribeOpaque(colour)));
}

GPen::GPen(const FColour& colour, int width) {
  Create(MakeARGB(colour.GetRGB(), colour.GetAlpha()), static_cast<REAL>(width));
  const GpStatus status = Keep(GdipSetPenLineJoin(native_, LineJoinRound));
  if (status != Ok) {
    ReportSystem("Gpen:Cstr2:E001", StrJoin(StrTraceInt(width), StrTraceByte(colour.GetAlpha()), StrDescribeColour(colour)));
  }
}

GPen::GPen(COLORREF colour, int width, DWORD startCap, DWORD endCap) {
  Create(MakeARGB(colour, 255), static_cast<REAL>(width));
  auto report = [&](const char* site) {
    ReportSystem(site, StrJoin(StrTraceInt(width), StrTraceInt(static_cast<int>(startCap)),
                               StrTraceInt(static_cast<int>(endCap)), DescribeOpaque(colour)));
  };
  // The chain stops at the first refusal, so later settings keep the GDI+ defaults: a refused
  // start cap leaves a flat end cap and mitred joins.
  if (Keep(GdipSetPenStartCap(native_, static_cast<GpLineCap>(startCap))) != Ok) {
    report("Gpen:Cstr3:E001A");
  } else if (Keep(GdipSetPenEndCap(native_, static_cast<GpLineCap>(endCap))) != Ok) {
    report("Gpen:Cstr3:E001B");
  } else if (Keep(GdipSetPenLineJoin(native_, LineJoinRound)) != Ok) {
    report("Gpen:Cstr3:E002");
  }
}

GPen::GPen(const FPlusContext* context) {
  Create(0xFF000000u, 1.0f);
  if (!context) return;
  auto failed = [&](GpStatus status, const char* site) {
    if (status == Ok) return false;
    ReportSystem(site, StrJoin(StrDescribePlusContext(context), StrTraceInt(status)));
    return true;
  };
  if (failed(Keep(GdipSetPenColor(native_, MakeARGB(context->GetPenColour(), context->GetAlpha()))), "Gpen:Cstr4:E001")) {
    return;
  }
  if (failed(Keep(GdipSetPenWidth(native_, static_cast<REAL>(context->GetLineWidth(TRUE)))), "Gpen:Cstr4:E002")) return;
  const int dash = context->GetDashStyle();
  // Style 0 is solid, which a new pen already has, so no call is needed.
  if (dash != 0 && failed(SetDashStyle(dash), "Gpen:Cstr4:E003")) return;
  failed(Keep(GdipSetPenLineJoin(native_, LineJoinRound)), "Gpen:Cstr4:E005");
}

GPen::~GPen() {
  if (native_) GdipDeletePen(native_);
}

BOOL GPen::SetColour(COLORREF colour, BYTE opacity) {
  return Keep(GdipSetPenColor(native_, MakeARGB(colour, opacity))) == Ok;
}

BOOL GPen::SetCaps(DWORD caps) {
  // For 0x30002 the start cap is 2 and the end cap is 3.
  const auto start = static_cast<GpLineCap>(caps & 0xFFFF);
  const auto end = static_cast<GpLineCap>(caps >> 16);
  return Keep(GdipSetPenLineCap197819(native_, start, end, DashCapFlat)) == Ok;
}

DWORD GPen::GetCaps() const {
  GpLineCap start = LineCapFlat;
  GpLineCap end = LineCapFlat;
  // Both variables begin as flat, so a refused read gives 0 for its half and shows only in the
  // kept status.
  Keep(GdipGetPenStartCap(native_, &start));
  Keep(GdipGetPenEndCap(native_, &end));
  return static_cast<DWORD>(end) << 16 | (static_cast<DWORD>(start) & 0xFFFF);
}

BOOL GPen::SetAlignment(DWORD flags) {
  // Without the bit nothing is reset, so an inset set earlier stays. The value 5 is binary 101 and
  // returns here.
  if (!(flags & 2)) return TRUE;
  const GpStatus status = Keep(GdipSetPenMode(native_, PenAlignmentInset));
  if (status == Ok) return TRUE;
  ReportSystem("Gpen:SetAlgn:E001", StrJoin(StrTraceHex(flags), StrTraceInt(status)));
  return FALSE;
}

ARGB GPen::GetColour() const {
  ARGB colour = 0xFF000000u;
  GpPenType type = PenTypeSolidColor;
  GpStatus status = Keep(GdipGetPenFillType(native_, &type));
  // A pen filled by a brush has no single colour to return, so it is turned into a failure that
  // reaches the report below.
  if (status == Ok && type != PenTypeSolidColor) status = Keep(WrongState);
  if (status == Ok) status = Keep(GdipGetPenColor(native_, &colour));
  if (status == Ok) return colour;
  ReportSystem("Gpen:GetClr:E001", StrFromInt(status));
  return 0xFF000000u;
}

CString StrDescribeGPen(const GPen& pen) {
  REAL width = 0;
  // This status is not kept; a refused read leaves the width at 0.
  GdipGetPenWidth(pen.GetNative(), &width);
  FStringList parts;
  parts.AddTail(StrTraceFloat(width));
  parts.AddTail(StrTraceText(StrHex(pen.GetColour())));
  parts.AddTail(StrTraceWordPair(pen.GetCaps()));
  return StrAngleBracket(parts.Join(TRUE), CString());
}
