#pragma once
// FMaximaParagraph: a tabbed paragraph whose tab stops come from the widths of sample texts,
// one per column. Built with a spacing value the first column starts at 0 (n samples give n+1
// stops); built with a format list the first sample is an offset, where the first column
// starts (n samples give n stops).
#include "ui/tabbed_paragraph.h"

class FMaximaParagraph : public FTabbedParagraph {
 public:
  // Takes both lists over.
  FMaximaParagraph(FStringList* maxima, FStringList* lines, int spacingBefore);
  // Copies the maxima and the lines.
  static FMaximaParagraph* FMaximaParagraphWithFormat(const FStringList& maxima, const FStringList& lines,
                                                      const FIntegerList& format);

  // Computed once per paragraph; nothing without a context.
  void ComputeTabs(CDC* dc) override;

 private:
  FMaximaParagraph(const FStringList& maxima, const FStringList& lines, const FIntegerList& format);

  FStringList maxima_;
  int firstIsOffset_ = 0;
};
