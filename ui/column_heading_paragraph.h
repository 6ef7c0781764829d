#pragma once
// FColumnheadingParagraph: the band of a table dialog's column headings, printed from the
// paragraph's own copy of the dialog's heading list.
#include "ui/column_heading.h"
#include "ui/paragraph.h"

class FColumnheadingParagraph : public FParagraph {
 public:
  FColumnheadingParagraph(const FColumnHeadingList* headings, int spacingBefore);

  // Rescales the headings to the context; with the flag the widest takes up the body width.
  void Prepare(CDC* dc, const SIZE& body, BOOL flag) override;
  FPrintStatus Place(CDC* dc, const FPrintStatus& in) override;
  SIZE Measure(CDC* dc, const SIZE& body) override;

  // (0, depth) to (width, depth + the first heading's height); no height without headings.
  FRect GetBandRect(int width, int depth) const;
  FColumnHeadingList& GetHeadings() { return headings_; }

 private:
  FColumnHeadingList headings_;
};
