// Text on the map context: measuring and drawing lines in the current map font, and the clip
// regions text pushes.
#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "graphics/draw_font.h"
#include "graphics/oro_context.h"
#include "graphics/region.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"
#include "platform/gdi/cdc.h"

namespace {

constexpr int kAlignRight = 4;
constexpr int kAlignCentre = 16;

// The spacing pair zoomed by the font's ratio when zoomed.
FPoint TextSpacing(const ROroContext& context, FDrawFont* font, BOOL zoomed) {
  const FPoint spacing(context.GetCharacterExtra(), context.GetLineGap());
  return zoomed ? FPoint(font->GetZoomRatio().ZoomPoint(spacing)) : spacing;
}

}  // namespace

SIZE ROroContext::GetTextExtent(const FStringList* lines) const {
  if (!lines) return SIZE{0, 0};
  FDrawFont* font = GetFont();
  if (!font) {
    ReportLogic("MapCntxt:GetExt:E001", lines->Join(TRUE));
    return SIZE{0, 0};
  }
  // The spacing goes in unzoomed: the font zooms it with its own metrics.
  const BOOL zoomed = HasGraphicsFlags(4);
  return font->GetLinesExtent(lines, FPoint(GetCharacterExtra(), GetLineGap()), zoomed, 0);
}

// No lines counts as success. A failed line is reported by DrawTextLines and does not change the
// result here.
BOOL ROroContext::DrawText(const FRect& rect, const FStringList* lines, int alignment) {
  if (!lines) return TRUE;
  if (!dc_) {
    ReportLogic("MapCntxt:DrwTxt:E001A", CString());
    return FALSE;
  }
  FDrawFont* font = GetFont();
  if (!font) {
    ReportLogic("MapCntxt:DrwTxt:E001B", lines->Join(TRUE));
    return FALSE;
  }
  // The same flag that GetTextExtent reads chooses the zoomed font and spacing, so both work at
  // one zoom.
  const BOOL zoomed = HasGraphicsFlags(4);
  CFont* previousFont = dc_->SelectObject(zoomed ? font->GetZoomedFont() : font->GetNormalFont());
  const FPoint spacing = TextSpacing(*this, font, zoomed);
  const int previousExtra = dc_->SetTextCharacterExtra(spacing.x);
  const int previousMode = dc_->SetBkMode(TRANSPARENT);
  TEXTMETRIC metrics{};
  // Read only after the font is selected, because the height returned is that of the DC's current
  // font and becomes the step between lines.
  dc_->GetTextMetrics(&metrics);
  // A second colour of -1 means no shadow. Otherwise the shadow goes first, one unit off in x and
  // y, so that the text itself lies on top.
  if (GetSecondColour() != static_cast<COLORREF>(-1)) {
    FRect shadow = rect;
    shadow.OffsetBy(FPoint(1, 1));
    DrawTextLines(shadow, *lines, GetSecondColour(), metrics.tmHeight, spacing.y, alignment);
  }
  DrawTextLines(rect, *lines, GetThirdColour(), metrics.tmHeight, spacing.y, alignment);
  if (previousFont) dc_->SelectObject(previousFont);
  dc_->SetTextCharacterExtra(previousExtra);
  dc_->SetBkMode(previousMode);
  return TRUE;
}

BOOL ROroContext::DrawTextLines(const FRect& rect, const FStringList& lines, COLORREF colour, LONG lineHeight,
                                LONG /*gap: lines advance by the line height alone*/, int alignment) {
  if (!dc_) return FALSE;
  UINT align = TA_LEFT;
  LONG x = rect.left;
  // Any alignment other than these two values is drawn from the left edge.
  if (alignment == kAlignRight) {
    align = TA_RIGHT;
    x = rect.right;
  } else if (alignment == kAlignCentre) {
    align = TA_CENTER;
    // TA_CENTER takes x as the middle of each line: edges 10 and 30 give 20.
    x = (rect.left + rect.right) / 2;
  }
  const COLORREF previousColour = dc_->SetTextColor(colour);
  const UINT previousAlign = dc_->SetTextAlign(align | TA_TOP);
  // With a line height of 12 and a vertical sign of -1, a top of 100 puts the lines at 100, 88 and
  // 76.
  LONG top = rect.top;
  BOOL done = TRUE;
  for (int i = 0; i < static_cast<int>(lines.GetCount()); ++i) {
    const CString line = lines.GetAt(i);
    if (!dc_->TextOut(x, top, line.GetString(), line.GetLength())) {
      ReportSystem("MapCntxt:DrwTxtLnes:E001",
                   StrJoin(StrDescribeMapContext(this), line, StrTraceLong(x), StrDescribeRect(rect)));
      done = FALSE;
      // The first failure ends the loop; lines already drawn stay on the DC.
      break;
    }
    top += GetVerticalSign() * lineHeight;  // one line down the page
  }
  // Restored on failure too: the caller's DC keeps its colour and alignment.
  dc_->SetTextColor(previousColour);
  dc_->SetTextAlign(previousAlign);
  return done;
}

void ROroContext::PushTextClipRect(const FRect& rect) {
  if (!dc_) return;
  auto* region = new FRegion(rect, dc_);
  // The region is stored before it is checked, so a failed one still takes an entry in the stack.
  // Without a DC nothing is stored.
  clipRegions_.push_back(region);
  if (region->HasRegion()) {
    // Selecting replaces the DC's clip region and does not intersect it with the one pushed
    // before. GDI keeps its own copy of the region.
    dc_->SelectClipRgn(region);
  } else {
    ReportSystem("TxtCntxt:PushRgn1:E001", CString());
  }
}

void ROroContext::PushTextClipRegion(const FRegion* region) {
  if (!dc_) return;
  // The stack holds an object of its own, so the caller keeps ownership of the region passed in.
  auto* copy = new FRegion(region);
  clipRegions_.push_back(copy);
  if (copy->HasRegion()) {
    dc_->SelectClipRgn(copy);
  } else {
    ReportSystem("TxtCntxt:PushRgn2:E001", CString());
  }
}
