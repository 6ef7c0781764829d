/*
 * Turns a definition text into up to three GDI fonts and measures text in them. Create makes the
 * normal, the zoomed and the large font in that order and stops at the first failure, so a later
 * font exists only when the earlier steps passed. The normal font's real height is compared at
 * once, while the large font's requested height waits in uncheckedLarge_ until GetLargeFont takes
 * it under the mutex. Extents use the normal or the zoomed font, with the line and character gaps
 * scaled to match.
 */
#include "graphics/draw_font.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/nested_csv_list.h"
#include "foundation/point.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "foundation/ularge_list.h"
#include "graphics/string_list_measure.h"
#include "graphics/text_metrics.h"
#include "graphics/application.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

namespace {

// Pairs of (largest height, tolerance). They must stay in ascending order, because the search
// takes the first pair whose bound reaches the height.
constexpr char kHeightTolerances[] = "(20,1),(100,2),(200,4),(300,6)";
constexpr LONG kLargeFactor = 8;

CString DescribeHeights(const CString& face, LONG requested, LONG real) {
  return StrJoin(StrInDoubleQuotes(face), StrTraceLong(requested), StrTraceLong(real));
}

// The values are passed without labels, so this order is the key to reading them: height, ascent,
// descent, average width, external leading, internal leading, weight.
CString DescribeMetrics(const TEXTMETRIC& m) {
  return StrAngleBracket(StrJoin(StrTraceLong(m.tmHeight), StrTraceLong(m.tmAscent), StrTraceLong(m.tmDescent),
                                 StrTraceLong(m.tmAveCharWidth), StrTraceLong(m.tmExternalLeading),
                                 StrTraceLong(m.tmInternalLeading), StrTraceLong(m.tmWeight)),
                         CString());
}

}  // namespace

FDrawFont::FDrawFont(LONG id, const CString& definition) : FItem(id, CString()) {
  const FNestedCSVList items(definition, FALSE, TRUE);
  SetName(items.GetAt(0));
  // Must be set before Create, which reads the ratio to decide whether to make a zoomed font.
  zoomRatio_ = FULarge::FromText(items.GetAt(6));
  Create(items.GetAt(1), items.GetShortAt(2), items.GetShortAt(3));
}

FDrawFont::~FDrawFont() {
  // Without a zoomed font the zoomed slot is empty, so no font is deleted twice.
  normalFont_.DeleteObject();
  zoomedFont_.DeleteObject();
  largeFont_.DeleteObject();
}

// A repeated call starts again from empty fonts, zero metrics and no pending check, but keeps the
// zoom ratio set by the constructor.
void FDrawFont::Create(const CString& face, LONG height, LONG weight) {
  normalFont_.DeleteObject();
  zoomedFont_.DeleteObject();
  largeFont_.DeleteObject();
  normalMetrics_ = TEXTMETRIC{};
  {
    // Cleared up front, so that an early return below leaves no check pending for a large font
    // that was not made.
    std::lock_guard lock(largeCheck_);
    uncheckedLarge_ = 0;
  }

  // Width, angles, italic, underline, strike-out and character set stay 0.
  LOGFONT log;
  log.lfHeight = height;
  log.lfWeight = weight;
  log.lfOutPrecision = 2;
  log.lfClipPrecision = 1;
  log.lfQuality = 2;
  log.lfPitchAndFamily = 0x22;  // variable pitch, swiss
  std::strncpy(log.lfFaceName, face.GetString(), sizeof log.lfFaceName - 1);

  // Every start reports every font that misses, even when the last report had the same site.
  if (FApplication* app = GetApplication()) app->ClearLastErrorSite();

  if (!normalFont_.CreateFontIndirect(&log)) {
    ReportSystem("DrwFont:Crt:E001A", CString());
    return;
  }
  normalMetrics_ = GetFontTextMetrics(&normalFont_);
  // For height 8 the tolerance is 1, so real heights 7 to 9 pass. A negative height also gets
  // tolerance 1 but measures positive, so -40 misses by more than 40.
  if (std::labs(height - normalMetrics_.tmHeight) > GetHeightTolerance(height, 8)) {
    ReportSystem("DrwFont:Crt:E001B", DescribeHeights(face, height, normalMetrics_.tmHeight));
    return;
  }
  // A zero in either half means no zoom: the zoomed font stays empty and GetZoomedFont answers the
  // normal one.
  if (zoomRatio_.GetLow() != 0 && zoomRatio_.GetHigh() != 0) {
    log.lfHeight = zoomRatio_.Zoom64(height);
    if (!zoomedFont_.CreateFontIndirect(&log)) {
      ReportSystem("DrwFont:Crt:E002B", CString());
      return;
    }
  }
  const LONG large = kLargeFactor * height;
  log.lfHeight = large;
  if (!largeFont_.CreateFontIndirect(&log)) {
    ReportSystem("DrwFont:Crt:E002A", CString());
    return;
  }
  // Comes last, when the large font exists. The face is kept for the report GetLargeFont may have
  // to make.
  std::lock_guard lock(largeCheck_);
  face_ = face;
  uncheckedLarge_ = large;
}

