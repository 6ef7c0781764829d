#pragma once
// The table paragraphs of a statistics report: tabbed paragraphs whose column edges follow
// width samples (one per column), so every paragraph of the table shares its column edges.
// FReportParagraph rules the columns and boxes the part of itself printed on each page;
// heading lines centre their parts in the columns (a leading tab leaves the group column
// empty); data lines put the row's name at the left, shortened with "..." to fit when asked,
// and right-align the totals.
#include "ui/maxima_paragraph.h"

class FReportParagraph : public FMaximaParagraph {
 public:
  // Indents 12, and 20 before the first line and after the last; spacing above as given.
  FReportParagraph(const FStringList& samples, const FStringList& lines, int spacingAbove);

  FPrintStatus Place(CDC* dc, const FPrintStatus& in) override;

 protected:
  // The width of two blanks in the context's font.
  static int Margin(CDC* dc);
  // The column's left and right stops; false when the stops do not reach it.
  bool ColumnEdges(int column, int& left, int& right) const;
};

class FReportHeadingParagraph : public FReportParagraph {
 public:
  using FReportParagraph::FReportParagraph;

  SIZE DrawTabbedLine(CDC* dc, int y, const CString& line) override;
};

class FReportDataParagraph : public FReportParagraph {
 public:
  // fitNames shortens row names to their column; the totals line keeps its name whole.
  FReportDataParagraph(const FStringList& samples, const FStringList& lines, int spacingAbove, BOOL fitNames);

  SIZE DrawTabbedLine(CDC* dc, int y, const CString& line) override;

 private:
  BOOL fitNames_;
};
