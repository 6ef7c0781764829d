#include "airspace_ui/airspace_mask_painter.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "airspace/string_ids.h"
#include "airspace_ui/zone_feature.h"
#include "foundation/dword_option.h"
#include "foundation/integer_list.h"
#include "foundation/string_list.h"
#include "graphics/mono_image.h"
#include "graphics/monochrome.h"
#include "graphics/oro_context.h"
#include "graphics/region.h"
#include "messages/str_build.h"
#include "platform/gdi/gdi_object_classes.h"

namespace {

// Per scale step: margin band width, edge width, hatch spacing, hatch pen width.
constexpr const char* kScreenBands =
    "(25,3,9,3),(22,2,6,2),(19,2,6,2),(16,2,6,2),(12,1,4,2),(7,1,4,2),(5,1,4,2),(4,1,4,2),(3,1,4,2),(3,1,4,2)";
constexpr const char* kPrintBands =
    "(50,6,12,4),(44,6,12,4),(38,6,12,4),(32,6,12,4),(24,2,12,4),(20,2,12,4),(18,2,12,4),(16,2,12,4),(12,2,12,4),"
    "(10,2,12,4)";
constexpr COLORREF kMaskBlack = RGB(0, 0, 0);
constexpr COLORREF kMaskWhite = RGB(255, 255, 255);

CString MaskCaption(const CString& name) { return StrLoad(kIdsMaskWord) + "-" + name; }

void ReportMask(const FMonochromeBitmap& mask, const CString& name) {
  if (!FFlagOption("REPORTS,Image,0,gray").IsSet() || FBitmap::IsNull(&mask)) return;
  FMonoImage(&mask).ReportImage(MaskCaption(name));
}

}  // namespace

FAirspaceBandWidths FAirspaceBandWidths::Read(const ROroContext* context) {
  if (!context) return FAirspaceBandWidths();
  return AtStep(context->GetScaleStep(0), context->HasGraphicsFlags(kPlusZoom));
}

namespace {

// The table's rows read once: the widths are asked for by every feature at every preparation.
std::vector<FAirspaceBandWidths> ReadBands(const char* text) {
  std::vector<FAirspaceBandWidths> table;
  FStringList rows;
  rows.SplitNested(text, TRUE, TRUE);
  for (int step = 0; step < static_cast<int>(rows.GetCount()); ++step) {
    const FIntegerList values = FIntegerList::FromText(rows.GetAt(step));
    const auto at = [&values](int index) { return index < values.GetCount() ? values.GetValueAt(index) : 0; };
    FAirspaceBandWidths widths;
    widths.margin = at(0);
    widths.edge = at(1);
    widths.hatchSpacing = at(2);
    widths.hatchPen = at(3);
    table.push_back(widths);
  }
  return table;
}

}  // namespace

FAirspaceBandWidths FAirspaceBandWidths::AtStep(int step, BOOL printing) {
  static const std::vector<FAirspaceBandWidths> screen = ReadBands(kScreenBands);
  static const std::vector<FAirspaceBandWidths> print = ReadBands(kPrintBands);
  const std::vector<FAirspaceBandWidths>& table = printing ? print : screen;
  if (step < 0 || step >= static_cast<int>(table.size())) return FAirspaceBandWidths();
  return table[static_cast<std::size_t>(step)];
}

// A mask cleared to white with a map context of the view drawing into it.
struct FAirspaceMaskPainter::FMaskTarget {
  FMaskTarget(ROroContext* view, FMonochromeBitmap* bitmap)
      : dc(bitmap, view->GetPixelRect().TopLeft(), TRUE), context(&dc, view, 0) {}

  FMonochromeDC dc;
  ROroContext context;
};

FAirspaceMaskPainter::FAirspaceMaskPainter(ROroContext* context, FMonochromeBitmap& traffic,
                                           FMonochromeBitmap& parachute, FMonochromeBitmap& emphasis, BOOL shaded,
                                           LONG styleWidth)
    : context_(context),
      trafficMask_(traffic),
      parachuteMask_(parachute),
      emphasis_(emphasis),
      shaded_(shaded),
      styleWidth_(styleWidth) {
  if (!shaded_ || !context_) return;
  const FPoint size = context_->GetPixelRect().Size();
  traffic.Create(size);
  parachute.Create(size);
  emphasis.Create(size);
  margin_ = std::make_unique<FMonochromeBitmap>();
  edge_ = std::make_unique<FMonochromeBitmap>();
  margin_->Create(size);
  edge_->Create(size);
  traffic_ = std::make_unique<FMaskTarget>(context_, &traffic);
  parachute_ = std::make_unique<FMaskTarget>(context_, &parachute);
  marginTarget_ = std::make_unique<FMaskTarget>(context_, margin_.get());
  edgeTarget_ = std::make_unique<FMaskTarget>(context_, edge_.get());
  widths_ = FAirspaceBandWidths::Read(context_);
}