CFont* FDrawFont::GetZoomedFont() { return zoomedFont_.GetSafeHandle() ? &zoomedFont_ : &normalFont_; }

CFont* FDrawFont::GetLargeFont() {
  LONG large = 0;
  {
    std::lock_guard lock(largeCheck_);
    // Taking the height leaves 0 behind, so when several threads arrive together just one of them
    // measures; the others go on without waiting for its result.
    std::swap(large, uncheckedLarge_);
  }
  // Measured and reported outside the lock: a report's box may run messages that draw again.
  if (large) {
    const LONG realLarge = GetFontTextMetrics(&largeFont_).tmHeight;
    if (std::labs(large - realLarge) > GetHeightTolerance(large, 8)) {
      // Every font that misses is reported, as at its making.
      if (FApplication* app = GetApplication()) app->ClearLastErrorSite();
      ReportSystem("DrwFont:Crt:E002C", DescribeHeights(face_, large, realLarge));
    }
  }
  return &largeFont_;
}

// Measures afresh on each call, unlike GetNormalMetrics. Asking for the large font goes through
// GetLargeFont and so can set off its pending check and report.
TEXTMETRIC FDrawFont::GetMetrics(FDrawFont* font, BOOL normal) {
  if (!font) return TEXTMETRIC{};
  return GetFontTextMetrics(normal ? &font->normalFont_ : font->GetLargeFont());
}

SIZE FDrawFont::GetLinesExtent(const FStringList* lines, const FPoint& spacing, BOOL zoom, int mode) {
  if (!lines) return SIZE{0, 0};
  CFont* font = zoom ? GetZoomedFont() : &normalFont_;
  // With a ratio of (5,2) a gap of 2 becomes 5, in step with the font.
  const POINT gaps = zoom ? zoomRatio_.ZoomPoint(spacing) : static_cast<POINT>(spacing);
  return GetLinesFontSize(*lines, font, gaps.x, gaps.y, mode);
}

SIZE FDrawFont::GetTextExtent(const CString& text, const FPoint& spacing, BOOL zoom, int mode) {
  const FStringList lines = FStringList::Of(text);
  return GetLinesExtent(&lines, spacing, zoom, mode);
}

// Height 64 is above the bound 20 and gets 2 from (100,2); 301 is above every bound and gets the
// fallback.
LONG FDrawFont::GetHeightTolerance(LONG height, LONG fallback) {
  const FULargeList tolerances = FULargeList::FromText(kHeightTolerances, CString());
  for (POSITION pos = tolerances.GetHeadPosition(); pos;) {
    const auto* bound = static_cast<const FULarge*>(FPointerList::ElementAt(tolerances.GetNext(pos)));
    if (height <= bound->GetHighInt()) return bound->GetLowInt();
  }
  return fallback;
}

// Counts as a first use of the large font, so a height report can come up before the line is
// written.
void FDrawFont::Trace() {
  FApplication* app = GetApplication();
  if (!app) return;
  app->WriteReportLine(StrJoin(Describe(), DescribeMetrics(GetMetrics(this, TRUE)),
                               DescribeMetrics(GetMetrics(this, FALSE))));
}
