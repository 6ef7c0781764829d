/*
 * Keeps a font list sorted by measured height and weight, and finds fonts by walking a cursor. The
 * list's Insert moves an updating cursor to the first font that must follow the new one and
 * inserts there, or appends at the tail. The finder walks a set with a constant cursor, in the
 * order the set already has.
 */
#include "graphics/font_list.h"

#include "foundation/item_set.h"
#include "foundation/reporting.h"
#include "graphics/draw_font.h"
#include "messages/object_describers.h"
#include "messages/plural.h"
#include "graphics/string_ids.h"

namespace {

FPointerList* ListOf(const FItemSet* set) {
  // The cursor only reads a set's list: it refuses to insert into it.
  return set ? const_cast<FItemList*>(&set->GetItems()) : nullptr;
}

}  // namespace

FFontList::FFontList() { Item.SetName(StrPluralFromIds(kIdsApplicationWord, kIdsFontWord)); }

void FFontList::Insert(FDrawFont* font) {
  if (!font) return;
  const LONG height = font->GetNormalMetrics().tmHeight;
  const LONG weight = font->GetNormalMetrics().tmWeight;
  FFontCursor cursor(this);
  while (cursor.Next()) {
    const LONG current = cursor.GetCurrentHeight();
    if (current < height) continue;
    // Equal weights are passed too, so a new 13/400 among 13/400 and 13/700 lands between them.
    if (current == height && cursor.GetCurrentWeight() <= weight) continue;
    cursor.Insert(font);
    return;
  }
  AddTail(font);
}

FFontCursor::FFontCursor(const FItemSet* set) : FConstantCursor(ListOf(set)) {}

FFontCursor::FFontCursor(FFontList* list) : FConstantCursor(list) { IsUpdator = TRUE; }

FDrawFont* FFontCursor::GetCurrentFont() const { return static_cast<FDrawFont*>(GetCurrent()); }

BOOL FFontCursor::Insert(FDrawFont* font) {
  if (!IsUpdator) {
    ReportLogic("FontCsr:Insrt:E001", StrDescribeItem(font));
    return FALSE;
  }
  return InsertBefore(font);
}

LONG FFontCursor::GetCurrentHeight() const {
  const FDrawFont* font = GetCurrentFont();
  return font ? font->GetNormalMetrics().tmHeight : 0;
}

LONG FFontCursor::GetCurrentWeight() const {
  const FDrawFont* font = GetCurrentFont();
  return font ? font->GetNormalMetrics().tmWeight : 0;
}

CFont* FFontFinder::FindById(LONG id) const {
  auto* font = set_ ? static_cast<FDrawFont*>(set_->FindById(id)) : nullptr;
  return font ? font->GetNormalFont() : nullptr;
}

CFont* FFontFinder::FindByHeight(LONG height) const {
  FFontCursor cursor(set_);
  while (cursor.Next()) {
    // The first font tall enough wins, so it is the smallest such font only in an ascending set:
    // with 20, 8, 12 a request for 10 would answer 20.
    if (cursor.GetCurrentHeight() >= height) return cursor.GetCurrentFont()->GetNormalFont();
  }
  // Off the end: the last font, if any.
  return cursor.Previous() ? cursor.GetCurrentFont()->GetNormalFont() : nullptr;
}
