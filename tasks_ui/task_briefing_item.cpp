#include "tasks_ui/task_briefing_item.h"

#include <cstdlib>

#include "foundation/colour.h"
#include "foundation/digit_picture.h"
#include "foundation/rect.h"
#include "graphics/keyed_bitmap.h"
#include "graphics/rect_text.h"
#include "map/map_document.h"
#include "tasks/task_entry.h"

namespace {

constexpr LONG kTaskColour = 11;
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr int kSymbolInset = 3;
constexpr int kStartBitmap = 1074;
constexpr COLORREF kSymbolKey = 0x008080;

COLORREF TaskColour() {
  const ROroDocument* document = GetActiveMapDocument();
  return document ? document->LookupColour(kTaskColour).GetRGB() : RGB(0, 0, 0);
}

}  // namespace

FTaskbriefingItem::FTaskbriefingItem(const RECT& row, FObject* entry, FColumnHeadingList* headings)
    : FListboxItem(row, entry, headings), symbolBack_(TaskColour()) {
  row_ = FColour(symbolBack_, 255).Blend(kLightGrey, 60);
  textSelected_ = symbolBack_;
}

void FTaskbriefingItem::DrawSymbol(CDC* dc, BOOL selected) {
  auto* entry = dynamic_cast<FTaskEntry*>(rowObject_);
  if (!entry || !dc) return;
  // The square at the left, as wide as the row is high: the start's bitmap with "S", every other
  // point its turn's bitmap with its number, the key colour taking the task colour.
  const int side = std::abs(rect_.bottom - rect_.top);
  const FRect cell(rect_.left + kSymbolInset, rect_.top + kSymbolInset, rect_.left + side - kSymbolInset,
                   rect_.bottom - kSymbolInset);
  const int number = entry->GetIndex();
  DrawKeyedBitmap(dc, number <= 0 ? kStartBitmap : static_cast<int>(entry->GetArrowBitmapId()), cell, kSymbolKey,
                  symbolBack_, selected);
  const CString text = number <= 0 ? CString("S") : FormatByPicture(number, kIntegerPicture);
  DrawTextIn(cell, dc, text, RGB(0, 0, 0), static_cast<COLORREF>(-1), kSideCentre, 0);
}
