#pragma once
// FTextDocument: an ordered list of paragraphs that lays itself out page by page onto a body of
// fixed size, on the printer (MM_LOMETRIC) or on the preview's window context (MM_TEXT).
// FParagraphCursor walks its paragraphs from a given one.
#include "foundation/item.h"
#include "foundation/list_cursor.h"
#include "foundation/pointer_list.h"

class CDC;
class FIntegerList;
class FParagraph;
class FPrintStatus;

class FTextDocument : public FItem {
 public:
  // An empty document; the title is the item's name.
  FTextDocument(const CString& title, LONG id);
  ~FTextDocument() override = default;

  virtual CString GetTitle() const { return Name; }
  virtual CString GetHeading() const { return GetTitle(); }
  virtual CString GetFooterText() const { return CString(); }
  // 0 lets the print job use its own height (40).
  virtual int GetFontHeight() const { return 0; }
  virtual int GetLayoutHint() const { return 0; }
  virtual void Prepare(CDC* dc, const SIZE& body) { (void)dc, (void)body; }
  // The x positions where wide content may be cut into pages side by side; none by default.
  virtual FIntegerList* GetColumnBoundaries(CDC* dc) {
    (void)dc;
    return nullptr;
  }

  // The document owns the paragraph from then on.
  void AddParagraph(FParagraph* paragraph);
  // Places paragraphs from the status's resume paragraph (or the first) until the page is full
  // or the document ends; a complete document gives a status with no resume paragraph.
  FPrintStatus LayoutPage(CDC* dc, const FPrintStatus& in);
  // The largest measured width and the sum of the measured heights (0 when empty).
  int GetMaxWidth(CDC* dc, const SIZE& body);
  int GetTotalHeight(CDC* dc, const SIZE& body);

  FObjectList& GetParagraphs() { return paragraphs_; }

 private:
  FObjectList paragraphs_;
};

class FParagraphCursor : public FConstantCursor {
 public:
  // Next stands on the start first, or on the first paragraph when none is given.
  FParagraphCursor(FTextDocument* document, FParagraph* start);
  FParagraph* GetParagraph() const;
};
