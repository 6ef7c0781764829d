/*
 * Keeps a stack of secondary alphas and a stack of pixel offsets beside the drawing attributes,
 * and answers from the top entry of each. Pushes and pops have to pair up around a drawing, though
 * popping either of these two stacks when empty changes nothing. The last functions turn a context
 * into bracketed trace text.
 */
#include "map/oro_context.h"

#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "messages/object_describers.h"

ROroContext::ROroContext(CDC* dc, const ROroTransform* transform) : ROroTransform(transform), dc_(dc) {}

void ROroContext::PushAlphas(int alpha, int secondAlpha) {
  plus_.PushAlpha(alpha);
  // Cut to the low byte, not clamped, so 256 would be stored as 0.
  secondAlphas_.push_back(static_cast<BYTE>(secondAlpha & 0xFF));
}

void ROroContext::PopAlphas() {
  plus_.PopAlpha();
  if (!secondAlphas_.empty()) secondAlphas_.pop_back();
}

BYTE ROroContext::GetSecondAlpha() const { return secondAlphas_.empty() ? BYTE{255} : secondAlphas_.back(); }

void ROroContext::PushOffset(const FPoint& offset) { offsets_.push_back(offset); }

void ROroContext::PopOffset() {
  if (!offsets_.empty()) offsets_.pop_back();
}

FPoint ROroContext::GetOffset(BOOL zoomed) const {
  FPoint offset = offsets_.empty() ? FPoint(0, 0) : offsets_.back();
  if (zoomed && plus_.HasFlags(kPlusZoom) && plus_.HasZoom()) {
    const FULarge zoom = plus_.GetZoom();
    // With a ratio of 3 to 2 an offset of (2, -4) becomes (3, -6).
    offset = FPoint(zoom.Zoom(offset.x), zoom.Zoom(offset.y));
  }
  return offset;
}

BOOL ContextHasFlags(const ROroContext* context, DWORD mask) {
  return context && context->GetPlusContext().HasFlags(mask);
}

CString StrDescribeMapContextFields(const ROroContext& context) {
  CString plus = StrDescribePlusContextFields(context.GetPlusContext());
  return StrAngleBracket(
      StrJoin(StrTraceWordPair(context.GetFlags()), StrTraceInt(context.GetScaleStep()), StrStripAngleBrackets(plus)),
      CString());
}

CString StrDescribeMapContext(const ROroContext* context) {
  return context ? StrDescribeMapContextFields(*context) : StrDescribeNull();
}