FAirspaceMaskPainter::~FAirspaceMaskPainter() = default;

void FAirspaceMaskPainter::AddTraffic(ROroFeature* feature) {
  if (!traffic_ || !feature) return;
  feature->DrawSilhouette(&traffic_->context);
  painted_ |= 1;
}

void FAirspaceMaskPainter::AddParachute(ROroFeature* feature) {
  if (!parachute_ || !feature) return;
  feature->DrawSilhouette(&parachute_->context);
  painted_ |= 2;
}

void FAirspaceMaskPainter::AddEmphasis(FZoneFeature* feature) {
  if (!marginTarget_ || !feature) return;
  // The outline, clipped to the zone's inside, leaves half its width as a band within it. Both
  // targets share the view's origin: the zone's region is made once.
  const std::unique_ptr<FRegion> inside(feature->MakeClipRegion(&marginTarget_->context));
  if (!inside || !inside->HasRegion()) return;
  hatchAreas_.push_back(feature->GetPixelRect());
  painted_ |= 4;
  const struct {
    FMaskTarget* target;
    LONG band;
  } bands[] = {{marginTarget_.get(), widths_.margin}, {edgeTarget_.get(), widths_.edge}};
  for (const auto& b : bands) {
    ROroContext& mask = b.target->context;
    auto* region = new FRegion(inside.get());
    if (!mask.PushClipRegion(region)) {
      delete region;
      continue;
    }
    mask.PushColours(kMaskBlack, static_cast<COLORREF>(-1), kMaskBlack, static_cast<COLORREF>(-1));
    mask.PushWidths(styleWidth_ + 2 * b.band, 0);
    feature->DrawMask(&mask);
    mask.PopWidths();
    mask.PopColours();
    mask.PopClipRegion();
  }
}

// The white rising lines x + y = d of the whole margin bitmap (d = 0, s, 2s ...), drawn only
// over the zones that have a margin: elsewhere the bitmap is white already. The pieces are
// those lines' own stretches, lengthened past each area by the pen, so every area shows the
// hatch a line over the whole bitmap gives.
void FAirspaceMaskPainter::HatchMargins() {
  const LONG pen = widths_.hatchPen;
  const LONG spacing = widths_.hatchSpacing;
  if (pen < 1 || spacing < 1 || hatchAreas_.empty()) return;
  const FPoint size = margin_->GetSize();
  const FRect whole(0, 0, size.x, size.y);
  CPen white(PS_SOLID, pen, kMaskWhite);
  FMonochromeDC& dc = marginTarget_->dc;
  CPen* old = dc.SelectObject(&white);
  for (FRect area : hatchAreas_) {
    if (area.IsUndefined()) continue;
    area.Inflate(pen + 1);
    FRect shown;
    shown.SetToIntersection(area, whole);
    if (shown.IsUndefined() || shown.IsEmpty()) continue;
    // The first line at or before the area's top-left corner, the last past its bottom right.
    const LONG first = (shown.left + shown.top) / spacing * spacing;
    for (LONG d = first; d < shown.right + shown.bottom && d < size.x + size.y; d += spacing) {
      const LONG x1 = std::max<LONG>(shown.left - pen, d - (shown.bottom + pen));
      const LONG x2 = std::min<LONG>(shown.right + pen, d - (shown.top - pen));
      if (x1 > x2) continue;
      dc.MoveTo(x1, d - x1);
      dc.LineTo(x2, d - x2);
    }
  }
  dc.SelectObject(old);
}

void FAirspaceMaskPainter::Finish() {
  if (!traffic_) return;
  traffic_->dc.CombineMergePaint(&parachute_->dc);
  traffic_.reset();
  parachute_.reset();
  ReportMask(trafficMask_, StrLoad(kIdsTrafficWord));
  ReportMask(parachuteMask_, "PJZ");
  HatchMargins();
  {
    FMonochromeDC emphasis(&emphasis_, context_->GetPixelRect().TopLeft(), TRUE);
    emphasis.CombineAnd(&marginTarget_->dc);
    emphasis.CombineAnd(&edgeTarget_->dc);
  }
  marginTarget_.reset();
  edgeTarget_.reset();
  ReportMask(*margin_, StrLoad(kIdsMarginWord));
  ReportMask(*edge_, StrLoad(kIdsEdgeWord));
  ReportMask(emphasis_, StrLoad(kIdsEmphasisWord));
}
