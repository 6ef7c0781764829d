#pragma once
// FListboxItem: one row of a table list box as it is drawn: the row colour, the row's symbol,
// then every field of the column headings, opaque on the text background colour.
#include "foundation/object.h"
#include "foundation/rect.h"

class FColumnHeadingList;

class FListboxItem : public FObject {
 public:
  FListboxItem(const RECT& row, FObject* rowObject, FColumnHeadingList* headings);

  virtual void DrawSymbol(CDC* dc, BOOL selected) { (void)dc, (void)selected; }
  virtual COLORREF GetRowColour(BOOL selected) const { return selected ? rowSelected_ : row_; }
  virtual COLORREF GetTextBackColour(BOOL selected) const { return selected ? textBackSelected_ : textBack_; }
  virtual COLORREF GetTextColour(BOOL selected) const { return selected ? textSelected_ : text_; }

  void Draw(CDC* dc, BOOL content, BOOL selected, BOOL focus);
  void DrawFields(CDC* dc, BOOL selected);
  // The gap between lines: 2 with room to spare, else 1; 0 with "LboxItm:RowMgn:E001" when
  // the row is too low for its lines.
  int CheckRowMargin(int lineCount, int linesHeight) const;

 protected:
  COLORREF row_;
  COLORREF rowSelected_;
  COLORREF textBack_;
  COLORREF textBackSelected_;
  COLORREF text_;
  COLORREF textSelected_;
  FRect rect_;
  FObject* rowObject_;
  FColumnHeadingList* headings_;
};
