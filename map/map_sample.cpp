/*
 * Paints an example map picture into a rectangle of the caller's DC by building a bitmap, letting
 * the caller's two callbacks supply the layer and the look, and copying the result across. A
 * bitmap or layer that cannot be made ends in one system report and FALSE, while a null DC gives
 * FALSE unreported.
 */
#include "map/map_sample.h"

#include <memory>

#include "foundation/dword_option.h"
#include "foundation/reporting.h"
#include "foundation/timing_stamp.h"
#include "geo/dec_point.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/image.h"
#include "graphics/oro_context.h"
#include "map/map_bitmap.h"
#include "messages/str_build.h"

namespace {

constexpr DWORD kSampleFlags = 0x40;

void ReportSample(const ROroBitmap& bitmap, UINT nameId) {
  if (!FFlagOption(CString("REPORTS,Image,0,combos")).IsSet()) return;
  GBitmap native(&bitmap);
  FImage image(&native, CString());
  image.ReportImage(StrLoad(nameId) + " " + MakeTimingStamp(CString(), '-').Text);
}

}  // namespace

BOOL DrawMapSample(CDC* dc, const FRect& sample, const FMapSample& kind) {
  if (!dc) return FALSE;
  // The bitmap starts at zero: a sample of (10, 20, 110, 60) gives pixels of 100 by 40, and the
  // offset (10, 20) comes back only in DrawAt.
  const FRect pixels(0, 0, sample.right - sample.left, sample.bottom - sample.top);
  ROroBitmap bitmap;
  std::unique_ptr<ROroLayer> layer;
  if (bitmap.Create(pixels, kind.metresPerPixel, FDecPoint(0, 0), FScale(1.0)))
    layer.reset(kind.makeLayer ? kind.makeLayer(bitmap, pixels) : nullptr);
  if (!layer || !bitmap.AddLayer(layer.get())) {
    ReportSystem(kind.site, CString());
    return FALSE;
  }
  {
    ROroContext context;
    context.PushFlags(kSampleFlags);
    if (kind.pushLook) kind.pushLook(context);
    bitmap.DrawLayers(&context);
  }
  bitmap.DrawAt(dc, FPoint(sample.left, sample.top), 0, 0);
  ReportSample(bitmap, kind.reportNameId);
  // The bitmap's list does not own the layer; it goes before the layer does.
  bitmap.GetLayers().RemoveAllPlain();
  return TRUE;
}
