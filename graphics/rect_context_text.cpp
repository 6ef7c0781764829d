// The rectangle's text in a drawing context's colours and spacing.
#include "foundation/ularge.h"
#include "graphics/plus_context.h"
#include "graphics/rect_plus_drawing.h"
#include "graphics/rect_text.h"
#include "platform/gdi/cdc.h"

namespace {

constexpr DWORD kZoomFlag = 4;

}  // namespace

void DrawTextWithContext(const FRect& rect, CDC* dc, const CString& text, FPlusContext* context, DWORD flags,
                         platform::gdi::KeptLine* kept) {
  if (!dc || !context) return;
  // The flag doubles the character spacing, so 3 becomes 6, and selects a computed shadow offset
  // in place of 1.
  const bool zoom = context->HasFlags(kZoomFlag);
  const LONG spacing = context->GetCharacterSpacing();
  const int oldExtra = dc->SetTextCharacterExtra(zoom ? 2 * spacing : spacing);
  const int shadowOffset = zoom ? FULarge(2, 4).Zoom64(1) : 1;
  DrawTextIn(rect, dc, text, context->GetThirdColour(), context->GetFourthColour(), flags, shadowOffset, kept);
  // The spacing belongs to the DC and would otherwise carry over to whatever text is drawn on it
  // next.
  dc->SetTextCharacterExtra(oldExtra);
}
