/*
 * Measures one plain paragraph and draws it at the current depth of a page. PlaceSpacing first
 * moves the depth past the spacing; Place then gets the rectangle from CalcRect, decides whether
 * it fits, and has Draw compute the same rectangle again from the same status. Progress travels in
 * FPrintStatus copies, so the status passed in is left unchanged. Depths are negative where y
 * grows upwards, which is why they are compared with the page height by absolute value.
 */
#include "ui/paragraph.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/entity.h"
#include "foundation/rounded_division.h"
#include "graphics/rect_drawing.h"
#include "ui/bold_print_font.h"
#include "ui/print_status.h"
#include "platform/gdi/cdc.h"

namespace {

constexpr int kBoxInsetX = 30;
constexpr int kBoxInsetY = 10;
constexpr int kBoxPenWidth = 4;
constexpr int kSideLabelHeight = 40;

// Alignment values that reduce to centring alone: bit 0x10 without the left or right bit.
bool CentresAlone(int alignment) { return (alignment & 0x10) && !(alignment & (kSideLeft | kSideRight)); }

}  // namespace

FParagraph::FParagraph(const FStringList& lines, const FIntegerList& format, FEntity* object)
    : lines_(lines), format_(format), object_(object) {
  // Entry 7 gets no field of its own: CalcRect and Draw read it from format_ when they need it.
  spacingBefore_ = format_.GetValueAt(0);
  leftIndent_ = format_.GetValueAt(1);
  rightIndent_ = format_.GetValueAt(2);
  gapAbove_ = format_.GetValueAt(3);
  gapBelow_ = format_.GetValueAt(4);
  boxEdges_ = format_.GetValueAt(5);
  Id = format_.GetValueAt(6);
  alignment_ = format_.GetValueAt(8);
}

// The caller owns the new paragraph.
FParagraph* FParagraph::FParagraphFromText(const CString& text, int spacingBefore, int leftIndent, int rightIndent) {
  auto* paragraph = new FParagraph();
  paragraph->lines_.Append(text);
  paragraph->spacingBefore_ = spacingBefore;
  paragraph->leftIndent_ = leftIndent;
  paragraph->rightIndent_ = rightIndent;
  return paragraph;
}

FParagraph::FParagraph(FStringList* lines, int spacingBefore) : spacingBefore_(spacingBefore) {
  if (lines) lines_ = *lines;
  // The list is gone after this, so the caller must not use its pointer again.
  delete lines;
}

FParagraph* FParagraph::FParagraphTakingLines(FStringList* lines, int spacingBefore) {
  return new FParagraph(lines, spacingBefore);
}

// A null context counts as the screen.
int FParagraph::GetSign(CDC* dc) { return dc && dc->GetMapMode() != MM_TEXT ? -1 : 1; }

int FParagraph::ScaleSpacing(CDC* dc, int value) {
  return GetSign(dc) > 0 ? RoundedIntegerDivision(value, 2, FALSE) : value;
}

FPrintStatus FParagraph::PlaceSpacing(CDC* dc, const FPrintStatus& in) {
  // Continuing in the middle of a paragraph: its spacing was already placed.
  if (in.GetResumeParagraph() && in.GetResumeLine() >= 0) return in;
  FPrintStatus out(in, this);
  const LONG depth = in.GetDepth() + ScaleSpacing(dc, spacingBefore_) * GetSign(dc);
  if (in.GetPageSize().cy >= std::abs(depth)) {
    out.SetDepth(depth);
    out.SetResumeLine(0);
  } else if (in.GetDepth() == 0) {
    // At the top of a page, spacing too large for the page is dropped and the depth stays 0.
    // Otherwise every new page would be reported full in turn.
    out.SetResumeLine(0);
  }
  return out;
}

