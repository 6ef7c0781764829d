// The map context's scale questions, and whether its pass is to be abandoned.
#include "foundation/event.h"
#include "foundation/integer_list.h"
#include "foundation/string_list.h"
#include "geo/scale_list.h"
#include "graphics/drawing_tables.h"
#include "graphics/oro_context.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"

// Bit 0 of the argument asks for the alternative scale, which is used only if the zoom flag is on
// and its dividend is not zero. Without drawing tables the step is -1.
int ROroContext::GetScaleStep(int useAlternative) const {
  const bool alternative =
      (useAlternative & 1) != 0 && plus_.HasFlags(kPlusZoom) && alternativeScale_.GetDividend() != 0;
  const FDrawingTables* tables = ActiveDrawingTables();
  if (!tables) return -1;
  return tables->GetMapScales().FindScaleIndex(alternative ? alternativeScale_ : GetScale());
}

// The scale step picks a tuple of the table and index picks a value in it. A step or index out of
// range gives 0, the same as a stored zero.
LONG ROroContext::GetScaledValue(const CString& table, int index) const {
  FStringList tuples;
  tuples.SplitNested(table, TRUE, TRUE);
  const int step = GetScaleStep(0);
  if (step < 0 || step >= tuples.GetCount()) return 0;
  const FIntegerList values = FIntegerList::FromText(tuples.GetAt(step));
  return index >= 0 && index < values.GetCount() ? values.GetValueAt(index) : 0;
}

// The first threshold reached wins: 140 metres a pixel misses 261 but reaches 132, giving 4. No
// size gives level 1.
int ROroContext::GetPixelSizeLevel() const {
  const double m = GetMetresPerPixelY();
  if (m >= 1042) return 7;
  if (m >= 521) return 6;
  if (m >= 261) return 5;
  if (m >= 132) return 4;
  if (m >= 33) return 3;
  if (m >= 15) return 2;
  return 0;
}

// Runs against GetPixelSizeLevel: the coarsest pixels give 0 and the finest 4.
int ROroContext::GetPixelSizeClass() const {
  const double m = GetMetresPerPixelY();
  if (m >= 521) return 0;
  if (m >= 66) return 1;
  if (m >= 33) return 2;
  if (m >= 15) return 3;
  return 4;
}

namespace {

// A pending key-down of the kind, looked at and left in the queue.
bool AbortKeyPending(UINT kind) {
  MSG message{};
  if (!PeekMessage(&message, nullptr, kind, kind, PM_NOREMOVE)) return false;
  const WPARAM key = message.wParam;
  // Virtual-key codes of letters equal their capitals, whatever the shift state.
  return (key >= 'A' && key <= 'Z') || (key >= VK_F1 && key <= VK_F12);
}

}  // namespace

BOOL ROroContext::CheckAbort() {
  if (!HasFlags(kContextMayAbort)) return FALSE;
  bool abort = false;
  // With a cancel event the keyboard is not looked at.
  if (cancel_) {
    abort = cancel_->IsSignalled() != 0;
  } else {
    abort = AbortKeyPending(WM_KEYDOWN) || AbortKeyPending(WM_SYSKEYDOWN);
  }
  if (abort) SetId(GetId() | kContextCancelled);
  return abort ? TRUE : FALSE;
}
