/*
 * Draws the tables of a statistics report: headings centred in their columns, data lines with the
 * name at the left and the values set against the right edge, and the grid around both. The base
 * class places the lines first, then Place rules the grid over the depth they took up. Both steps
 * share tabs_, the column edges, with column k lying between edges k and k + 1. Without edges no
 * grid is drawn and the parts of a line follow one another.
 */
#include "logbook_ui/report_paragraphs.h"

#include <algorithm>

#include "foundation/split_lists.h"
#include "graphics/text_fit.h"
#include "platform/gdi/cdc.h"
#include "ui/print_status.h"

namespace {

constexpr int kReportIndent = 12;
constexpr int kReportLineGap = 20;

SIZE ReportTextExtent(CDC* dc, const CString& text) { return dc->GetTextExtent(text, text.GetLength()); }

// Each leading tab stands for an empty column at the start of the line.
int CountLeadingTabs(const CString& line) {
  int count = 0;
  while (count < line.GetLength() && line[count] == '\t') ++count;
  return count;
}

}  // namespace

// The base class gets its own copies on the heap, so the caller's lists need not outlive the
// paragraph.
FReportParagraph::FReportParagraph(const FStringList& samples, const FStringList& lines, int spacingAbove)
    : FMaximaParagraph(new FStringList(samples), new FStringList(lines), spacingAbove) {
  leftIndent_ = kReportIndent;
  rightIndent_ = kReportIndent;
  gapAbove_ = kReportLineGap;
  gapBelow_ = kReportLineGap;
}

// Two spaces in the DC's current font, so the margin grows with the text.
int FReportParagraph::Margin(CDC* dc) { return ReportTextExtent(dc, "  ").cx; }

// The last edge only closes a column, so n edges make n - 1 columns. On false, left and right are
// unchanged.
bool FReportParagraph::ColumnEdges(int column, int& left, int& right) const {
  if (column < 0 || column + 1 >= tabs_.GetCount()) return false;
  left = tabs_.GetValueAt(column);
  right = tabs_.GetValueAt(column + 1);
  return true;
}

FPrintStatus FReportParagraph::Place(CDC* dc, const FPrintStatus& in) {
  const int first = std::max(static_cast<int>(in.GetResumeLine()), 0);
  FPrintStatus out = FMaximaParagraph::Place(dc, in);
  if (!dc || tabs_.IsEmpty()) return out;
  const int end = out.IsComplete() ? GetLineCount() : static_cast<int>(out.GetResumeLine());
  // No line fitted on this page, so there is nothing to rule.
  if (end <= first) return out;
  const int top = in.GetDepth();
  const int bottom = out.GetDepth();
  const int last = tabs_.GetCount() - 1;
  // A first line starting with a tab leaves the group column outside the grid, which then begins
  // at edge 1.
  const int from = std::min(CountLeadingTabs(lines_.IsEmpty() ? CString() : lines_.GetHead()), last);
  const int left = tabs_.GetValueAt(from);
  const int right = tabs_.GetValueAt(last);
  // A table split over pages has its top rule only where it starts and its bottom rule only where
  // it ends; the verticals are drawn on every part.
  if (first == 0) {
    dc->MoveTo(left, top);
    dc->LineTo(right, top);
  }
  if (out.IsComplete()) {
    dc->MoveTo(left, bottom);
    dc->LineTo(right, bottom);
  }
  for (int k = from; k <= last; ++k) {
    dc->MoveTo(tabs_.GetValueAt(k), top);
    dc->LineTo(tabs_.GetValueAt(k), bottom);
  }
  return out;
}

SIZE FReportHeadingParagraph::DrawTabbedLine(CDC* dc, int y, const CString& line) {
  SIZE reached{0, 0};
  if (!dc) return reached;
  const FTabbedList parts(line);
  const int margin = Margin(dc);
  for (int k = 0; k < parts.GetCount(); ++k) {
    CString part = parts.GetAt(k);
    part.Trim();
    // The group column's text stands at its left; a leading tab leaves it empty.
    if (k == 0 && part.IsEmpty()) continue;
    const SIZE size = ReportTextExtent(dc, part);
    int left = 0;
    int right = 0;
    int x = 0;
    if (k == 0) {
      x = (tabs_.IsEmpty() ? 0 : tabs_.GetValueAt(0)) + margin;
      left = x;
    } else if (ColumnEdges(k, left, right)) {
      // Centred: between edges 100 and 180, a text 40 wide starts at 120.
      x = left + (right - left - size.cx) / 2;
    } else {
      left = reached.cx + margin;
      x = left;
    }
    dc->TextOut(x, y, part, part.GetLength());
    reached = SIZE{left + size.cx, size.cy};
  }
  return reached;
}

FReportDataParagraph::FReportDataParagraph(const FStringList& samples, const FStringList& lines, int spacingAbove,
                                           BOOL fitNames)
    : FReportParagraph(samples, lines, spacingAbove), fitNames_(fitNames) {}

SIZE FReportDataParagraph::DrawTabbedLine(CDC* dc, int y, const CString& line) {
  SIZE reached{0, 0};
  if (!dc) return reached;
  const FTabbedList parts(line);
  const int margin = Margin(dc);
  for (int k = 0; k < parts.GetCount(); ++k) {
    CString part = parts.GetAt(k);
    int left = 0;
    int right = 0;
    const bool inColumn = ColumnEdges(k, left, right);
    int x = 0;
    if (k == 0) {
      // Fitted before it is drawn and measured, so a long name stays out of the first value
      // column.
      if (fitNames_ && inColumn && right - left >= 1) StrFitToDC(part, dc, right - left - margin);
      x = (tabs_.IsEmpty() ? 0 : tabs_.GetValueAt(0)) + margin;
    } else if (inColumn) {
      // Right-aligned: with the right edge at 200, a text 30 wide and a margin of 6, it starts at
      // 164.
      x = right - ReportTextExtent(dc, part).cx - margin;
    } else {
      x = reached.cx + margin;
    }
    dc->TextOut(x, y, part, part.GetLength());
    const SIZE size = ReportTextExtent(dc, part);
    reached = SIZE{x + size.cx, size.cy};
  }
  return reached;
}
