#pragma once
// FVectorSampleCombo: the base of the map's style-sample combos, which add their own sample
// drawing. It keeps the style and filter values its samples are drawn from, lies on the area of
// a dialog's placeholder items (all sample combos of a dialog on one another), and draws the
// frame around each item's sample.
#include "foundation/integer_list.h"
#include "foundation/rect.h"
#include "platform/win/owner_draw.h"
#include "ui/combo_box.h"

class CDC;
class FColourPairList;
class FDWORDList;
class FStringList;

class FVectorSampleCombo : public FComboBox {
 public:
  // Attaches to the dialog's item and, when that worked, moves onto the placeholders' area.
  BOOL SubclassSample(UINT id, CWnd* dialog, const FIntegerList& placeholders);
  // SubclassSample, then the texts in their order and the first selected; the subclassing's
  // result whatever the adding gave.
  BOOL LoadSampleItems(UINT id, CWnd* dialog, const FStringList& texts, const FIntegerList& placeholders);
  // SubclassSample, then one item "(r,g,b),(r,g,b)" per pair, its second colour first (the
  // lighter one stays element 1 of every item), adding stopping at the first that fails; the
  // first selected.
  BOOL LoadColourPairs(UINT id, CWnd* dialog, const FColourPairList& pairs, const FIntegerList& placeholders);
  // SubclassSample, then the codes as integers in their order.
  BOOL LoadCodeList(UINT id, CWnd* dialog, const FDWORDList& codes, const FIntegerList& placeholders);
  // The union of the placeholders' window rectangles in the dialog's client coordinates: the
  // selection field gets its height h, the list items h × 8 ÷ 10 (h when that is not above 0).
  void PlaceInArea(CWnd* dialog, const FIntegerList& placeholders);

  // Stores both values and shows the combo; the part combos then select their item.
  virtual void SetSampleValues(const CString& style, const CString& filter);
  CString GetStyle() const { return style_; }
  CString GetFilter() const { return filter_; }
  // Elements 0 and 1 of the style's colour part (RGB, -1 for none).
  COLORREF GetFirstColour() const;
  COLORREF GetSecondColour() const;
  // Element k of the line part; 0 when missing.
  int GetLineValue(int k) const;
  // The style part as a decimal cut to its integer part.
  int GetStyleCode() const;

  // A part combo's item: the stored values with the item's text in the part drawn as a sample
  // (DrawValues), then the frame; the item errors at the site ("AirClrCmbo:DrwItm"). Nothing
  // while an item of the combo is being drawn.
  void DrawPartItem(const DRAWITEMSTRUCT* item, int part, const char* site) const;
  // One sample of the values in the rectangle; the kinds' sample combos draw theirs.
  virtual void DrawValues(CDC* dc, const FRect& sample, const CString& style, const CString& filter) const {
    (void)dc, (void)sample, (void)style, (void)filter;
  }

  // The item shrunk by 2 and, for a list item (lower than the selection field), further at left
  // and right so that it keeps the selection field's proportions.
  FRect GetSampleRect(const RECT& item) const;
  // The frame around the sample: highlight when selected, else inactive caption in the list and
  // scroll bar colour in the selection field; clipped to the item.
  void DrawItemFrame(CDC* dc, const RECT& item, BOOL selected) const;

 protected:
  // The part a combo edits that is not a position of the style value.
  static constexpr int kFilterPart = -1;
  // The item's DC and text; without a record, for an index below 0 and without a DC the system
  // errors "<site>:E001", "E002" and "E003" (empty detail) and null.
  CDC* GetItemDC(const DRAWITEMSTRUCT* item, const char* site, CString* text) const;
  // The stored values with the item's text put in the part.
  void GetItemValues(int part, const CString& text, CString* style, CString* filter) const;
  // The first item beginning with the text (case ignored); the first item when none does.
  void SelectPartItem(const CString& text);
  // SelectPartItem with the stored values' text of the part.
  void SelectItemOfPart(int part);

  CString style_;
  CString filter_;

 private:
  // A sample that reports an error shows a box, whose modal loop paints the combo again: that
  // paint draws nothing, or each box would open the next.
  mutable bool drawing_ = false;
};
