#include "tasks/task_briefing_item.h"

#include <cstdlib>

#include "app/skorvelan_doc.h"
#include "graphics/colour.h"
#include "tasks/task_entry.h"

namespace {

constexpr LONG kTaskColour = 11;
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr int kSymbolInset = 3;

COLORREF TaskColour() {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  return document ? document->LookupColour(kTaskColour).GetRGB() : RGB(0, 0, 0);
}

}  // namespace

FTaskbriefingItem::FTaskbriefingItem(const RECT& row, FObject* entry, FColumnHeadingList* headings)
    : FListboxItem(row, entry, headings), symbolBack_(TaskColour()) {
  row_ = FColour(symbolBack_, 255).Blend(kLightGrey, 60);
  textSelected_ = symbolBack_;
}

void FTaskbriefingItem::DrawSymbol(CDC* dc, BOOL) {
  auto* entry = dynamic_cast<FTaskEntry*>(rowObject_);
  if (!entry || !dc) return;
  // The square at the left, as wide as the row is high; the entry draws its start circle or
  // its leg's arrow in the task colour there, with its number.
  const int side = std::abs(rect_.bottom - rect_.top);
  const RECT cell{rect_.left + kSymbolInset, rect_.top + kSymbolInset, rect_.left + side - kSymbolInset,
                  rect_.bottom - kSymbolInset};
  entry->DrawCell(dc, cell);
}
