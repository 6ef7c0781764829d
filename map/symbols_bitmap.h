#pragma once
// FSymbolsBitmap: a layer's symbol strip, one symbol in eight square sizes side by side (one per
// pixel-size level: 39, 31, 27, 23, 19, 15, 11 and 9 pixels, at x = 0, 39, 70, 97, 120, 139,
// 154, 165), further colour rows 39 pixels apart below, on the key grey 0x808080. The layer's
// colours are substituted as the masks are built; symbols of one pass share the masks, and a
// selected or highlighted symbol releases them after drawing so the next builds its own.
#include "foundation/colour_list.h"
#include "foundation/object.h"
#include "foundation/rect.h"
#include "graphics/bitmap.h"

class FColourPairList;
class ROroContext;

class FSymbolSizes : public FObject {
 public:
  static constexpr int kLevels = 8;

  // (width, height) of the level; (0, 0) beyond the table.
  FPoint GetSize(int level) const;
  // The widths of the first count levels (fewer when the table ends).
  LONG SumWidths(int count) const;
  // (the widths of the levels before, the height of level 0 when asked, else 0).
  FPoint GetOffset(int level, BOOL withHeight) const;
};

class FSymbolsBitmap : public FBitmap {
 public:
  // The strip of the bitmap resource (none for 0), three empty colour lists, no source yet.
  explicit FSymbolsBitmap(int resourceId);

  void AddNormalPair(COLORREF first, COLORREF second);
  void AddSelectedPair(COLORREF first, COLORREF second);
  void AddThirdPair(COLORREF first, COLORREF second);
  // The three lists emptied, for colours that change.
  void ClearColourLists();
  // The list becomes the pairs' first and second colours in order.
  void SetNormalColours(const FColourPairList& pairs);
  void SetSelectedColours(const FColourPairList& pairs);
  const FColourList& GetNormalColours() const { return normalColours_; }
  const FColourList& GetSelectedColours() const { return selectedColours_; }
  const FColourList& GetThirdColours() const { return thirdColours_; }

  // The cell of the context's pixel-size level, x wrapped by the bitmap's width; nothing for a
  // bitmap without size.
  void SelectSymbolSize(const ROroContext* context);
  const FRect& GetSourceRect() const { return source_; }
  const FSymbolSizes& GetSizes() const { return sizes_; }

  // The cell of the colour row centred on the rectangle, drawn through the masks; a cell outside
  // the bitmap is a definition error ("SymBmp:Drw:E001", masks kept). Release drops the masks.
  void Draw(ROroContext* context, const FRect& pixels, BOOL selected, BOOL release, int colourRow);
  // Masks for the selected or the normal colours, when none are built.
  void PrepareColours(ROroContext* context, BOOL selected);
  // Trace lines: the cell sizes with the source rectangle, then each colour list; the text
  // comes back.
  CString Trace(const CString& text) const;

 private:
  FSymbolSizes sizes_;
  FColourList normalColours_;
  FColourList selectedColours_;
  FColourList thirdColours_;
  FRect source_;
};
