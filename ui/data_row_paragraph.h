#pragma once
// FDatarowParagraph: one row of a table dialog drawn through the paragraph's own copy of the
// dialog's column headings, as the list box draws it.
#include "ui/column_heading.h"
#include "ui/paragraph.h"

class FDatarowParagraph : public FParagraph {
 public:
  // The row rectangle is the list box's design client rectangle (undefined when null); the
  // layout computes its own from the headings.
  FDatarowParagraph(const RECT* rowRect, FObject* rowData, const FColumnHeadingList* headings, int spacingBefore);

  void Prepare(CDC* dc, const SIZE& body, BOOL flag) override;
  // A row with no headings has nothing to draw and places nothing.
  FPrintStatus Place(CDC* dc, const FPrintStatus& in) override;
  SIZE Measure(CDC* dc, const SIZE& body) override;

  // (0, 0) to (the last heading's right edge + 15, or the body width when that is less, row
  // lines × text height + 15); undefined without headings.
  FRect GetRowRect(CDC* dc, const SIZE& body) const;
  const FRect& GetDesignRect() const { return designRect_; }
  FColumnHeadingList& GetHeadings() { return headings_; }

 private:
  FRect designRect_;
  FObject* rowData_ = nullptr;  // not owned
  FColumnHeadingList headings_;
};
