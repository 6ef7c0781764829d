/*
 * Builds the cells of a text table and joins them into a line, measuring headings and fillers by
 * the length of the column's picture so that the columns line up.
 */
#include "analysis/report_cells.h"

#include "foundation/digit_picture.h"
#include "foundation/string_ids.h"
#include "geo/grid_point.h"
#include "messages/col_str.h"
#include "messages/message.h"
#include "messages/trace_text.h"

namespace {

constexpr char kCoordinatePicture[] = "000000";

int WidthOf(const char* picture) { return CString(picture).GetLength(); }

}  // namespace

CString TableLine(const std::vector<CString>& cells) {
  return FMessage::WithArgumentList(kIdsThirtyCells, cells, 1).GetText();
}

CString HeadingCell(const CString& word, const char* picture) { return ColStrMakeString(word, WidthOf(picture), '-'); }

CString HeadingCell(UINT wordId, const char* picture) { return HeadingCell(FMessage::FromId(wordId).GetText(), picture); }

CString NumberCell(double value, const char* picture) { return FormatByPicture(value, picture); }

CString MissingCell(const char* picture) { return CString('?', WidthOf(picture)); }

CString BlankCell(const char* picture) { return CString(' ', WidthOf(picture)); }

// Four digits in the width of eight leave two blanks on either side.
CString FlagCell(WORD flags) { return ColStrMakeString(StrHexWord(flags), WidthOf("00000000"), ' '); }

CString PointCell(const FGridPoint& point) {
  // The blanks fill 13 places, as a defined point does with two pictures of six and the comma.
  if (!point.IsDefined()) return BlankCell(kPointPicture);
  return NumberCell(point.GetX(), kCoordinatePicture) + "," + NumberCell(point.GetY(), kCoordinatePicture);
}
