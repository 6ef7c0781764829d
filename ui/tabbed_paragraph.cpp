/*
 * Lays out and draws lines of tab-separated parts on a device context, page after page. Place
 * drives it: it has the tab stops computed, takes up at the resume line of the incoming status,
 * and for each line that fits asks for the height, draws the line and records depth, width and
 * next line in the status it returns. The wrapped-columns flag sends both measuring and drawing
 * through WrappedLine. Both ways of drawing place their parts by tabs_, so ComputeTabs must have
 * run before a line is measured or drawn.
 */
#include "ui/tabbed_paragraph.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/split_lists.h"
#include "platform/gdi/cdc.h"
#include "ui/print_status.h"

FTabbedParagraph::FTabbedParagraph(FStringList* lines, int spacingBefore) : FParagraph(lines, spacingBefore) {}

FTabbedParagraph::FTabbedParagraph(const FStringList& lines, const FIntegerList& format)
    : FParagraph(lines, format, nullptr) {}

int FTabbedParagraph::GetLineHeight(CDC* dc, const CString& line) {
  if (GetFlags() & kParagraphWrappedColumns) return MeasureWrappedLine(dc, line).cy;
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  return tm.tmHeight;
}

SIZE FTabbedParagraph::Measure(CDC* dc, const SIZE& body) {
  (void)body;
  if (!dc) return SIZE{0, 0};
  ComputeTabs(dc);
  const int lines = GetLineCount();
  LONG height = ScaleSpacing(dc, spacingBefore_) + ScaleSpacing(dc, gapBelow_);
  // The upper gap counts once, or for each line under the flag: with a gap of 3, ten lines add 3
  // or 30.
  height += ScaleSpacing(dc, gapAbove_) * ((GetFlags() & kParagraphGapEveryLine) ? lines : 1);
  for (int k = 0; k < lines; ++k) height += GetLineHeight(dc, lines_.GetAt(k));
  return SIZE{tabs_.IsEmpty() ? 0 : tabs_.GetValueAt(tabs_.GetCount() - 1), height};
}

FPrintStatus FTabbedParagraph::Place(CDC* dc, const FPrintStatus& in) {
  FPrintStatus out(in);
  if (!dc) return out;
  ComputeTabs(dc);
  const int s = GetSign(dc);
  const int lines = GetLineCount();
  const SIZE page = in.GetPageSize();
  for (int k = std::max(in.GetResumeLine(), 0); k < lines; ++k) {
    const CString line = lines_.GetAt(k);
    // A paragraph resumed in the middle gets no upper gap unless the flag asks for it on every
    // line.
    const int gapBefore = (k == 0 || (GetFlags() & kParagraphGapEveryLine)) ? ScaleSpacing(dc, gapAbove_) : 0;
    const int gapAfter = k == lines - 1 ? ScaleSpacing(dc, gapBelow_) : 0;
    const LONG step = (GetLineHeight(dc, line) + gapBefore + gapAfter) * s;
    const LONG depth = out.GetDepth();
    // A line taller than the whole body would never fit: on a page where nothing is placed
    // yet it is drawn clipped to the body, so the layout always moves on.
    const bool tooTall = page.cy < std::abs(depth + step);
    if (tooTall && depth != 0) {
      out.SetResumeParagraph(this);
      out.SetResumeLine(k);
      return out;
    }
    const int saved = tooTall ? dc->SaveDC() : 0;
    // min and max put the edges in order for both directions: height 10 gives 0 to 10 where y
    // grows downwards and -10 to 0 where it grows upwards. Restoring the saved state keeps the
    // clip from later lines.
    if (tooTall) dc->IntersectClipRect(0, std::min<LONG>(0, s * page.cy), page.cx, std::max<LONG>(0, s * page.cy));
    const int y = depth + s * gapBefore;
    const SIZE drawn =
        (GetFlags() & kParagraphWrappedColumns) ? DrawWrappedLine(dc, y, line) : DrawTabbedLine(dc, y, line);
    if (tooTall) dc->RestoreDC(saved);
    out.IncludeWidth(drawn.cx);
    out.SetDepth(depth + step);
    out.SetResumeParagraph(this);
    out.SetResumeLine(k + 1);
  }
  out.SetComplete();
  return out;
}

