/*
 * Walks the rows once, gathering steady ones in a bounded list, and marks the run each time it
 * ends. The list holds values, not row numbers, so a span's rows are worked out from the count and
 * the current row.
 */
#include "analysis/circling_spans.h"

#include "analysis/bounded_list.h"
#include "analysis/structure_array.h"
#include "analysis/wind_estimate.h"
#include "foundation/integer_range.h"

namespace {

constexpr LONG kLeastRowsOfSpan = 6;
constexpr WORD kClassifiedTurn = 0x000C;

}  // namespace

void MarkCirclingSpans(FStructureArray& analysis, FStructureArray& calculation, LONG flagsCol, LONG smoothFullTurnCol,
                       LONG radiusCol, LONG spanRadiusCol, double spread, double maxFullTurn) {
  const LONG rows = analysis.GetRowCount();
  FBoundedList run(spread);
  for (LONG row = 0; row < rows; ++row) {
    // Row 0 is compared with itself, so it never counts as a change of direction.
    const LONG previous = row > 0 ? row - 1 : 0;
    const bool changed = (analysis.GetWord(row, flagsCol) & kClassifiedTurn) !=
                         (analysis.GetWord(previous, flagsCol) & kClassifiedTurn);
    const double fullTurn = calculation.GetDecimal(row, smoothFullTurnCol);
    const bool slow = fullTurn > maxFullTurn;
    const bool last = row == rows - 1;
    // Add comes last, so a row that breaks the run for another reason does not enter it.
    const bool taken = !changed && !slow && run.Add(fullTurn);
    if (taken && !last) continue;
    // The run holds its last values: the rows before this one, or up to it at the end.
    const LONG count = static_cast<LONG>(run.GetCount());
    if (count >= kLeastRowsOfSpan) {
      // With rows 0 to 5 taken and row 6 too slow, the count is 6, the last row 5 and the first
      // row 0.
      const LONG lastRow = taken ? row : row - 1;
      const LONG firstRow = lastRow - count + 1;
      analysis.SetFlagAt(firstRow, flagsCol, kSpanFirstRow);
      analysis.SetFlagOn(firstRow + 1, lastRow, flagsCol, kSpanFurtherRow);
      const FIntegerRange span(firstRow, lastRow);
      calculation.SetDecimalRange(firstRow, lastRow, spanRadiusCol, calculation.GetDecimalMean(span, radiusCol));
    }
    run.RemoveAll();
    // The row that ended the run may open the next one, unless its turn is too slow.
    if (!slow && !last) run.Add(fullTurn);
  }
}