FRect FParagraph::CalcRect(CDC* dc, int width, int top, const CString& text) const {
  const int s = GetSign(dc);
  FRect frame(leftIndent_, top, width - rightIndent_, top);
  // The text wraps inside the box, so the measuring width loses 30 on each side.
  if (boxEdges_ != 0) frame.Inflate(-kBoxInsetX, 0);
  FRect rect = frame;
  CString trimmed = text;
  trimmed.Trim();
  dc->DrawText(trimmed, -1, &rect, DT_CALCRECT | DT_WORDBREAK);
  // The measured height can be negative when y grows upwards, so its size is taken here and the
  // sign put back on the next line.
  const int height = std::max(std::abs(rect.bottom - rect.top), static_cast<int>(format_.GetValueAt(7)));
  rect.bottom = top + s * height;
  if (boxEdges_ != 0) {
    // Grows the text rectangle into the box, then shifts it so that the box starts at the top. On
    // screen with top 100 and text height 50: 90 to 160, then 100 to 170.
    rect.left -= kBoxInsetX;
    rect.right += kBoxInsetX;
    rect.top -= s * kBoxInsetY;
    rect.bottom += s * kBoxInsetY;
    rect.OffsetBy(FPoint(0, s * kBoxInsetY));
  }
  // Centres the block as a whole, its lines staying left-aligned within it. In a frame 600 wide, a
  // block of 200 starts 200 in.
  if (CentresAlone(alignment_)) {
    const LONG w = rect.right - rect.left;
    rect.left = frame.left + (frame.right - frame.left - w) / 2;
    rect.right = rect.left + w;
    rect.MoveTopTo(frame.top);
  }
  return rect;
}

FPrintStatus FParagraph::Place(CDC* dc, const FPrintStatus& in) {
  FPrintStatus out(in);
  if (!dc) return out;
  const CString text = lines_.GetLines();
  const FRect rect = CalcRect(dc, in.GetPageSize().cx, in.GetDepth(), text);
  const LONG h = rect.bottom - rect.top;
  const LONG asked = (GetFlags() & kParagraphKeepWithNext) ? h - keepWithNext_ : h;
  // Without SetComplete the result tells the caller that nothing was drawn. At depth 0 the
  // paragraph is drawn even if too tall, as no later page would offer more room.
  if (in.GetPageSize().cy < std::abs(in.GetDepth() + asked) && in.GetDepth() != 0) return out;
  // A plain paragraph may run past the body: it is drawn without the body's clip.
  dc->SelectClipRgn(nullptr);
  Draw(dc, in, text);
  dc->SelectClipRgn(in.GetClipRegion());
  out.IncludeWidth(rect.right);
  // The height carries the sign of the y direction, so adding it moves down the page on screen and
  // printer alike.
  out.SetDepth(in.GetDepth() + h);
  out.SetComplete();
  return out;
}

void FParagraph::Draw(CDC* dc, const FPrintStatus& status, const CString& text) {
  const int s = GetSign(dc);
  const int pageWidth = status.GetPageSize().cx;
  const FRect rect = CalcRect(dc, pageWidth, status.GetDepth(), text);
  // Takes the box insets off again, leaving the area CalcRect measured for the text.
  FRect textRect = rect;
  if (boxEdges_ != 0) {
    textRect.left += kBoxInsetX;
    textRect.right -= kBoxInsetX;
    textRect.top += s * kBoxInsetY;
    textRect.bottom -= s * kBoxInsetY;
  }
  dc->DrawText(text, -1, &textRect, DT_WORDBREAK);
  if (boxEdges_ != 0) DrawRectEdges(rect, dc, static_cast<DWORD>(boxEdges_ & 0xFF), RGB(0, 0, 0), kBoxPenWidth);
  if (GetFlags() & kParagraphPicture) {
    const LONG side = format_.GetValueAt(7);
    // The side is also the minimum height in CalcRect, so the square does not reach below the
    // paragraph's text area.
    const FRect square(0, textRect.top, side, textRect.top + s * side);
    if (object_) object_->DrawInRect(dc, square);
  }
  if (GetFlags() & kParagraphSideLabel) {
    FBoldPrintFont font(dc, kSideLabelHeight);
    // The label fills the right indent: with page width 2000 and indent 300 it runs from 1700 to
    // 2000.
    FRect label(pageWidth - rightIndent_, textRect.top, pageWidth, textRect.bottom);
    const CString name = object_ ? object_->GetName() : CString();
    dc->DrawText(name, -1, &label, DT_WORDBREAK);
  }
}

SIZE FParagraph::Measure(CDC* dc, const SIZE& body) {
  if (!dc) return SIZE{0, 0};
  const FRect rect = CalcRect(dc, body.cx, 0, lines_.GetLines());
  LONG width = std::abs(rect.right) + leftIndent_ + rightIndent_;
  if (boxEdges_ != 0) width += 2 * kBoxInsetX;
  return SIZE{width, std::abs(rect.bottom - rect.top) + ScaleSpacing(dc, spacingBefore_)};
}
