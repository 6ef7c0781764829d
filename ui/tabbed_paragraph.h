#pragma once
// FTabbedParagraph: lines of tab-separated parts drawn at tab stops, split between pages line
// by line (a line's parts are an FTabbedList). Part k belongs to column k, from stop k to stop k+1.
// Under flag 0x10 each part is word-wrapped within its column and a line is as high as its
// tallest column; otherwise a line is the font's height.
#include "ui/paragraph.h"

class FTabbedParagraph : public FParagraph {
 public:
  FPrintStatus Place(CDC* dc, const FPrintStatus& in) override;
  SIZE Measure(CDC* dc, const SIZE& body) override;

  // Fills the tab stops.
  virtual void ComputeTabs(CDC* dc) = 0;
  // Draws one line at y: the right end of the last part and its height.
  virtual SIZE DrawTabbedLine(CDC* dc, int y, const CString& line);

  SIZE MeasureColumn(CDC* dc, const CString& text, int column);
  SIZE DrawColumn(CDC* dc, int y, const CString& text, int column);
  SIZE MeasureWrappedLine(CDC* dc, const CString& line);
  SIZE DrawWrappedLine(CDC* dc, int y, const CString& line);

  const FIntegerList& GetTabs() const { return tabs_; }

 protected:
  // Takes the lines over.
  FTabbedParagraph(FStringList* lines, int spacingBefore);
  // Copies the lines and the format; no object.
  FTabbedParagraph(const FStringList& lines, const FIntegerList& format);

  int GetLineHeight(CDC* dc, const CString& line);

  FIntegerList tabs_;

 private:
  // Where part k of a line starts: its tab stop, or, past the last stop, two blanks' width
  // after the previous part's end.
  int PartLeft(CDC* dc, int part, int previousEnd) const;
  // A column's width: to the next stop; a column with no stop after it is as wide as its text.
  int ColumnWidth(CDC* dc, const CString& text, int column) const;
  SIZE WrappedLine(CDC* dc, int y, const CString& line, bool draw);
  void DrawColumnAt(CDC* dc, int left, int y, const CString& text, const SIZE& size);
};
