#include "map/oro_context.h"

#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "messages/object_describers.h"

ROroContext::ROroContext(CDC* dc, const ROroTransform* transform) : ROroTransform(transform), DC(dc) {}

void ROroContext::PushAlphas(int alpha, int secondAlpha) {
  Plus.PushAlpha(alpha);
  SecondAlphas.push_back(static_cast<BYTE>(secondAlpha & 0xFF));
}

void ROroContext::PopAlphas() {
  Plus.PopAlpha();
  if (!SecondAlphas.empty()) SecondAlphas.pop_back();
}

BYTE ROroContext::GetSecondAlpha() const { return SecondAlphas.empty() ? BYTE{255} : SecondAlphas.back(); }

void ROroContext::PushOffset(const FPoint& offset) { Offsets.push_back(offset); }

void ROroContext::PopOffset() {
  if (!Offsets.empty()) Offsets.pop_back();
}

FPoint ROroContext::GetOffset(BOOL zoomed) const {
  FPoint offset = Offsets.empty() ? FPoint(0, 0) : Offsets.back();
  if (zoomed && Plus.HasFlags(kPlusZoom) && Plus.HasZoom()) {
    const FULarge zoom = Plus.GetZoom();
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
