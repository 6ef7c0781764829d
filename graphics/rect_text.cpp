// Text placed in the rectangle by the side flags, on a device context.
#include "graphics/rect_text.h"

#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "foundation/side_flags.h"
#include "foundation/string_list.h"
#include "graphics/device_helpers.h"
#include "graphics/text_extent.h"
#include "graphics/text_metrics.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/value_describers.h"
#include "platform/gdi/cdc.h"

namespace {

// Compared with the results of PickAlignmentFlags and PickFarAlignmentFlags. In TextOriginIn and
// DrawTextIn whatever is neither side is centred, while DrawLinesIn falls back to the left.
constexpr DWORD kPickLeft = 1;
constexpr DWORD kPickTop = 2;
constexpr DWORD kPickRight = 4;
constexpr DWORD kPickBottom = 8;
constexpr DWORD kPickCentre = 16;

bool HasNoLowerCase(const CString& text) {
  // Text that upper-casing leaves unchanged passes, so digits and punctuation count as capitals:
  // "A12" is accepted and "Ab" is not.
  CString upper = text;
  upper.MakeUpper();
  return upper == text;
}

}  // namespace

FPoint TextOriginIn(const FRect& rect, CDC* dc, const CString& text, DWORD flags) {
  // Answered before anything is measured, so this case does not depend on the device context.
  if (flags == 0) return FPoint(rect.left + 3, rect.top + 1);
  const FPoint size = rect.Size();
  const SIZE extent = GetDCTextExtent(dc, text);
  // The free width goes negative when the text is wider than the rectangle. For 100 and 120 it is
  // -20: right-aligned text starts 20 left of the rectangle and centred text 10 left, so both
  // overhang.
  const LONG w = size.x - extent.cx;
  const DWORD across = PickAlignmentFlags(flags);
  const LONG dx = across == kPickLeft ? 0 : across == kPickRight ? w : RoundedIntegerDivision(w, 2, FALSE);
  // The direction gives the text height the same sign as the rectangle's height. With a text 10
  // high, a height of 40 leaves 30; where y grows upward, -40 leaves -30, and the offsets below
  // work for both.
  const LONG v = size.y - PMapMode(dc ? dc->GetSafeHdc() : nullptr).GetYDirection() * extent.cy;
  const DWORD down = PickFarAlignmentFlags(flags);
  const LONG dy = down == kPickTop ? 0 : down == kPickBottom ? v : RoundedIntegerDivision(v, 2, FALSE);
  return rect.TopLeft().Plus(FPoint(dx, dy));
}

void DrawTextOpaqueIn(const FRect& rect, CDC* dc, const CString& text, COLORREF textColour, COLORREF backColour,
                      DWORD flags) {
  if (!dc || rect.IsUndefined()) return;
  const FPoint origin = TextOriginIn(rect, dc, text, flags);
  const COLORREF oldText = dc->SetTextColor(textColour);
  const COLORREF oldBack = dc->SetBkColor(backColour);
  // ETO_OPAQUE fills the rectangle with the current background colour, so SetBkColor has to come
  // before this call.
  dc->ExtTextOut(origin.x, origin.y, ETO_OPAQUE | ETO_CLIPPED, &rect, text.GetString(),
                 static_cast<UINT>(text.GetLength()), nullptr);
  dc->SetBkColor(oldBack);
  dc->SetTextColor(oldText);
}

int DrawTextIn(const FRect& rect, CDC* dc, const CString& text, COLORREF colour, COLORREF shadowColour, DWORD flags,
               int shadowOffset, platform::gdi::KeptLine* kept) {
  if (!dc || rect.IsUndefined()) return 0;
  if (text.IsEmpty()) return 1;
  // Works on a copy, because the top and bottom cases shift the rectangle.
  FRect r = rect;
  const DWORD across = PickAlignmentFlags(flags);
  // Texts here are data (names, labels), never menu mnemonics: an "&" is drawn as itself.
  UINT format = (across == kPickLeft ? DT_LEFT : across == kPickRight ? DT_RIGHT : DT_CENTER) | DT_NOPREFIX;
  const DWORD down = PickFarAlignmentFlags(flags);
  if (down == kPickTop) {
    format |= DT_SINGLELINE;
    r.OffsetBy(FPoint(0, -2));
  } else if (down == kPickBottom) {
    // GDI honours DT_BOTTOM and DT_VCENTER only together with DT_SINGLELINE. The baseline then
    // stands a descent above the edge; for capitals with a descent of 5 the rectangle moves 3
    // down, which leaves a gap of 2.
    format |= DT_SINGLELINE | DT_BOTTOM;
    // Capitals have no descenders: they go down onto the bottom edge.
    if (HasNoLowerCase(text)) r.OffsetBy(FPoint(0, GetTextMetricsOfDC(dc).tmDescent - 2));
  } else {
    format |= DT_SINGLELINE | DT_VCENTER;
  }
  // With the transparent mode, what lies behind the letters stays visible. The old mode and colour
  // are kept to be put back after the drawing.
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc->SetTextColor(colour);
  // The shadow and the text in one call: the text's layout and painter serve all three.
  const int drawn = shadowColour != static_cast<COLORREF>(-1) && shadowColour != colour
                        ? dc->DrawKeptShadowedText(text.GetString(), text.GetLength(), &r, format, shadowColour,
                                                   shadowOffset, kept)
                        : dc->DrawKeptText(text.GetString(), text.GetLength(), &r, format, kept);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldColour);
  return drawn;
}

void DrawLinesIn(const FRect& rect, CDC* dc, const FStringList* lines, COLORREF colour, int characterExtra, int lineGap,
                 DWORD flags) {
  if (!dc || !lines || rect.IsUndefined()) return;
  const DWORD across = PickAlignmentFlags(flags);
  // This x fits the alignment set below: the same value is the left end, the middle or the right
  // end of each line, so no line has to be measured.
  const LONG x = across == kPickRight ? rect.right : across == kPickCentre ? rect.Centre().x : rect.left;
  const UINT align = (across == kPickRight ? TA_RIGHT : across == kPickCentre ? TA_CENTER : TA_LEFT) | TA_TOP;
  const COLORREF oldColour = dc->SetTextColor(colour);
  const UINT oldAlign = dc->SetTextAlign(align);
  const int oldExtra = dc->SetTextCharacterExtra(characterExtra);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  // The sign follows the mapping mode, so lines go down the page either way: a font height of 16
  // and a gap of 2 step by 18 or by -18.
  const LONG step = PMapMode(*dc).GetYDirection() * (GetTextMetricsOfDC(dc).tmHeight + lineGap);
  FRect line = rect;
  // GetNext returns the current line and moves pos on; a null pos ends the loop, so an empty list
  // draws nothing.
  for (POSITION pos = lines->GetHeadPosition(); pos;) {
    const CString& text = lines->GetNext(pos);
    if (!dc->TextOut(x, line.top, text.GetString(), text.GetLength())) {
      ReportSystem("GphcRect:DrwTxtTrans:E001",
                   StrJoin(StrDescribeRect(rect), StrTraceText(text), StrTraceLong(x), StrDescribeRect(line)));
      // Leaves the loop rather than the function, so the four text attributes below are still
      // restored.
      break;
    }
    // Nothing compares the position with the bottom of the rectangle, so a long list runs on below
    // it.
    line.OffsetBy(FPoint(0, step));
  }
  dc->SetBkMode(oldMode);
  dc->SetTextCharacterExtra(oldExtra);
  dc->SetTextAlign(oldAlign);
  dc->SetTextColor(oldColour);
}
