#pragma once
// FFontList: an owning list of fonts kept in ascending order of real height, then weight;
// fonts equal in both keep their insertion order. FFontCursor walks the fonts of a font set
// (an item set of FDrawFont items) or of a list; FFontFinder picks a font from a set.
#include "foundation/item_list.h"
#include "foundation/list_cursor.h"
#include "platform/gdi/gdi_types.h"

class CFont;
class FDrawFont;
class FItemSet;

class FFontList : public FItemList {
 public:
  FFontList();
  // Sorted insertion; the list owns the font.
  void Insert(FDrawFont* font);
};

class FFontCursor : public FConstantCursor {
 public:
  // A constant cursor before the first font of the set (on no list without a set); it refuses
  // insertion.
  explicit FFontCursor(const FItemSet* set);
  // An updating cursor before the first font of the list.
  explicit FFontCursor(FFontList* list);

  FDrawFont* GetCurrentFont() const;
  // Before the current font (at the head when the cursor stands on none); a constant cursor
  // reports "FontCsr:Insrt:E001" and inserts nothing.
  BOOL Insert(FDrawFont* font);
  // tmHeight and tmWeight of the current font's normal font; 0 when there is none.
  LONG GetCurrentHeight() const;
  LONG GetCurrentWeight() const;
};

class FFontFinder : public FObject {
 public:
  explicit FFontFinder(const FItemSet* set) : set_(set) {}

  // The normal GDI font of the set's font with the id; null when none or without a set.
  CFont* FindById(LONG id) const;
  // The normal GDI font of the first font, in the set's order, at least the height tall; the
  // last font when none is; null for an empty set.
  CFont* FindByHeight(LONG height) const;

 private:
  const FItemSet* set_;
};