int FTabbedParagraph::PartLeft(CDC* dc, int part, int previousEnd) const {
  if (part < tabs_.GetCount()) return tabs_.GetValueAt(part);
  if (part == 0) return 0;
  return previousEnd + dc->GetTextExtent("  ", 2).cx;
}

SIZE FTabbedParagraph::DrawTabbedLine(CDC* dc, int y, const CString& line) {
  SIZE result{0, 0};
  if (!dc) return result;
  const FTabbedList parts(line);
  int end = 0;
  for (int k = 0; k < parts.GetCount(); ++k) {
    const CString part = parts.GetAt(k);
    const int x = PartLeft(dc, k, end);
    dc->TextOut(x, y, part, part.GetLength());
    const SIZE extent = dc->GetTextExtent(part, part.GetLength());
    end = x + extent.cx;
    result = SIZE{end, extent.cy};
  }
  return result;
}

int FTabbedParagraph::ColumnWidth(CDC* dc, const CString& text, int column) const {
  // With stops 0, 50 and 120, column 1 is 70 wide; column 2 has no stop after it and takes the
  // width of its text.
  if (column >= 0 && column + 1 < tabs_.GetCount()) return tabs_.GetValueAt(column + 1) - tabs_.GetValueAt(column);
  RECT r{0, 0, 0, 0};
  dc->DrawText(text, -1, &r, DT_CALCRECT | DT_EXTERNALLEADING);
  return r.right - r.left;
}

namespace {

// The text's line feeds as CR LF, as DrawText breaks lines.
CString WithLineBreaks(const CString& text) { return FStringList::SplitAtChar(text, '\n', FALSE).GetLines(); }

}  // namespace

SIZE FTabbedParagraph::MeasureColumn(CDC* dc, const CString& text, int column) {
  if (!dc) return SIZE{0, 0};
  const CString lines = WithLineBreaks(text);
  const int width = ColumnWidth(dc, lines, column);
  RECT r{0, 0, width, 0};
  dc->DrawText(lines, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EXTERNALLEADING);
  // The width is the column's, not the wrapped text's. The height is made positive because the
  // rectangle grows into negative y in modes whose y axis points up.
  return SIZE{width, std::abs(r.bottom - r.top)};
}

SIZE FTabbedParagraph::DrawColumn(CDC* dc, int y, const CString& text, int column) {
  if (!dc) return SIZE{0, 0};
  const SIZE size = MeasureColumn(dc, text, column);
  DrawColumnAt(dc, PartLeft(dc, column, 0), y, text, size);
  return size;
}

void FTabbedParagraph::DrawColumnAt(CDC* dc, int left, int y, const CString& text, const SIZE& size) {
  RECT r{left, y, left + size.cx, y + GetSign(dc) * size.cy};
  dc->DrawText(WithLineBreaks(text), -1, &r, DT_WORDBREAK | DT_EXTERNALLEADING);
}

// Measuring and drawing share this loop, so the height Place steps by is the height drawn. y is
// unused when draw is false.
SIZE FTabbedParagraph::WrappedLine(CDC* dc, int y, const CString& line, bool draw) {
  if (!dc) return SIZE{0, 0};
  const FTabbedList parts(line);
  int end = 0;
  LONG tallest = 0;
  for (int k = 0; k < parts.GetCount(); ++k) {
    const SIZE size = MeasureColumn(dc, parts.GetAt(k), k);
    const int left = PartLeft(dc, k, end);
    if (draw) DrawColumnAt(dc, left, y, parts.GetAt(k), size);
    end = left + size.cx;
    tallest = std::max(tallest, size.cy);
  }
  // Reports the last stop as the width, even if a part after it reaches further.
  return SIZE{tabs_.IsEmpty() ? 0 : tabs_.GetValueAt(tabs_.GetCount() - 1), tallest};
}

SIZE FTabbedParagraph::MeasureWrappedLine(CDC* dc, const CString& line) { return WrappedLine(dc, 0, line, false); }

SIZE FTabbedParagraph::DrawWrappedLine(CDC* dc, int y, const CString& line) { return WrappedLine(dc, y, line, true); }
